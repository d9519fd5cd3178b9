#pragma once
// The log. Each engine keeps its own (Engine::log): lines go to SDL's log
// (stderr on the desktop, the system log on a phone) or to the log's sink
// instead (tests capture them). A line logged through one engine never
// reaches another's sink.

#include <functional>
#include <string>

namespace kc {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, const std::string&)>;

class Log {
 public:
  Log() = default;
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void line(LogLevel level, const std::string& text) const;
  void info(const std::string& t) const { line(LogLevel::Info, t); }
  void warning(const std::string& t) const { line(LogLevel::Warning, t); }
  void error(const std::string& t) const { line(LogLevel::Error, t); }

  // Replaces the sink; returns the previous one. While a sink is set, no line
  // reaches SDL's log (keeps test output readable).
  LogSink setSink(LogSink sink);

 private:
  LogSink sink_;
};

// Captures one log for the lifetime of the object (tests): the lines, with
// their "warning: " and "error: " marks, one a line.
class LogCapture {
 public:
  explicit LogCapture(Log& log);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::string& text() const { return text_; }
  int errors() const { return errors_; }
  bool contains(const std::string& s) const { return text_.find(s) != std::string::npos; }
  void clear() {
    text_.clear();
    errors_ = 0;
  }

 private:
  Log& log_;
  LogSink previous_;
  std::string text_;
  int errors_ = 0;
};

}  // namespace kc

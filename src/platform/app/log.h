#pragma once
// The engine's log. Lines go to SDL's log (stderr on the desktop, the system
// log on a phone) or to a sink instead (tests capture them).

#include <functional>
#include <string>

namespace kc {

enum class LogLevel { Info, Warning, Error };

void logLine(LogLevel level, const std::string& text);
inline void logInfo(const std::string& t) { logLine(LogLevel::Info, t); }
inline void logWarning(const std::string& t) { logLine(LogLevel::Warning, t); }
inline void logError(const std::string& t) { logLine(LogLevel::Error, t); }

using LogSink = std::function<void(LogLevel, const std::string&)>;
// Replaces the sink; returns the previous one. While a sink is set, info lines
// do not reach stderr (keeps test output readable).
LogSink setLogSink(LogSink sink);

// Captures the log for the lifetime of the object (tests).
class LogCapture {
 public:
  LogCapture();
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
  LogSink previous_;
  std::string text_;
  int errors_ = 0;
};

}  // namespace kc

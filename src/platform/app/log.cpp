#include "platform/app/log.h"

#include <cstdio>

namespace kc {
namespace {
LogSink& sink() {
  static LogSink s;
  return s;
}
const char* prefix(LogLevel l) {
  switch (l) {
    case LogLevel::Info:
      return "";
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
  }
  return "";
}
}  // namespace

void logLine(LogLevel level, const std::string& text) {
  if (sink()) {
    sink()(level, text);
    return;
  }
  std::fprintf(stderr, "%s%s\n", prefix(level), text.c_str());
}

LogSink setLogSink(LogSink s) {
  LogSink old = std::move(sink());
  sink() = std::move(s);
  return old;
}

LogCapture::LogCapture() {
  previous_ = setLogSink([this](LogLevel l, const std::string& t) {
    text_ += prefix(l);
    text_ += t;
    text_ += '\n';
    if (l == LogLevel::Error) ++errors_;
  });
}

LogCapture::~LogCapture() { setLogSink(std::move(previous_)); }

}  // namespace kc

/*
 * Sends each line to the log's sink if one is set, otherwise to SDL's log. LogCapture borrows the
 * sink for its lifetime and puts the previous one back, so captures of one log must end in the
 * reverse order of their start.
 */
#include "platform/app/log.h"

#include <SDL_log.h>

namespace kc {
namespace {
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
SDL_LogPriority priority(LogLevel l) {
  switch (l) {
    case LogLevel::Info:
      return SDL_LOG_PRIORITY_INFO;
    case LogLevel::Warning:
      return SDL_LOG_PRIORITY_WARN;
    case LogLevel::Error:
      return SDL_LOG_PRIORITY_ERROR;
  }
  return SDL_LOG_PRIORITY_INFO;
}
}  // namespace

void Log::line(LogLevel level, const std::string& text) const {
  if (sink_) {
    sink_(level, text);
    return;
  }
  // Through SDL's log: stderr on the desktop, the system log on a phone.
  const std::string line = prefix(level) + text;
  // The text goes in as an argument, so a percent sign in it is not taken for a format.
  SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, priority(level), "%s", line.c_str());
}

LogSink Log::setSink(LogSink s) {
  LogSink old = std::move(sink_);
  sink_ = std::move(s);
  return old;
}

LogCapture::LogCapture(Log& log) : log_(log) {
  // The sink points at this object, so it must be replaced before the object is gone.
  previous_ = log_.setSink([this](LogLevel l, const std::string& t) {
    text_ += prefix(l);
    text_ += t;
    text_ += '\n';
    if (l == LogLevel::Error) ++errors_;
  });
}

LogCapture::~LogCapture() { log_.setSink(std::move(previous_)); }

}  // namespace kc

#pragma once
// The lines that reach SDL's log while it lives, kept instead of printed:
// where a line goes that has no engine, and so no engine's log, to tell.

#include <SDL_log.h>

#include <string>

namespace kc::test {

class SdlLogLines {
 public:
  SdlLogLines() {
    SDL_LogGetOutputFunction(&was_, &wasData_);
    SDL_LogSetOutputFunction(record, this);
  }
  ~SdlLogLines() { SDL_LogSetOutputFunction(was_, wasData_); }
  SdlLogLines(const SdlLogLines&) = delete;
  SdlLogLines& operator=(const SdlLogLines&) = delete;

  const std::string& text() const { return text_; }
  int errors() const { return errors_; }
  bool contains(const std::string& s) const { return text_.find(s) != std::string::npos; }

 private:
  static void record(void* into, int, SDL_LogPriority priority, const char* message) {
    auto* self = static_cast<SdlLogLines*>(into);
    self->text_ += message;
    self->text_ += '\n';
    if (priority == SDL_LOG_PRIORITY_ERROR) ++self->errors_;
  }
  SDL_LogOutputFunction was_ = nullptr;
  void* wasData_ = nullptr;
  std::string text_;
  int errors_ = 0;
};

}  // namespace kc::test

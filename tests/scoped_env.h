#pragma once
// Sets an environment variable for a test and puts back what was there
// (or its absence) when it goes, or earlier with restore().

#include <cstdlib>
#include <optional>
#include <string>

namespace kc::test {

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* was = std::getenv(name)) was_ = was;
    setenv(name, value, 1);
  }
  ~ScopedEnv() { restore(); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

  void restore() {
    if (done_) return;
    done_ = true;
    if (was_)
      setenv(name_.c_str(), was_->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }

 private:
  std::string name_;
  std::optional<std::string> was_;
  bool done_ = false;
};

}  // namespace kc::test

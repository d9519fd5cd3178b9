#pragma once
// Drawing ties (same order, same depth) go to the component created first. Each
// drawable component takes a number when it is constructed, which is when the
// scene loader (or code) creates it.

#include <cstdint>

namespace kc {

std::uint64_t nextCreationSerial();

class CreationSerial {
 public:
  CreationSerial() {}  // user-provided, so clang accepts const members of this type
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = nextCreationSerial();
};

}  // namespace kc

#include "platform/render/creation_serial.h"

namespace kc {

std::uint64_t nextCreationSerial() {
  // Scene objects are made on the main thread only.
  static std::uint64_t next = 0;
  return ++next;
}

}  // namespace kc

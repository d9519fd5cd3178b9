// The settings file reader: any text gives settings (and entries kept as they
// are) or false with a reason; what is accepted writes back within the size
// limit, to text that reads the same and writes back identically.

#include <cstdlib>
#include <map>

#include "json_mutator.h"
#include "platform/settings/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using kc::SettingsStore;
  std::string text(reinterpret_cast<const char*>(data), size);
  SettingsStore::Contents read;
  std::string error;
  if (!SettingsStore::parse(text, read, error)) {
    if (error.empty() || !read.values.empty() || !read.kept.empty()) std::abort();
    return 0;
  }
  std::string written = SettingsStore::serialise(read.values, read.kept);
  if (written.size() > SettingsStore::kMaxFileBytes) std::abort();
  SettingsStore::Contents again;
  if (!SettingsStore::parse(written, again, error) || again.values != read.values ||
      again.kept != read.kept || again.dropped)
    std::abort();
  if (SettingsStore::serialise(again.values, again.kept) != written) std::abort();
  return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned seed) {
  return kc::fuzz::mutateJson(data, size, maxSize, seed);
}

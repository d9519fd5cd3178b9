// The settings file reader: any text gives settings or false with a reason;
// accepted settings write back to text that reads the same.

#include <cstdlib>
#include <map>

#include "json_mutator.h"
#include "platform/settings/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::map<std::string, int> values;
  std::string error;
  if (!kc::SettingsStore::parse(text, values, error)) {
    if (error.empty() || !values.empty()) std::abort();
    return 0;
  }
  std::map<std::string, int> again;
  if (!kc::SettingsStore::parse(kc::SettingsStore::serialise(values), again, error) ||
      again != values)
    std::abort();
  return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned seed) {
  return kc::fuzz::mutateJson(data, size, maxSize, seed);
}

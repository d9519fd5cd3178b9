// The config reader: any text gives a GameConfig or a ContentError naming the
// file; an accepted config keeps its promises (a store host safe for a link,
// a latency in range, the seed as written).

#include <cctype>
#include <cstdlib>

#include "json_mutator.h"
#include "platform/app/app_services.h"
#include "platform/app/content_error.h"
#include "rejection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = "content/config.json";
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    kc::GameConfig c = kc::parseConfig(text, file);
    if (c.storeHost.empty()) std::abort();
    for (char ch : c.storeHost)
      if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '.' || ch == '-')) std::abort();
    if (!(c.houseAdLatency >= 0 && c.houseAdLatency <= 60)) std::abort();
    // The seed arrives whole: a cut-off one would replay a different game.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.contains("seed") && j["seed"].get<std::uint64_t>() != c.seed) std::abort();
  } catch (const kc::ContentError& e) {
    kc::fuzz::demandClearMessage(e.what(), file);
  }
  return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned seed) {
  return kc::fuzz::mutateJson(data, size, maxSize, seed);
}

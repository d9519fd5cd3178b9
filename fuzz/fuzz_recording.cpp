// The input recording reader: any text gives a recording or a ContentError
// naming the file; an accepted recording survives a round trip and holds only
// durations and positions the replay can use.

#include <cmath>
#include <cstdlib>

#include "app/input_recording.h"
#include "json_mutator.h"
#include "platform/app/content_error.h"
#include "rejection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = "session.json";
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    kc::Recording r = kc::parseRecording(text, file);
    for (auto& f : r.frames) {
      if (!(f.dt > 0 && f.dt <= 0.25f)) std::abort();
      for (auto& e : f.events)
        if (!std::isfinite(e.screen.x) || !std::isfinite(e.screen.y)) std::abort();
    }
    kc::Recording again = kc::parseRecording(kc::serialiseRecording(r), file);
    if (again.frames.size() != r.frames.size() || again.scene != r.scene || again.seed != r.seed)
      std::abort();
  } catch (const kc::ContentError& e) {
    kc::fuzz::demandClearMessage(e.what(), file);
  }
  return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned seed) {
  return kc::fuzz::mutateJson(data, size, maxSize, seed);
}

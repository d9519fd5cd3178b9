// The SDL mixer's effects are decoded whole before they play: a clip far
// longer than any effect (an hour of silence fits in a few megabytes of Ogg)
// is refused with a message instead of taking gigabytes, and one within the
// limit plays.

#include "platform/audio/sdl_mixer_output.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "harness.h"
#include "platform/app/log.h"
#include "platform/audio/sound_catalog.h"
#include "platform/audio/sound_player.h"

namespace kc::test {
namespace {

TEST(SdlMixerOutput, AnEffectLongerThanTheLimitIsRefusedAndOneWithinPlays) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Log log;
  LogCapture heard(log);
  std::unique_ptr<SdlMixerOutput> out = SdlMixerOutput::open(log);
  if (!out) GTEST_SKIP() << "no sound device";
  const std::string sounds = contentDir() + "/sounds/";
  // The clips' lengths as the catalogue measured them; the files are short.
  const SoundClip hour{"click.ogg", sounds + "click.ogg", 3600.0f};
  const SoundClip edge{"pick.ogg", sounds + "pick.ogg", SoundCatalog::kLongestEffectSeconds};
  EXPECT_LT(out->playEffect(hour, 1.0f, false), 0);
  EXPECT_TRUE(heard.contains(sounds + "click.ogg is 3600 s long; an effect plays at most 30 s"))
      << "the message names the file and the limit";
  EXPECT_GE(out->playEffect(edge, 1.0f, false), 0) << "at the limit it plays";
}

}  // namespace
}  // namespace kc::test

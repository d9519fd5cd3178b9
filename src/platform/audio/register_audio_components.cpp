/*
 * Makes SoundPlayer known to a registry under the name "SoundPlayer".
 */
#include "platform/audio/sound_player.h"
#include "platform/scene/platform_components.h"
#include "platform/scene/registry.h"

namespace kc {
void registerAudioComponents(Registry& r) { r.add<SoundPlayer>("SoundPlayer"); }
}  // namespace kc

#pragma once
// Each platform module registers its component types (sprites, colliders,
// controls, sound players...) so that scene files can name them.

namespace kc {
class Registry;
void registerRenderComponents(Registry& r);
void registerUiComponents(Registry& r);
void registerPhysicsComponents(Registry& r);
void registerAudioComponents(Registry& r);
}  // namespace kc

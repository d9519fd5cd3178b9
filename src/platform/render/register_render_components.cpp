/*
 * Adds the camera, the drawing components and the animator to a registry, each C++ type under the
 * string given beside it. That string is the type's registered name, so changing one changes how
 * the registry knows the type.
 */
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/cover_view.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene/platform_components.h"
#include "platform/scene/registry.h"

namespace kc {

void registerRenderComponents(Registry& r) {
  // The engine may have registered the camera itself already.
  r.add<Camera>("Camera");
  r.add<SpriteRenderer>("SpriteRenderer");
  r.add<SpriteMask>("SpriteMask");
  r.add<TextLabel>("TextLabel");
  r.add<ParticleEffect>("ParticleEffect");
  r.add<Animator>("Animator");
  r.add<CoverView>("CoverView");
}

}  // namespace kc

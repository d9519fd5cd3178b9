/*
 * Adds the interface components to the registry, each under the name by which it can be looked up.
 */
#include "platform/scene/platform_components.h"
#include "platform/scene/registry.h"
#include "platform/ui/controls.h"

namespace kc {

void registerUiComponents(Registry& r) {
  r.add<Canvas>("Canvas");
  r.add<RectPlacement>("RectPlacement");
  r.add<Image>("Image");
  r.add<Slider>("Slider");
  r.add<CanvasGroup>("CanvasGroup");
  r.add<Button>("Button");
}

}  // namespace kc

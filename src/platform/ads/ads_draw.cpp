// What the advertisements put on screen each frame, and the presses they take
// there. Kept together: the drawing and the hit areas come from one layout.

#include "platform/ads/ads_draw.h"

#include "platform/ads/advertising.h"
#include "platform/scene/engine.h"

namespace kc {

bool Advertising::handlePointerDown(Vec2 screen) {
  return sdk_->handlePointerDown(screen, engine_.screenSize());
}

void Advertising::appendOverlay(DrawList& list) { sdk_->appendOverlay(engine_, list); }

void Advertising::appendPreviews(DrawList& list) { sdk_->appendPreviews(engine_, list); }

void appendAdsOverlay(Engine& engine, DrawList& list) { engine.ads().appendOverlay(list); }

}  // namespace kc

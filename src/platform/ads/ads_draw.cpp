// The advertisements' part of a frame's draw list.

#include "platform/ads/ads_draw.h"

#include "platform/ads/advertising.h"
#include "platform/engine/engine.h"

namespace kc {

void appendAdsOverlay(Engine& engine, DrawList& list) { engine.ads().appendOverlay(list); }

}  // namespace kc

#pragma once
// The advertisements' part of a frame's draw list, added last so they cover
// everything (screen-space, placed through the main camera; nothing without one).

namespace kc {
class Engine;
struct DrawList;
void appendAdsOverlay(Engine& engine, DrawList& list);
}  // namespace kc

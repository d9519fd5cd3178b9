#pragma once
// Asks the advertising service for an interstitial, when the service is live.

namespace kc {
class Engine;
// The service is found by its component's registered name, so the level does
// not depend on the shell's headers. Returns whether it was asked.
bool showInterstitialIfServiceLive(Engine& engine);
}  // namespace kc

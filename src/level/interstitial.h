#pragma once
// Asks the advertising service for an interstitial, when the service is live.

namespace kc {
// Returns whether the service was there to ask.
bool showInterstitialIfServiceLive();
}  // namespace kc

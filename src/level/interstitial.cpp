#include "level/interstitial.h"

#include "platform/scene/engine.h"

namespace kc {

namespace {
const char* const kServiceType = "AdmobAds";
const char* const kShowInterstitial = "showInterStetialAds";
}  // namespace

bool showInterstitialIfServiceLive(Engine& engine) {
  SceneObject* service = nullptr;
  engine.forEachObject([&](SceneObject& o) {
    if (service || o.destroyed()) return;
    for (auto& c : o.components())
      if (c->typeName() == kServiceType && c->isOn()) {
        service = &o;
        return;
      }
  });
  if (!service) return false;
  return engine.callByName(*service, kShowInterstitial) > 0;
}

}  // namespace kc

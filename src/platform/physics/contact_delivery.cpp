#include "platform/physics/contact_delivery.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/scene/scene_object.h"

namespace kc {

void deliverContact(ContactPhase phase, const Weak<Collider>& self, const Weak<Collider>& other,
                    const std::function<bool()>& stillValid) {
  Collider* me = self.get();
  if (!me || !other.get()) return;
  SceneObject& to = me->object();
  if (to.destroyed() || !to.activeInHierarchy()) return;

  // A handler may add components to the object; walk a copy.
  std::vector<std::pair<Component*, std::weak_ptr<void>>> receivers;
  receivers.reserve(to.components().size());
  for (const auto& c : to.components()) receivers.emplace_back(c.get(), c->lifeToken());

  for (auto& [component, token] : receivers) {
    if (token.expired() || !component->isOn()) continue;
    Collider* them = other.get();
    if (!them || !stillValid()) return;
    SceneObject& with = them->object();
    switch (phase) {
      case ContactPhase::Begin: component->onContactBegin(with); break;
      case ContactPhase::Stay: component->onContactStay(with); break;
      case ContactPhase::End: component->onContactEnd(with); break;
    }
  }
}

}  // namespace kc

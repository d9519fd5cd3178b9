/*
 * Delivers a contact in two passes: it first records the receiving object's components with their
 * life tokens, then calls the phase's hook on those still alive and on. The other collider is
 * looked up again before each call, since a handler may have destroyed it.
 */
#include "platform/physics/contact_delivery.h"

#include <array>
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

  // A handler may add components to the object; walk a copy. On the stack
  // for the usual few components: contacts are delivered every step.
  using Receiver = std::pair<Component*, std::weak_ptr<void>>;
  constexpr std::size_t kInline = 8;
  std::array<Receiver, kInline> inlineReceivers;
  std::vector<Receiver> many;
  const std::size_t n = to.components().size();
  Receiver* receivers = inlineReceivers.data();
  if (n > kInline) {
    many.resize(n);
    receivers = many.data();
  }
  // Components added by a handler are not in this list and miss the current event.
  for (std::size_t i = 0; i < n; ++i)
    receivers[i] = {to.components()[i].get(), to.components()[i]->lifeToken()};

  for (std::size_t i = 0; i < n; ++i) {
    auto& [component, token] = receivers[i];
    // The token comes first: the raw pointer may dangle once it has expired. A dead or
    // switched-off component is skipped and the rest still hear the event.
    if (token.expired() || !component->isOn()) continue;
    Collider* them = other.get();
    // Without the other collider or a valid contact there is nothing left to tell anyone, so
    // delivery stops.
    if (!them || !stillValid()) return;
    SceneObject& with = them->object();
    switch (phase) {
      case ContactPhase::Begin:
        component->onContactBegin(with);
        break;
      case ContactPhase::Stay:
        component->onContactStay(with);
        break;
      case ContactPhase::End:
        component->onContactEnd(with);
        break;
    }
  }
}

}  // namespace kc

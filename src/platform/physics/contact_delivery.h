#pragma once
// Hands one contact event to the components of one side.

#include <functional>

#include "platform/physics/colliders.h"
#include "platform/scene/component.h"

namespace kc {

enum class ContactPhase { Begin, Stay, End };

// A contact event captured after the world step. Handlers run later and may
// switch colliders off or destroy objects, so it holds weak references only.
struct ContactEvent {
  ContactPhase phase;
  Weak<Collider> a, b;
  unsigned long long keyA = 0, keyB = 0;
  bool toA = true, toB = true;  // ends: only to the sides that heard the begin
};

// Calls the phase's hook on every switched-on component of `self`'s object,
// passing `other`'s object. Nothing happens when either collider is gone or
// `self`'s object is destroyed or inactive. `stillValid` is asked before each
// call, so a contact ended by an earlier handler reaches nobody after that.
void deliverContact(ContactPhase phase, const Weak<Collider>& self, const Weak<Collider>& other,
                    const std::function<bool()>& stillValid);

}  // namespace kc

#pragma once
// The pairs of colliders overlapping after the last fixed step, and what
// changed from one step to the next.

#include <cstddef>
#include <vector>

#include "platform/physics/collider_body.h"

namespace kc {

// Always stored with a->key < b->key.
struct Touch {
  ColliderBody* a = nullptr;
  ColliderBody* b = nullptr;
  // Whether each side has been told the contact began: an end only goes to a
  // side that heard the begin.
  bool toldA = false, toldB = false;
};

struct TouchChanges {
  std::vector<Touch> begun, stayed, ended;
};

class TouchSet {
 public:
  // Takes this step's overlaps (any order, each pair once) and returns which
  // began, which went on and which ended since the last step (valid until the
  // next update). `now` is handed back holding the previous step's pairs, so
  // the caller can refill it without allocating.
  const TouchChanges& update(std::vector<Touch>& now);
  Touch* find(unsigned long long keyA, unsigned long long keyB);
  // Forgets and returns every pair involving `body`.
  std::vector<Touch> removeAllOf(const ColliderBody& body);
  std::size_t size() const { return touches_.size(); }

  static Touch ordered(ColliderBody* x, ColliderBody* y);

 private:
  std::vector<Touch> touches_;  // sorted by (a->key, b->key)
  TouchChanges changes_;
};

}  // namespace kc

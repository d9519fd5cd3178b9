/*
 * Compares the stored pairs with a step's new overlaps to find which contacts began, went on or
 * ended. Updating sorts the new list and merges it with the stored one, then keeps it for the next
 * step. Lookup and removal work on that same sorted list.
 */
#include "platform/physics/touch_set.h"

#include <algorithm>
#include <utility>

namespace kc {

namespace {
using KeyPair = std::pair<unsigned long long, unsigned long long>;
KeyPair keyOf(const Touch& t) { return {t.a->key, t.b->key}; }
bool byKey(const Touch& x, const Touch& y) { return keyOf(x) < keyOf(y); }
}  // namespace

Touch TouchSet::ordered(ColliderBody* x, ColliderBody* y) {
  return x->key < y->key ? Touch{x, y} : Touch{y, x};
}

const TouchChanges& TouchSet::update(std::vector<Touch>& now) {
  std::sort(now.begin(), now.end(), byKey);
  TouchChanges& out = changes_;
  out.begun.clear();
  out.stayed.clear();
  out.ended.clear();
  auto before = touches_.begin();
  auto after = now.begin();
  // Stored (1,2), (1,4) against new (1,4), (2,3) gives ended (1,2), stayed (1,4), begun (2,3).
  while (before != touches_.end() || after != now.end()) {
    if (after == now.end() || (before != touches_.end() && byKey(*before, *after))) {
      out.ended.push_back(*before++);
    } else if (before == touches_.end() || byKey(*after, *before)) {
      out.begun.push_back(*after++);
    } else {
      // New pairs arrive with fresh flags, so what each side has heard must be carried over before
      // the swap.
      after->toldA = before->toldA;
      after->toldB = before->toldB;
      out.stayed.push_back(*after++);
      ++before;
    }
  }
  touches_.swap(now);
  return out;
}

Touch* TouchSet::find(unsigned long long keyA, unsigned long long keyB) {
  if (keyB < keyA) std::swap(keyA, keyB);
  KeyPair k{keyA, keyB};
  auto it = std::lower_bound(touches_.begin(), touches_.end(), k,
                             [](const Touch& t, const KeyPair& key) { return keyOf(t) < key; });
  return it != touches_.end() && keyOf(*it) == k ? &*it : nullptr;
}

std::vector<Touch> TouchSet::removeAllOf(const ColliderBody& body) {
  std::vector<Touch> removed;
  // Stable, because find and the merge need the remaining pairs still sorted.
  auto keep = std::stable_partition(touches_.begin(), touches_.end(),
                                    [&](const Touch& t) { return t.a != &body && t.b != &body; });
  removed.assign(keep, touches_.end());
  touches_.erase(keep, touches_.end());
  return removed;
}

}  // namespace kc

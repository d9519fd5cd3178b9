#pragma once
// Components in creation order. Each keeps its place in the list (`place`, a
// member of Component), so one leaves in constant time as a hole; holes are
// closed by compact(), once a frame, when nothing walks the list.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/scene/component.h"

namespace kc {

class ComponentList {
 public:
  explicit ComponentList(std::size_t Component::*place) : place_(place) {}

  // Walks see an entry as null once it has left.
  std::size_t size() const { return items_.size(); }
  Component* operator[](std::size_t i) const { return items_[i]; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  void add(Component& c) {
    c.*place_ = items_.size();
    items_.push_back(&c);
  }
  void drop(Component& c) {
    std::size_t i = c.*place_;
    if (i >= items_.size() || items_[i] != &c) return;
    items_[i] = nullptr;
    holes_ = true;
  }
  void compact() {
    if (!holes_) return;
    items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
    for (std::size_t i = 0; i < items_.size(); ++i) items_[i]->*place_ = i;
    holes_ = false;
  }
  void clear() {
    items_.clear();
    holes_ = false;
  }

 private:
  std::size_t Component::*place_;
  std::vector<Component*> items_;
  bool holes_ = false;
};

}  // namespace kc

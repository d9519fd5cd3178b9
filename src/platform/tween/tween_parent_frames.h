#pragma once
// World-to-local placement of the parents that world moves write through,
// kept for the length of one tween walk, so that siblings moved together do
// not each undo their parent chain again. A parent can only change under the
// walk when a tween writes an object that has children or a handler runs:
// both forget everything kept.

#include <cstddef>
#include <cstdint>

#include "platform/math/vec.h"

namespace kc {
class SceneObject;
}

namespace kc::tween_detail {

// local = m * world + b, row by row.
struct Affine {
  float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  Vec3 b{};
  Vec3 apply(Vec3 w) const {
    return {m[0] * w.x + m[1] * w.y + m[2] * w.z + b.x, m[3] * w.x + m[4] * w.y + m[5] * w.z + b.y,
            m[6] * w.x + m[7] * w.y + m[8] * w.z + b.z};
  }
};

class ParentFrames {
 public:
  // What parent.toLocalPoint does, as one affine map.
  const Affine& of(const SceneObject& parent) {
    Entry& e = entries_[slot(&parent)];
    if (e.parent != &parent || e.generation != generation_) {
      e.parent = &parent;
      e.generation = generation_;
      compose(parent, e.toLocal);
    }
    return e.toLocal;
  }
  void forget() { ++generation_; }

 private:
  static constexpr std::size_t kEntries = 16;
  struct Entry {
    const SceneObject* parent = nullptr;
    std::uint32_t generation = 0;
    Affine toLocal;
  };
  static std::size_t slot(const SceneObject* p) {
    auto bits = reinterpret_cast<std::uintptr_t>(p);
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 60) % kEntries;
  }
  static void compose(const SceneObject& o, Affine& a);

  Entry entries_[kEntries];
  std::uint32_t generation_ = 1;
};

}  // namespace kc::tween_detail

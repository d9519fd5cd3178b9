#pragma once
// World-to-local placement of the parents that world moves write through.
//
// Each is worked out once per tween walk, so siblings moved together do not
// each undo their parent chain again; a parent can only change under the walk
// when a tween writes an object that has children or a handler runs, and both
// forget everything worked out. Each placement carries a stamp that stays the
// same from walk to walk while the placement is bit for bit the same, so a
// world move can keep its ends in the parent's space and move there, as a
// move on a root object does, until its parent's placement changes.

#include <cstddef>
#include <cstdint>
#include <vector>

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

struct ParentFrame {
  Affine toLocal;
  // Equal stamps: the same placement, bit for bit. 0 is no placement.
  std::uint32_t stamp = 0;
};

class ParentFrames {
 public:
  static constexpr std::uint32_t kWorldStamp = 1;  // no parent: the world itself

  ParentFrames() : entries_(kEntries) {}

  // What parent.toLocalPoint does, as one affine map.
  const ParentFrame& of(const SceneObject& parent) {
    // Siblings mostly come one after another: the parent asked for last first.
    if (&parent == last_->parent && last_->generation == generation_) return last_->frame;
    return lookUp(parent);
  }
  // The frame of an object without a parent.
  const ParentFrame& world() const { return world_; }
  void forget() { ++generation_; }

 private:
  // Room for the parents of a big scene. A parent is looked for among the
  // kProbe places from its own; when none is free, the one used longest ago
  // goes (a parent that comes back then only costs its moves their ends again).
  static constexpr std::size_t kEntries = 1024;
  static constexpr std::size_t kProbe = 8;
  struct Entry {
    const SceneObject* parent = nullptr;
    std::uint32_t generation = 0;
    ParentFrame frame;
  };
  static std::size_t home(const SceneObject* p) {
    auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 54) % kEntries;
  }
  Entry* find(const SceneObject& parent);
  Entry& room(const SceneObject& parent);  // a free place, or the one used longest ago
  const ParentFrame& lookUp(const SceneObject& parent);
  void compose(const SceneObject& o, Affine& a);

  std::vector<Entry> entries_;
  const Entry* last_ = &sentinel_;
  Entry sentinel_;
  ParentFrame world_{Affine{}, kWorldStamp};
  std::uint32_t generation_ = 1;
  std::uint32_t nextStamp_ = kWorldStamp + 1;
};

}  // namespace kc::tween_detail

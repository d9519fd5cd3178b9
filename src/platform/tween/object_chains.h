#pragma once
// Object -> the first and last of its tweens, in one flat open-addressed
// table: finding an object's chain touches one or two cache lines, where a
// node-based map chases a bucket and then a node. Keys are object addresses;
// a removal shifts the entries behind it back, so no tombstones pile up.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kc {
class SceneObject;
}

namespace kc::tween_detail {

// No tween: the end of an object's chain.
constexpr std::uint32_t kNoTween = 0xffffffffu;

struct Chain {
  std::uint32_t first = kNoTween;
  std::uint32_t last = kNoTween;
};

class ObjectChains {
 public:
  // The object's chain, or null when it has no tweens.
  Chain* find(const SceneObject* o) {
    if (slots_.empty()) return nullptr;
    for (std::size_t i = home(o);; i = (i + 1) & mask_) {
      Slot& s = slots_[i];
      if (s.key == o) return &s.chain;
      if (!s.key) return nullptr;
    }
  }
  const Chain* find(const SceneObject* o) const { return const_cast<ObjectChains*>(this)->find(o); }

  // The object's chain, made empty when it had none.
  Chain& get(const SceneObject* o) {
    if ((used_ + 1) * 2 > slots_.size()) grow(slots_.size() * 2);
    std::size_t i = home(o);
    for (; slots_[i].key && slots_[i].key != o; i = (i + 1) & mask_) {
    }
    Slot& s = slots_[i];
    if (!s.key) {
      s.key = o;
      s.chain = Chain{};
      ++used_;
    }
    return s.chain;
  }

  void erase(const SceneObject* o) {
    if (slots_.empty()) return;
    std::size_t i = home(o);
    for (; slots_[i].key != o; i = (i + 1) & mask_)
      if (!slots_[i].key) return;
    // Pull back each later entry of the run that may sit at or after its home.
    for (std::size_t j = (i + 1) & mask_; slots_[j].key; j = (j + 1) & mask_) {
      const std::size_t h = home(slots_[j].key);
      // j's entry may move to i only when its home does not lie in (i, j].
      const bool between = i <= j ? (i < h && h <= j) : (i < h || h <= j);
      if (between) continue;
      slots_[i] = slots_[j];
      i = j;
    }
    slots_[i] = Slot{};
    --used_;
  }

  // Room for this many objects without growing.
  void reserve(std::size_t n) {
    std::size_t want = 16;
    while (want < n * 2) want *= 2;
    if (want > slots_.size()) grow(want);
  }

 private:
  struct Slot {
    const SceneObject* key = nullptr;
    Chain chain;
  };

  std::size_t home(const SceneObject* o) const {
    auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(o));
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
  }

  void grow(std::size_t size) {
    if (size < 16) size = 16;
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(size, Slot{});
    mask_ = size - 1;
    used_ = 0;
    for (const Slot& s : old)
      if (s.key) get(s.key) = s.chain;
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t used_ = 0;
};

}  // namespace kc::tween_detail

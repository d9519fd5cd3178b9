#pragma once
// The drawing components that are on, listed as they switch on and off, and
// the layer roots of the scene, listed as they are made: building the draw
// list walks these instead of every object of the scene.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/scene/component.h"

namespace kc {

class LayerRoot;
class SceneObject;

enum class DrawSource : std::uint8_t { Sprite, Mask, Particles, Text };

// A component the world's draw list takes its items from. It is listed with
// its scene's registry while it is on (none in an object model without one).
class Drawable : public Component {
 public:
  explicit Drawable(DrawSource source) : source_(source) {}
  DrawSource drawSource() const { return source_; }

  void onEnabled() override;
  void onDisabled() override;

 private:
  friend class DrawRegistry;
  static constexpr std::size_t kUnlisted = static_cast<std::size_t>(-1);
  DrawSource source_;
  std::size_t slot_ = kUnlisted;  // its place in the registry's list of its source
};

class DrawRegistry {
 public:
  // Listing a listed component again, or dropping an unlisted one, changes nothing.
  void add(Drawable& d);
  void drop(Drawable& d);
  // From the layer root's creation until its object is freed, on or off.
  void addLayerRoot(LayerRoot& r);
  // The object is about to be freed.
  void forget(const SceneObject& o);

  // In no particular order: the draw list sorts them.
  const std::vector<Drawable*>& listed(DrawSource s) const {
    return lists_[static_cast<std::size_t>(s)];
  }
  const std::vector<LayerRoot*>& layerRoots() const { return layerRoots_; }

 private:
  std::vector<Drawable*>& listOf(DrawSource s) { return lists_[static_cast<std::size_t>(s)]; }

  std::vector<Drawable*> lists_[4];
  std::vector<LayerRoot*> layerRoots_;
};

}  // namespace kc

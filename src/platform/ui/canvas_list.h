#pragma once
// The canvases of a scene, listed as they are made, so that finding the root
// canvases each frame costs what the canvases are, not what the scene holds.
//
// A root canvas is an enabled canvas on an active object that no enabled
// canvas sits above. Root canvases go by order, ties in scene order; each
// entry keeps its object's place in the tree (its index among its siblings at
// every level) and checks it against the tree as it walks up, so the place is
// worked out again only when something around the canvas moved.

#include <cstdint>
#include <vector>

namespace kc {

class Canvas;
class SceneObject;

class CanvasList {
 public:
  // From the canvas's first switch-on on; listing it again changes nothing.
  void add(Canvas& c);
  // The object is about to be freed: its canvases leave the list.
  void forget(const SceneObject& o);

  // The root canvases now, by order, ties in scene order. `sceneRoots` are the
  // scene's top-level objects, in order.
  const std::vector<Canvas*>& roots(const std::vector<SceneObject*>& sceneRoots);

  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Canvas* canvas = nullptr;
    // The index of the canvas's object among its siblings, then its parent's,
    // up to the top-level object's place among the scene's roots.
    std::vector<std::uint32_t> place;
  };
  // Whether the entry's canvas is a root canvas now; brings its place up to date.
  bool isRoot(Entry& e, const std::vector<SceneObject*>& sceneRoots);
  // Every canvas on an object that has ever been active is listed, so this is
  // whether the object carries an enabled canvas.
  bool hasEnabledCanvas(const SceneObject& o) const;
  static bool before(const Entry& a, const Entry& b);

  std::vector<Entry> entries_;
  std::vector<const Entry*> sorted_;
  std::vector<Canvas*> roots_;
};

}  // namespace kc

/*
 * Picks and sorts a scene's root canvases from a kept list. roots() tests each entry with
 * isRoot(), which also refreshes the entry's stored place, and then sorts those that pass with
 * before(), which reads these places, so the test has to come first. Entries hold plain pointers
 * to canvases, so forget() must run while a listed canvas still exists.
 */
#include "platform/ui/canvas_list.h"

#include <algorithm>
#include <cstddef>

#include "platform/scene/scene_object.h"
#include "platform/ui/controls.h"

namespace kc {
namespace {

const std::vector<SceneObject*>& siblingsOf(const SceneObject& o,
                                            const std::vector<SceneObject*>& sceneRoots) {
  return o.parent() ? o.parent()->children() : sceneRoots;
}

}  // namespace

void CanvasList::add(Canvas& c) {
  for (const Entry& e : entries_)
    if (e.canvas == &c) return;
  entries_.push_back({&c, {}});
}

void CanvasList::forget(const SceneObject& o) {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [&o](const Entry& e) { return &e.canvas->object() == &o; }),
                 entries_.end());
}

bool CanvasList::isRoot(Entry& e, const std::vector<SceneObject*>& sceneRoots) {
  const Canvas& c = *e.canvas;
  if (!c.enabled()) return false;
  const SceneObject* own = &c.object();
  bool placeHolds = true;
  std::size_t level = 0;
  // One walk to the top does two jobs: it rejects a canvas that is switched off or lies under
  // another enabled one, and it checks the stored place level by level.
  for (const SceneObject* o = own; o; o = o->parent(), ++level) {
    if (!o->activeSelf() || o->destroyed()) return false;
    if (o != own && hasEnabledCanvas(*o)) return false;
    if (placeHolds) {
      const auto& siblings = siblingsOf(*o, sceneRoots);
      // The bounds are checked first because the sibling list may have become shorter since the
      // place was stored.
      placeHolds = level < e.place.size() && e.place[level] < siblings.size() &&
                   siblings[e.place[level]] == o;
    }
  }
  // Matching levels are not enough: if the object moved nearer the top, a stored place of three
  // levels can match on the first two while the walk already ends at level 2.
  if (placeHolds && level == e.place.size()) return true;
  // Something around the canvas moved: find its place again.
  e.place.clear();
  for (const SceneObject* o = own; o; o = o->parent()) {
    const auto& siblings = siblingsOf(*o, sceneRoots);
    auto at = std::find(siblings.begin(), siblings.end(), o);
    if (at == siblings.end()) {  // not in the scene's tree at all
      e.place.clear();
      return false;
    }
    e.place.push_back(static_cast<std::uint32_t>(at - siblings.begin()));
  }
  return true;
}

bool CanvasList::hasEnabledCanvas(const SceneObject& o) const {
  for (const Entry& e : entries_)
    if (&e.canvas->object() == &o && e.canvas->enabled()) return true;
  return false;
}

bool CanvasList::before(const Entry& a, const Entry& b) {
  if (a.canvas->order != b.canvas->order) return a.canvas->order < b.canvas->order;
  // Scene order: the first place from the top where they differ.
  auto ia = a.place.rbegin(), ib = b.place.rbegin();
  // Places are stored from the canvas upwards, so the top level is at the back: {2, 0} and {1, 3}
  // compare 0 with 3 first, and {2, 0} goes first.
  for (; ia != a.place.rend() && ib != b.place.rend(); ++ia, ++ib)
    if (*ia != *ib) return *ia < *ib;
  return a.place.size() < b.place.size();  // a parent comes before what is inside it
}

const std::vector<Canvas*>& CanvasList::roots(const std::vector<SceneObject*>& sceneRoots) {
  sorted_.clear();
  for (Entry& e : entries_) {
    if (!isRoot(e, sceneRoots)) continue;
    // An insertion sort: there are only a few canvases, and no buffer to take.
    sorted_.push_back(&e);
    for (std::size_t j = sorted_.size() - 1; j > 0 && before(*sorted_[j], *sorted_[j - 1]); --j)
      std::swap(sorted_[j], sorted_[j - 1]);
  }
  roots_.clear();
  for (const Entry* e : sorted_) roots_.push_back(e->canvas);
  // The next call refills this same vector, so a caller that needs the list for longer must copy
  // it.
  return roots_;
}

}  // namespace kc

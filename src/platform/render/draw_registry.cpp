/*
 * Keeps a dense list of the switched-on components for each draw source, and a separate list of
 * layer roots. The enable, disable and creation hooks look the registry up among the scene's
 * services and do nothing when there is none. Each listed component stores its own index, so
 * adding and dropping must keep the slot and the list in step.
 */
#include "platform/render/draw_registry.h"

#include <algorithm>

#include "platform/render/layer.h"
#include "platform/scene/scene_graph.h"

namespace kc {

void Drawable::onEnabled() {
  if (DrawRegistry* r = scene().services().find<DrawRegistry>()) r->add(*this);
}

void Drawable::onDisabled() {
  if (DrawRegistry* r = scene().services().find<DrawRegistry>()) r->drop(*this);
}

void LayerRoot::onCreated() {
  if (DrawRegistry* r = scene().services().find<DrawRegistry>()) r->addLayerRoot(*this);
}

void DrawRegistry::add(Drawable& d) {
  if (d.slot_ != Drawable::kUnlisted) return;
  std::vector<Drawable*>& list = listOf(d.source_);
  d.slot_ = list.size();
  list.push_back(&d);
}

void DrawRegistry::drop(Drawable& d) {
  if (d.slot_ == Drawable::kUnlisted) return;
  std::vector<Drawable*>& list = listOf(d.source_);
  // The last one takes its place: switching off costs the same however many are listed.
  Drawable* last = list.back();
  list[d.slot_] = last;
  last->slot_ = d.slot_;
  list.pop_back();
  // Cleared last, because the steps above still need the old slot, also when d is itself the last
  // entry.
  d.slot_ = Drawable::kUnlisted;
}

void DrawRegistry::addLayerRoot(LayerRoot& r) {
  if (std::find(layerRoots_.begin(), layerRoots_.end(), &r) == layerRoots_.end())
    layerRoots_.push_back(&r);
}

void DrawRegistry::forget(const SceneObject& o) {
  layerRoots_.erase(std::remove_if(layerRoots_.begin(), layerRoots_.end(),
                                   [&o](const LayerRoot* r) { return &r->object() == &o; }),
                    layerRoots_.end());
}

}  // namespace kc

#include "platform/scene/component.h"

#include "platform/app/log.h"
#include "platform/routine/routine_scheduler.h"
#include "platform/scene/scene_graph.h"

namespace kc {

const std::string& Component::typeName() const {
  static const std::string unknown = "component";
  return type_ ? type_->name : unknown;
}

SceneGraph& Component::scene() const { return object_->scene(); }

// The base hooks do nothing but say so, and the scene stops calling them.
void Component::onFrame() { noFrameHook_ = true; }
void Component::onFixedStep() { noFixedStepHook_ = true; }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (object_ && created_) {
    SceneGraph::BusyScope busy(scene());
    scene().componentSwitched(*this, object_->lastActive_);
  }
}

RoutineFramePool* Component::routineFrames() const {
  return object_ ? &scene().routines().frames() : nullptr;
}

void Component::startRoutine(Routine r, std::string name) {
  // A routine of a component that is not on ends at once, as it would at its first wait.
  if (!object_ || object_->destroyed() || !object_->activeInHierarchy()) return;
  scene().routines().start(*this, std::move(r), std::move(name));
}

void Component::startRoutine(const std::string& name) {
  const auto* fn = type_ ? type_->routine(name) : nullptr;
  if (!fn) {
    if (object_) scene().log().error(typeName() + ": no routine named \"" + name + "\"");
    return;
  }
  startRoutine((*fn)(*this), name);
}

void Component::stopRoutine(const std::string& name) {
  if (object_) scene().routines().stop(*this, name);
}

void Component::stopAllRoutines() {
  if (object_) scene().routines().stopAll(*this);
}

}  // namespace kc

/*
 * Reports references that content left unset: the answer is false or null, and the error line
 * comes only with the first report. The const void* overload holds the memory for fields, in the
 * owner's missingTold_. The SceneObject overload and requiredChild go through it, while missing
 * children and parts are noted on the object itself.
 */
#include "platform/scene/required_ref.h"

#include <algorithm>

#include "platform/app/log.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_graph.h"

namespace kc {

std::string missingReferenceText(const std::string& who, const std::string& what) {
  return who + ": " + what + " is not set (no live object or part); the step that needs it stops";
}

namespace {
std::string whoOwns(Component& owner) {
  return owner.typeName() + " on \"" + owner.object().name() + "\"";
}
}  // namespace

bool required(const void* ref, Component& owner, const char* field) {
  if (ref) return true;
  auto& told = owner.missingTold_;
  // Nothing here takes an entry out, so a field that is set and then lost again stays silent.
  if (std::find(told.begin(), told.end(), field) != told.end()) return false;
  told.emplace_back(field);
  owner.scene().log().error(
      missingReferenceText(whoOwns(owner), std::string("field \"") + field + "\""));
  return false;
}

bool required(const SceneObject* ref, Component& owner, const char* field) {
  // The cast picks the overload above; a plain SceneObject pointer would call this function again
  // without end.
  return required(ref && !ref->destroyed() ? static_cast<const void*>(ref) : nullptr, owner, field);
}

SceneObject* requiredChild(SceneObject* parent, int index, Component& owner, const char* field) {
  if (!required(parent, owner, field)) return nullptr;
  SceneObject* c = parent->child(index);
  if (c && !c->destroyed()) return c;
  // Noted on the parent: the owner's list holds only its own fields.
  std::string what = "child " + std::to_string(index);
  // The note is just "child 2", say, without owner or field.
  if (parent->firstNoted(what))
    owner.scene().log().error(
        missingReferenceText(whoOwns(owner), std::string("field \"") + field + "\" " + what));
  return nullptr;
}

bool requiredOn(const void* part, SceneObject* o, const char* type) {
  if (part || !o) return part != nullptr;
  if (o->firstNoted(type))
    o->scene().log().error(
        missingReferenceText("object \"" + o->path() + "\"", std::string("part ") + type));
  return false;
}

}  // namespace kc

// Collecting children, switching objects on and off, and reading numeric names.

#include <cctype>
#include <climits>

#include "helpers/argument_checks.h"
#include "helpers/extension_methods.h"

namespace kc::ExtensionMethods {
namespace {

using detail::given;

// children[i] -> into[i]; what fits is written before the shortfall is logged.
void copyChildren(const SceneObject& group, std::vector<SceneObject*>& into, const char* intoArg) {
  const Log& log = detail::logOf({&group});
  const std::size_t count = static_cast<std::size_t>(group.childCount());
  for (std::size_t i = 0; i < count; ++i) {
    if (i >= into.size()) {
      detail::outOfRange(log, "getObjectsFromGroup", intoArg, count, into.size());
      return;
    }
    into[i] = group.child(static_cast<int>(i));
  }
}

// The blanks an integer name may carry around it: space and the control blanks.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

void getObjectsFromGroup(std::vector<SceneObject*>& obj, SceneObject* objGroup) {
  const Log& log = detail::logOf({objGroup});
  if (given(log, objGroup, "getObjectsFromGroup", "objGroup")) copyChildren(*objGroup, obj, "obj");
}

void getObjectsFromGroup(SceneObject* obj, std::vector<SceneObject*>& objArr) {
  const Log& log = detail::logOf({obj});
  if (given(log, obj, "getObjectsFromGroup", "obj")) copyChildren(*obj, objArr, "objArr");
}

int Length(SceneObject* obj) {
  return given(detail::logOf({obj}), obj, "Length", "obj") ? obj->childCount() : 0;
}

void Active(const std::vector<SceneObject*>& obj, bool mode) {
  for (SceneObject* o : obj)
    if (o && !o->destroyed()) o->setActive(mode);
}

void Active(SceneObject* obj, bool mode) {
  const Log& log = detail::logOf({obj});
  if (given(log, obj, "Active", "obj")) obj->setActive(mode);
}

bool NameCheck(SceneObject* obj) {
  const Log& log = detail::logOf({obj});
  if (!given(log, obj, "NameCheck", "obj")) return false;
  const std::string& s = obj->name();
  std::size_t i = 0, end = s.size();
  while (i < end && isBlank(s[i])) ++i;
  while (end > i && isBlank(s[end - 1])) --end;
  bool negative = false;
  if (i < end && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  if (i == end) return false;
  // Accumulate as a negative number so INT_MIN fits.
  long long value = 0;
  for (; i < end; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    value = value * 10 - (s[i] - '0');
    if (value < INT_MIN) return false;
  }
  return negative || value >= -static_cast<long long>(INT_MAX);
}

}  // namespace kc::ExtensionMethods

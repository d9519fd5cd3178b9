// Range mapping, random permutations and flag arrays.

#include "helpers/argument_checks.h"
#include "helpers/extension_methods.h"
#include "platform/app/app_services.h"

namespace kc::ExtensionMethods {
namespace {

// Draws items out of `pool` one by one into ary[0..n): each draw picks uniformly
// among what is left, so every order is equally likely. Stops (logged) when
// ary runs out, without drawing for the element that does not fit.
void drawInto(AppServices& app, std::vector<int>& ary, std::vector<int> pool, const char* op) {
  const Log& log = app.log();
  const std::size_t n = pool.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i >= ary.size()) {
      detail::outOfRange(log, op, "ary", n, ary.size());
      return;
    }
    int k = app.randomRange(0, static_cast<int>(pool.size()));
    ary[i] = pool[static_cast<std::size_t>(k)];
    pool.erase(pool.begin() + k);
  }
}

}  // namespace

float SetRange(SceneObject* /*obj*/, float Value, float orgStartLimit, float orgEndLimit) {
  return (Value - orgStartLimit) / (orgEndLimit - orgStartLimit);
}

float SetRange(SceneObject* /*obj*/, float Value, float orgStartLimit, float orgEndLimit,
               float newStartLimit, float newEndLimit) {
  // Multiply before dividing, all in float, so results match to the last bit.
  float scaled = (Value - orgStartLimit) * (newEndLimit - newStartLimit);
  return scaled / (orgEndLimit - orgStartLimit) + newStartLimit;
}

std::vector<int>& GenerateRandArray(AppServices& app, std::vector<int>& ary, int maxN) {
  int n = maxN == 0 ? static_cast<int>(ary.size()) : maxN;
  if (n < 1) return ary;
  std::vector<int> pool(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) pool[static_cast<std::size_t>(i)] = i;
  drawInto(app, ary, std::move(pool), "GenerateRandArray");
  return ary;
}

std::vector<int>& ShuffleArray(AppServices& app, std::vector<int>& ary) {
  if (ary.empty()) return ary;
  drawInto(app, ary, ary, "ShuffleArray");
  return ary;
}

void BoolControl(std::vector<bool>& obj, bool mode) { obj.assign(obj.size(), mode); }

std::vector<bool>& CheckLevels(std::vector<bool>& obj, const std::string& str) {
  const Log& log = detail::logOf({});  // no object: no engine to tell
  // One flag per character: UTF-8 continuation bytes belong to the character before.
  std::size_t characters = 0;
  for (unsigned char c : str) characters += (c & 0xC0) != 0x80;
  std::size_t i = 0;
  for (unsigned char c : str) {
    if ((c & 0xC0) == 0x80) continue;
    if (i >= obj.size()) {
      detail::outOfRange(log, "CheckLevels", "obj", characters, obj.size());
      return obj;
    }
    obj[i++] = c != '0';
  }
  return obj;
}

}  // namespace kc::ExtensionMethods

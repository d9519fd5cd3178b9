#pragma once
// Small scene-text helpers shared by the drawing tests.

#include <string>

#include "harness.h"

namespace kc::test {

// A camera 10.8 units tall at the origin plus the given objects.
inline std::string renderScene(const std::string& objects) {
  std::string s = R"({"objects": [{"name": "Main Camera", "components": [{"type": "Camera"}]})";
  if (!objects.empty()) s += ", " + objects;
  return s + "]}";
}

// An object at (x, y, z) with one component.
inline std::string placed(const std::string& name, float x, float y, float z,
                          const std::string& component) {
  return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " +
         std::to_string(y) + ", " + std::to_string(z) + R"(], "components": [)" + component + "]}";
}

inline std::string sprite(int order, const std::string& extra = "") {
  return R"({"type": "SpriteRenderer", "sprite": "p_star.svg", "order": )" + std::to_string(order) +
         extra + "}";
}

}  // namespace kc::test

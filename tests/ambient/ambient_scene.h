#pragma once
// A world-space scene with a camera and the given objects, for the ambient tests.

#include <string>

namespace kc::test {

inline std::string ambientScene(const std::string& objects) {
  return R"({"objects": [{"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]}, )" +
         objects + "]}";
}

}  // namespace kc::test

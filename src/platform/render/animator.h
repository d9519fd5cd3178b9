#pragma once
// The least an animator needs here: it can be switched on and off and asked to
// play a named state from its beginning. States are simple looping motions.

#include <string>

#include "platform/scene/component.h"

namespace kc {

class Animator : public Component {
 public:
  std::string state;     // current state name
  float time = 0;        // seconds into the state
  static void describe(TypeBuilder<Animator>& t);
  void play(const std::string& stateName, int layer = 0, float normalisedTime = 0);
  void onFrame() override;
};

}  // namespace kc

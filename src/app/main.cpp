#include <cstdio>

#include "app/game_components.h"
#include "platform/scene/engine.h"

int main() {
  kc::Engine engine;
  kc::registerGameComponents(engine.registry());
  std::puts("Kid Care");
  return 0;
}

#pragma once
// Plays the whole game the way a child would, through pointer and key input
// only: menu, Play, a girl, the care level with all five tools, back to the
// character screen, the other girl, the dress-up level with an item from every
// grid, the music switch, Back and the exit panel's No, then Back and Yes.
// Prints one line per milestone; succeeds only when every milestone is reached.

#include <functional>
#include <string>
#include <vector>

namespace kc {

class Engine;

struct AutoplayOptions {
  // Called at each milestone (screenshots); may be empty.
  std::function<void(const std::string& milestone)> atMilestone;
  // Called before every frame (input recording); may be empty.
  std::function<void(float dt)> beforeFrame;
  bool quiet = false;
};

struct AutoplayResult {
  std::vector<std::string> reached;
  std::string failure;  // empty when every milestone was reached
  bool ok() const { return failure.empty(); }
};

AutoplayResult autoplay(Engine& engine, const AutoplayOptions& options = {});

}  // namespace kc

#pragma once
// The time of the frame being run. Game time advances by the frame's duration
// times the time scale; real time ignores the scale. The engine advances it;
// components and subsystems read it.

namespace kc {

struct FrameClock {
  double time = 0;
  double realTime = 0;
  float delta = 0;
  float realDelta = 0;
  float timeScale = 1;
  long long frames = 0;  // frames run so far
};

}  // namespace kc

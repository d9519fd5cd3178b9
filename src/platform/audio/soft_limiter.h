#pragma once
// Keeps the sum of every voice under full scale. The mixer adds voices in
// 16 bits and would cut off anything over the top (several sounds start
// together at a celebration), so each voice is mixed at kHeadroom and the
// finished mix is brought back up here through a soft knee: quiet and
// ordinary passages come out exactly as loud as before, and a pile-up is
// rounded off under kCeiling instead of clipping.

#include <cstddef>
#include <cstdint>

namespace kc {

struct SoftLimiter {
  static constexpr float kHeadroom = 0.5f;  // gain on every voice before the mix (-6 dB)
  static constexpr float kKnee = 0.6f;      // full-scale fraction where rounding off begins
  static constexpr float kCeiling = 0.94f;  // never reached (about -0.5 dBFS)

  // One sample of the mix, as a fraction of full scale before the headroom
  // was taken (so 1.0 is where the mixer would have clipped).
  static float shape(float x);
  // In place, over interleaved signed 16-bit samples mixed at kHeadroom.
  static void process(std::int16_t* samples, std::size_t count);
};

}  // namespace kc

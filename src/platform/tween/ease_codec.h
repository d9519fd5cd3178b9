/*
 * Reads an ease curve or a loop mode out of JSON so that scene loading can fill such fields. Both
 * codecs try an integer first, then a string, and report any other JSON type through the
 * LoadContext.
 */
#pragma once
// Scene files may give an ease curve or a loop mode by number or by name
// ("easeInCubic", 3; "pingPong", 2).

#include <string>

#include "platform/scene/registry.h"
#include "platform/tween/ease.h"

namespace kc {

template <>
struct FieldCodec<EaseType> {
  static void read(const Json& j, EaseType& v, LoadContext& c) {
    if (j.is_number_integer()) {
      auto n = j.get<long long>();
      // The range is tested on the wide integer, before the cast, so the message shows the number
      // as the scene gave it.
      if (n < 0 || n >= kEaseTypeCount)
        c.fail("ease curve number " + std::to_string(n) + " is not between 0 and " +
               std::to_string(kEaseTypeCount - 1));
      v = static_cast<EaseType>(n);
      return;
    }
    if (j.is_string()) {
      const auto& name = j.get_ref<const std::string&>();
      if (!easeFromName(name.c_str(), v)) c.fail("no ease curve is named \"" + name + "\"");
      return;
    }
    c.fail("expected an ease curve: its number or its name");
  }
};

template <>
struct FieldCodec<LoopType> {
  static void read(const Json& j, LoopType& v, LoadContext& c) {
    if (j.is_number_integer()) {
      auto n = j.get<long long>();
      if (n < 0 || n >= kLoopTypeCount)
        c.fail("loop mode number " + std::to_string(n) + " is not 0, 1 or 2");
      v = static_cast<LoopType>(n);
      return;
    }
    if (j.is_string()) {
      const auto& name = j.get_ref<const std::string&>();
      if (!loopFromName(name.c_str(), v))
        c.fail("no loop mode is named \"" + name + "\" (none, loop, pingPong)");
      return;
    }
    // A number written as 1.0 lands here too: the JSON library counts it as a float, not an
    // integer.
    c.fail("expected a loop mode: 0, 1, 2 or its name");
  }
};

}  // namespace kc

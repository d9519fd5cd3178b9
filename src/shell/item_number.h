#pragma once
// The number of a picked item travels as the name of its scene object.

#include <optional>
#include <string>

namespace kc {

// The whole name must be a decimal integer: digits with an optional leading
// sign, blanks allowed before and after, within a signed 32-bit range.
std::optional<int> parseItemNumber(const std::string& name);

}  // namespace kc

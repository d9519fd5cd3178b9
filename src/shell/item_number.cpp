/*
 * Turns an object's name into an integer, or into no value when the name is not a plain decimal
 * number in range.
 */
#include "shell/item_number.h"

#include <cstdint>

namespace kc {
namespace {
// Covers the space and the run from tab to carriage return, whatever the locale.
bool blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::optional<int> parseItemNumber(const std::string& name) {
  std::size_t i = 0, end = name.size();
  while (i < end && blank(name[i])) ++i;
  while (end > i && blank(name[end - 1])) --end;
  bool negative = false;
  if (i < end && (name[i] == '+' || name[i] == '-')) negative = name[i++] == '-';
  // Catches an empty name, one of blanks alone, and a sign without digits.
  if (i == end) return std::nullopt;
  // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not.
  const std::int64_t limit = std::int64_t{INT32_MAX} + (negative ? 1 : 0);
  std::int64_t value = 0;
  for (; i < end; ++i) {
    if (!digit(name[i])) return std::nullopt;
    value = value * 10 + (name[i] - '0');
    // Checked after each digit, so the 64-bit value cannot overflow however long the name is.
    if (value > limit) return std::nullopt;
  }
  if (negative) value = -value;
  return static_cast<int>(value);
}

}  // namespace kc

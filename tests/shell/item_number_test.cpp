/*
 * Runs parseItemNumber over a table of texts: surrounding white space, one sign and leading zeros
 * are accepted, and anything else beside the digits gives no number.
 */
#include "shell/item_number.h"

#include <gtest/gtest.h>

namespace kc {
namespace {

TEST(ItemNumber, OnlyAWholeDecimalIntegerWithinThirtyTwoBitsCounts) {
  // An empty {} expects no number. 2147483647 is accepted and 2147483648 refused, so an
  // overflowing value must not wrap round.
  const struct {
    const char* name;
    std::optional<int> number;
  } cases[] = {
      {"0", 0},
      {"1", 1},
      {" 7 ", 7},
      {"\t42\n", 42},
      {"-3", -3},
      {"+5", 5},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"12a", {}},
      {"", {}},
      {"   ", {}},
      {"-", {}},
      {"2147483648", {}},
      {"-2147483649", {}},
      {"99999999999999999999", {}},
      {"1.5", {}},
      {"- 3", {}},
      {"1 2", {}},
      {"+-1", {}},
      {"0x10", {}},
      {"1e3", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.name + "\"");
    EXPECT_EQ(parseItemNumber(c.name), c.number);
  }
}

}  // namespace
}  // namespace kc

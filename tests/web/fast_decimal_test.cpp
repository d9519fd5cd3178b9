// The web build reads decimal numbers without the C library where it can
// (web/compat/fast_decimal.h); what it reads must be what from_chars reads.
#include "../../web/compat/fast_decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <random>
#include <string>

namespace {

struct Read {
  bool taken = false;
  double value = 0;
  std::size_t length = 0;
};

Read fast(const std::string& s) {
  Read r;
  const char* end = nullptr;
  r.taken = kc_compat::fastDecimal(s.data(), s.data() + s.size(), end, r.value);
  if (r.taken) r.length = static_cast<std::size_t>(end - s.data());
  return r;
}

// Bit for bit, sign of zero included, and as much of the text read.
void expectSameAsFromChars(const std::string& s) {
  const Read r = fast(s);
  if (!r.taken) return;  // left to strtod
  double want = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), want);
  ASSERT_EQ(ec, std::errc()) << s;
  EXPECT_EQ(std::memcmp(&r.value, &want, sizeof want), 0) << s << ": " << r.value << " vs " << want;
  EXPECT_EQ(r.length, static_cast<std::size_t>(end - s.data())) << s;
}

TEST(FastDecimal, ReadsWhatFromCharsReadsOrLeavesItToTheLibrary) {
  struct Case {
    const char* text;
    bool taken;
  };
  const Case cases[] = {
      {"0", true},
      {"-0", true},
      {"12.5", true},
      {"-.5", true},
      {"5.", true},
      {"0.1", true},
      {"1e22", true},
      {"1e-22", true},
      {"123456789012345", true},
      {"0.000123456789012345", true},
      {"1.5e3px", true},  // stops where the number does
      {"2e", true},       // an exponent without digits is not one
      {"7E+2", true},
      {"0x1A", true},               // hexadecimal is not read: "0", then "x"
      {"1234567890123456", false},  // 16 significant digits
      {"1e23", false},
      {"1e-400", false},
      {"", false},
      {"-", false},
      {".", false},
      {"inf", false},
      {"nan", false},
      {"+1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(fast(c.text).taken, c.taken);
    expectSameAsFromChars(c.text);
  }
}

TEST(FastDecimal, ManyRandomNumbersAsDrawingsWriteThem) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> digit(0, 9), count(0, 9), exponent(-25, 25), pick(0, 3);
  for (int i = 0; i < 20000; ++i) {
    std::string s = pick(rng) == 0 ? "-" : "";
    for (int n = count(rng) + 1; n > 0; --n) s += static_cast<char>('0' + digit(rng));
    if (pick(rng) != 0) {
      s += '.';
      for (int n = count(rng); n > 0; --n) s += static_cast<char>('0' + digit(rng));
    }
    if (pick(rng) == 0) s += "e" + std::to_string(exponent(rng));
    expectSameAsFromChars(s);
    if (HasFailure()) return;
  }
}

}  // namespace

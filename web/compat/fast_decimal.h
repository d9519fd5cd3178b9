#pragma once
// Reads a short decimal number exactly, without the C library's strtod (which
// works in 128-bit software floating point in this build, some microseconds a
// number). A number of at most 15 significant digits and a power of ten of at
// most 22 each way is an exact double times or over an exact double, which
// the hardware rounds correctly: the result is the nearest double, as strtod
// gives. Anything else is left to strtod.

#include <cstdint>

namespace kc_compat {

// Reads [first, last) when it is all of one number: an optional '-', digits
// with an optional fraction, an optional exponent. False leaves it to strtod.
inline bool fastDecimal(const char* first, const char* last, const char*& end, double& value) {
  static constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const char* p = first;
  const bool negative = p < last && *p == '-';
  if (negative) ++p;
  std::uint64_t mantissa = 0;
  int significant = 0;  // digits in the mantissa, leading zeros left out
  int scale = 0;        // the power of ten the mantissa is to be taken by
  int digits = 0;
  for (; p < last && *p >= '0' && *p <= '9'; ++p, ++digits) {
    if (mantissa == 0 && *p == '0') continue;
    if (++significant > 15) return false;
    mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  if (p < last && *p == '.') {
    for (++p; p < last && *p >= '0' && *p <= '9'; ++p, ++digits) {
      --scale;
      if (mantissa == 0 && *p == '0') continue;
      if (++significant > 15) return false;
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
    }
  }
  if (digits == 0) return false;
  if (p < last && (*p == 'e' || *p == 'E')) {
    const char* e = p + 1;
    const bool down = e < last && *e == '-';
    if (e < last && (*e == '-' || *e == '+')) ++e;
    if (e < last && *e >= '0' && *e <= '9') {
      int exponent = 0;
      for (; e < last && *e >= '0' && *e <= '9'; ++e) {
        if (exponent > 1000) return false;
        exponent = exponent * 10 + (*e - '0');
      }
      scale += down ? -exponent : exponent;
      p = e;
    }
  }
  if (scale < -22 || scale > 22) return false;
  double v = static_cast<double>(mantissa);
  v = scale < 0 ? v / kTens[-scale] : v * kTens[scale];
  value = negative ? -v : v;
  end = p;
  return true;
}

}  // namespace kc_compat

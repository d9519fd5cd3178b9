#pragma once
// The question the adult check asks, written out in words so that a child
// who cannot read yet has nothing to go on: "Grown-ups: what is two thousand
// four hundred and seventy plus fifty-six?" The answer always has four digits.

#include <string>
#include <vector>

namespace kc {

class AppServices;

struct AdultQuestion {
  std::string text;                // the whole question on one line
  std::vector<std::string> lines;  // as the board writes it, one label each
  std::string answer;              // the digits to type, e.g. "526"
};

// `tens` from kFewestTens to kMostTens (the first number is ten times it:
// 1,000 to 8,990), `second` from kSmallestSecond to kLargestSecond.
inline constexpr int kFewestTens = 100, kMostTens = 899;
inline constexpr int kSmallestSecond = 11, kLargestSecond = 99;
AdultQuestion adultQuestion(int tens, int second);
// A fresh question from the game's random source.
AdultQuestion randomAdultQuestion(AppServices& app);

// 1 to 9,999 in words: "two thousand four hundred and seventy", "three
// thousand and five", "fifty-six".
std::string numberInWords(int n);

}  // namespace kc

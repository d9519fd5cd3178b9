#pragma once
// The question the adult check asks, written out in words so that a child
// who cannot read yet has nothing to go on: "Grown-ups: what is four hundred
// and seventy plus fifty-six?" The answer always has three digits.

#include <string>
#include <vector>

namespace kc {

class AppServices;

struct AdultQuestion {
  std::string text;                // the whole question on one line
  std::vector<std::string> lines;  // as the board writes it, one label each
  std::string answer;              // the digits to type, e.g. "526"
};

// `tens` from 10 to 89 (the first number is ten times it: 100 to 890),
// `second` from 11 to 99.
AdultQuestion adultQuestion(int tens, int second);
// A fresh question from the game's random source.
AdultQuestion randomAdultQuestion(AppServices& app);

// 1 to 999 in words: "four hundred and seventy", "fifty-six".
std::string numberInWords(int n);

}  // namespace kc

#include "shell/adult_question.h"

#include "platform/app/app_services.h"

namespace kc {
namespace {

// Indexed by the value itself, so kOnes[13] is "thirteen"; the order of the entries must not
// change.
const char* const kOnes[] = {"",        "one",     "two",       "three",    "four",
                             "five",    "six",     "seven",     "eight",    "nine",
                             "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                             "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
const char* const kTens[] = {"",      "",      "twenty",  "thirty", "forty",
                             "fifty", "sixty", "seventy", "eighty", "ninety"};

// Takes 0 to 99. The teens are irregular, so values under 20 are looked up whole; 56 becomes
// kTens[5], a hyphen and kOnes[6].
std::string belowHundred(int n) {
  if (n < 20) return kOnes[n];
  std::string s = kTens[n / 10];
  if (n % 10) s += std::string("-") + kOnes[n % 10];
  return s;
}

}  // namespace

std::string numberInWords(int n) {
  if (n <= 0 || n > 9999) return std::to_string(n);
  std::string s;
  if (n >= 1000) {
    s = std::string(kOnes[n / 1000]) + " thousand";
    n %= 1000;
    if (n >= 100) s += " ";
    if (n > 0 && n < 100) s += " and ";
  }
  if (n >= 100) {
    s += std::string(kOnes[n / 100]) + " hundred";
    if (n % 100) s += " and ";
  }
  if (n % 100) s += belowHundred(n % 100);
  return s;
}

AdultQuestion adultQuestion(int tens, int second) {
  const int first = 10 * tens;
  // The first number's thousands on the line of "what is", its hundreds and
  // tens on the next, so that no line is longer than the board is wide.
  const std::string thousands = std::string(kOnes[first / 1000]) + " thousand";
  std::string rest = numberInWords(first);
  rest = rest.size() > thousands.size() ? rest.substr(thousands.size() + 1) : std::string();
  AdultQuestion q;
  if (rest.empty())
    q.lines = {"Grown-ups:", "what is", thousands, "plus " + numberInWords(second) + "?"};
  else
    q.lines = {"Grown-ups:", "what is " + thousands, rest, "plus " + numberInWords(second) + "?"};
  q.text = q.lines[0] + " " + q.lines[1] + " " + q.lines[2] + " " + q.lines[3];
  q.answer = std::to_string(first + second);
  return q;
}

AdultQuestion randomAdultQuestion(AppServices& app) {
  int tens = app.randomRange(kFewestTens, kMostTens + 1);
  int second = app.randomRange(kSmallestSecond, kLargestSecond + 1);
  return adultQuestion(tens, second);
}

}  // namespace kc

/*
 * Builds an addition question in English words together with the digits that answer it. The random
 * variant draws two numbers and hands them to the plain builder, which spells them with
 * numberInWords and adds them as integers. Keeping the draw apart lets a caller ask for a fixed
 * question and get the same result each time.
 */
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
  // Values outside 1 to 999 come back as digits, which also keeps the table indexes below within
  // bounds.
  if (n <= 0 || n > 999) return std::to_string(n);
  std::string s;
  if (n >= 100) {
    s = std::string(kOnes[n / 100]) + " hundred";
    // The "and" joins a remainder, so 470 gives "four hundred and seventy" while 400 stays "four
    // hundred".
    if (n % 100) s += " and ";
  }
  if (n % 100) s += belowHundred(n % 100);
  return s;
}

AdultQuestion adultQuestion(int tens, int second) {
  int first = 10 * tens;
  AdultQuestion q;
  q.lines = {"Grown-ups:", "what is", numberInWords(first), "plus " + numberInWords(second) + "?"};
  q.text = q.lines[0] + " " + q.lines[1] + " " + q.lines[2] + " " + q.lines[3];
  // With tens 47 and second 56 this is 470 + 56, "526". The documented ranges give sums from 111
  // to 989, hence three digits.
  q.answer = std::to_string(first + second);
  return q;
}

AdultQuestion randomAdultQuestion(AppServices& app) {
  // The upper bounds are exclusive: 10 to 89 here, 11 to 99 for the second number.
  int tens = app.randomRange(10, 90);
  int second = app.randomRange(11, 100);
  return adultQuestion(tens, second);
}

}  // namespace kc

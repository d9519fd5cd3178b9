// The adult check's question: in words, with a four-digit answer, and spread
// so that no answer is much likelier than another (what the check's odds rest on).

#include "shell/adult_question.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace kc {
namespace {

TEST(AdultQuestion, IsWrittenInWordsAndAnsweredInFourDigits) {
  struct Case {
    int tens, second;
    const char* text;
    const char* answer;
  };
  const Case cases[] = {
      {247, 56, "Grown-ups: what is two thousand four hundred and seventy plus fifty-six?", "2526"},
      {100, 11, "Grown-ups: what is one thousand plus eleven?", "1011"},
      {899, 99, "Grown-ups: what is eight thousand nine hundred and ninety plus ninety-nine?",
       "9089"},
      {301, 35, "Grown-ups: what is three thousand and ten plus thirty-five?", "3045"},
      {530, 17, "Grown-ups: what is five thousand three hundred plus seventeen?", "5317"},
  };
  for (const Case& c : cases) {
    AdultQuestion q = adultQuestion(c.tens, c.second);
    EXPECT_EQ(q.text, c.text);
    EXPECT_EQ(q.answer, c.answer);
  }
  // The board's lines: the thousands beside "what is", no line wider than the
  // old three-digit ones ("seven hundred and seventy").
  EXPECT_EQ(adultQuestion(247, 56).lines,
            (std::vector<std::string>{"Grown-ups:", "what is two thousand",
                                      "four hundred and seventy", "plus fifty-six?"}));
  EXPECT_EQ(
      adultQuestion(700, 99).lines,
      (std::vector<std::string>{"Grown-ups:", "what is", "seven thousand", "plus ninety-nine?"}));
  for (int tens = kFewestTens; tens <= kMostTens; ++tens)
    for (std::size_t i = 1; i < 4; ++i)
      EXPECT_LE(adultQuestion(tens, 77).lines[i].size(), 25u) << adultQuestion(tens, 77).text;
}

// What the check's odds against a learned tapping pattern rest on.
TEST(AdultQuestion, NoAnswerComesFromMoreThanNineOfTheQuestions) {
  std::map<std::string, int> answers;
  int questions = 0;
  for (int tens = kFewestTens; tens <= kMostTens; ++tens)
    for (int second = kSmallestSecond; second <= kLargestSecond; ++second) {
      AdultQuestion q = adultQuestion(tens, second);
      ASSERT_EQ(q.answer.size(), 4u) << q.text;
      ASSERT_EQ(q.text.find_first_of("0123456789"), std::string::npos) << q.text;
      ++answers[q.answer];
      ++questions;
    }
  int most = 0;
  for (auto& [answer, n] : answers) most = std::max(most, n);
  EXPECT_EQ(most, 9);
  EXPECT_EQ(questions, 800 * 89);
}

}  // namespace
}  // namespace kc

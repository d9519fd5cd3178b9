// The adult check's question: in words, with a three-digit answer, and spread
// so that no answer is much likelier than another (what the check's odds rest on).

#include "shell/adult_question.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace kc {
namespace {

TEST(AdultQuestion, IsWrittenInWordsAndAnsweredInThreeDigits) {
  struct Case {
    int tens, second;
    const char* text;
    const char* answer;
  };
  const Case cases[] = {
      {47, 56, "Grown-ups: what is four hundred and seventy plus fifty-six?", "526"},
      {10, 11, "Grown-ups: what is one hundred plus eleven?", "111"},
      {89, 99, "Grown-ups: what is eight hundred and ninety plus ninety-nine?", "989"},
      {21, 40, "Grown-ups: what is two hundred and ten plus forty?", "250"},
      {30, 17, "Grown-ups: what is three hundred plus seventeen?", "317"},
  };
  for (const Case& c : cases) {
    AdultQuestion q = adultQuestion(c.tens, c.second);
    EXPECT_EQ(q.text, c.text);
    EXPECT_EQ(q.answer, c.answer);
  }
}

TEST(AdultQuestion, NoAnswerComesFromMoreThanNineOfTheQuestions) {
  std::map<std::string, int> answers;
  for (int tens = 10; tens < 90; ++tens)
    for (int second = 11; second < 100; ++second) {
      AdultQuestion q = adultQuestion(tens, second);
      ASSERT_EQ(q.answer.size(), 3u) << q.text;
      ASSERT_EQ(q.text.find_first_of("0123456789"), std::string::npos) << q.text;
      ++answers[q.answer];
    }
  int most = 0;
  for (auto& [answer, n] : answers) most = std::max(most, n);
  EXPECT_EQ(most, 9);
}

}  // namespace
}  // namespace kc

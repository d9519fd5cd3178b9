#pragma once
// The adult check: every link out of the game waits behind a question that a
// grown-up answers in seconds and a small child cannot pass by chance. One
// instance lives for the whole run, on its own canvas above everything else;
// it installs itself as the platform's link gate.
//
// While the check is up, a dark layer (the panel's "Shade") covers the screen
// beneath its keys, so nothing of the game can be pressed, and Back cancels
// it. The game's time goes on meanwhile: its clocks (timed routines, a run's
// time limit, a screenshot moment) are game time, and a frozen clock would
// keep such a run waiting for ever; nothing the child does reaches the game
// anyway, so there is nothing to freeze.
//
// A wrong answer says so ("Not quite!" and a sound), clears, and asks a new
// question; only three wrong answers in a row make the check rest, and the
// resting board counts the seconds down, then asks again by itself. Cancel
// and Back end an opening without counting against anyone.
//
// The odds. An answer is over at the first key that makes it wrong: a digit
// that does not continue the answer, a fifth digit, OK before the answer is
// complete. So one answer is right only when the first five of the twelve
// keys pressed are exactly the answer's four digits and then OK; taps beside
// the keys do nothing.
//  - Random tapping: each press is one of twelve keys of the same size, so an
//    answer is right with a chance of (1/12)^5 = 1 in 248,832, and an opening
//    (three answers at most before the rest) passes with one of 1 in 82,944.
//  - A tapping pattern the child has learned (blind to the question, which is
//    in words): the answer is 10t + s with t from 100 to 899 and s from 11 to
//    99, drawn afresh from the game's random source for each question; no
//    answer comes from more than 9 of those 71,200 questions, so no fixed
//    pattern is right with a chance above 1 in 7,911.
//  - After three wrong answers in a row the check rests: 10 s, doubled at
//    each further three up to 5 minutes, cleared by a pass. So any first
//    minute holds at most nine answers (three at 0, 10 and 30 s; the next at
//    70 s), and an hour at most 51.
//  Random tapping for 60 s thus passes with a chance of at most 9/248,832,
//  1 in 27,648 (an hour of it: 1 in 4,879); a learned pattern at most 1 in
//  879 in the first minute. A grown-up reads one line, types four digits and
//  OK: a few seconds, and a slip costs only a new question.

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"
#include "shell/adult_question.h"
#include "shell/persistent_instance.h"

namespace kc {

class SoundPlayer;
class TextLabel;

class AdultCheck : public Component, public PersistentInstance<AdultCheck> {
 public:
  // Set in content.
  SceneObject* panel = nullptr;           // shade, board, question and keys; shown while asking
  std::vector<TextLabel*> questionLines;  // the question, a line each
  SceneObject* entry = nullptr;           // the digit keys, OK and what is typed
  TextLabel* typed = nullptr;             // the digits typed so far
  SoundPlayer* notQuiteSound = nullptr;   // heard at a wrong answer

  static void describe(TypeBuilder<AdultCheck>& t);

  // The keys.
  void Key(const std::string& digit);
  void Ok();
  void Cancel();

  void onCreated() override;
  void onStarted() override;
  void onFrame() override;
  void onDestroyed() override;

  // Whether the check of `engine`'s run is up (the exit panel leaves Back to it).
  static bool covers(Engine& engine);
  bool showing() const;
  // The question being asked (empty while resting or put away).
  const AdultQuestion& question() const { return question_; }

  static constexpr int kAnswersBeforeRest = 3;  // wrong ones, in a row
  static constexpr double kFirstRest = 10.0;    // seconds
  static constexpr double kLongestRest = 300.0;

 private:
  void ask(const std::string& url, std::function<void()> letThrough);
  void newQuestion(bool afterAWrongOne);
  void wrong();
  void showRest();
  void write(const std::vector<std::string>& lines);
  void showTyped();
  void close(bool passed);

  AdultQuestion question_;
  std::string typed_;
  std::function<void()> letThrough_;
  bool asking_ = false;
  double restUntil_ = 0;  // real time
  double nextRest_ = kFirstRest;
  int wrongInARow_ = 0;  // across openings, until a pass or a rest
  int restSecondsShown_ = -1;
};

}  // namespace kc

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
// The odds. The check closes at the first key that makes the entry wrong: a
// digit that does not continue the answer, a fourth digit, OK before the answer
// is complete, the cancel key (or Back). So one opening passes only when the
// first four of the twelve keys pressed are exactly the answer's three digits
// and then OK; taps beside the keys do nothing.
//  - Random tapping: each press is one of twelve keys of the same size, so an
//    opening passes with a chance of (1/12)^4 = 1 in 20,736.
//  - A tapping pattern the child has learned (blind to the question, which is
//    in words): the answer is 10t + s with t from 10 to 89 and s from 11 to 99,
//    drawn afresh from the game's random source at each opening; no answer
//    comes from more than 9 of those 7,120 questions, so no fixed pattern
//    passes an opening with a chance above 9/7,120, 1 in 791.
//  - After a check that was not passed, the next one rests: 10 s, doubled at
//    each further failure up to 5 minutes, cleared by a pass. While it rests a
//    link shows only "try again in a little while" with the cancel key. So
//    any first minute holds at most three openings (at 0, 10 and 30 s; the
//    next comes at 70 s), and an hour at most 16.
//  Random tapping for 60 s thus passes with a chance of at most 3/20,736,
//  1 in 6,900 (an hour of it: 16/20,736, 1 in 1,300); a learned pattern at
//  most 1 in 264 in the first minute. A grown-up reads one line and types
//  three digits and OK: a few seconds.

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"
#include "shell/adult_question.h"
#include "shell/persistent_instance.h"

namespace kc {

class TextLabel;

class AdultCheck : public Component, public PersistentInstance<AdultCheck> {
 public:
  // Set in content.
  SceneObject* panel = nullptr;           // shade, board, question and keys; shown while asking
  std::vector<TextLabel*> questionLines;  // the question, a line each
  SceneObject* entry = nullptr;           // the digit keys, OK and what is typed
  TextLabel* typed = nullptr;             // the digits typed so far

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

  static constexpr double kFirstRest = 10.0;  // seconds
  static constexpr double kLongestRest = 300.0;

 private:
  void ask(const std::string& url, std::function<void()> letThrough);
  void write(const std::vector<std::string>& lines);
  void showTyped();
  void close(bool passed);

  AdultQuestion question_;
  std::string typed_;
  std::function<void()> letThrough_;
  bool asking_ = false;
  double restUntil_ = 0;  // real time
  double nextRest_ = kFirstRest;
};

}  // namespace kc

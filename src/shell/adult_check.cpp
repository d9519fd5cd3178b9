#include "shell/adult_check.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/advertising.h"
#include "platform/app/app_services.h"
#include "platform/app/log.h"
#include "platform/audio/sound_player.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/render/text_label.h"
#include "platform/scene/required_ref.h"

namespace kc {

void AdultCheck::describe(TypeBuilder<AdultCheck>& t) {
  t.field("panel", &AdultCheck::panel)
      .field("questionLines", &AdultCheck::questionLines)
      .field("entry", &AdultCheck::entry)
      .field("typed", &AdultCheck::typed)
      .field("notQuiteSound", &AdultCheck::notQuiteSound)
      .op("Key", &AdultCheck::Key)
      .op("Ok", &AdultCheck::Ok)
      .op("Cancel", &AdultCheck::Cancel);
}

void AdultCheck::onCreated() {
  if (!claimInstance(*this)) return;
  if (panel) panel->setActive(false);
  // The gate holds a weak reference, so if it is called once the check is gone, the link is
  // dropped.
  Weak<AdultCheck> self(this);
  engine().app().setLinkGate([self](const std::string& url, std::function<void()> letThrough) {
    if (AdultCheck* check = self.get()) check->ask(url, std::move(letThrough));
  });
}

void AdultCheck::onStarted() {
  if (retired()) removeCopy(*this);
}

void AdultCheck::onDestroyed() {
  // Without a gate no link leaves at all, which is what a game without its
  // check should do.
  if (!retired() && Instance() == this) {
    engine().app().setLinkGate(nullptr);
    engine().ads().setCoveredByDialog(false);
  }
}

bool AdultCheck::covers(Engine& engine) {
  AdultCheck* check = Instance();
  // The instance is shared by the whole process, so a check belonging to another engine does not
  // count.
  return check && &check->engine() == &engine && check->showing();
}

bool AdultCheck::showing() const { return panel && panel->activeSelf(); }

void AdultCheck::onFrame() {
  if (retired() || !showing()) return;
  Input& in = engine().input();
  if (in.backWentDown()) {
    in.consumeBack();  // it is the check's, not the exit panel's
    Cancel();
    return;
  }
  if (!asking_) {
    if (engine().realTime() >= restUntil_)
      newQuestion(false);  // the rest is over: the board asks by itself
    else
      showRest();
  }
}

void AdultCheck::ask(const std::string& url, std::function<void()> letThrough) {
  if (!required(panel, *this, "panel")) return;
  if (showing()) {
    engine().log().info("adult check: already up; " + url + " not opened");
    return;
  }
  panel->setActive(true);
  letThrough_ = std::move(letThrough);
  // Nothing of the advertisements takes a press, nor shows, above the check.
  engine().ads().setCoveredByDialog(true);
  if (engine().realTime() < restUntil_) {
    asking_ = false;
    showRest();
    engine().app().trace("adult check", "resting");
    return;
  }
  newQuestion(false);
}

void AdultCheck::newQuestion(bool afterAWrongOne) {
  asking_ = true;
  question_ = randomAdultQuestion(engine().app());
  typed_.clear();
  if (entry) entry->setActive(true);
  std::vector<std::string> lines = question_.lines;
  if (afterAWrongOne && !lines.empty()) lines[0] = "Not quite!";
  write(lines);
  showTyped();
  engine().app().trace("adult check", question_.text);
}

void AdultCheck::wrong() {
  AppServices& app = engine().app();
  app.trace("adult check", "not quite");
  if (notQuiteSound) notQuiteSound->play();
  if (++wrongInARow_ < kAnswersBeforeRest) {
    newQuestion(true);
    return;
  }
  wrongInARow_ = 0;
  restUntil_ = engine().realTime() + nextRest_;
  nextRest_ = std::min(nextRest_ * 2, kLongestRest);
  asking_ = false;
  restSecondsShown_ = -1;
  showRest();
  app.trace("adult check", "resting");
}

void AdultCheck::showRest() {
  // No keys: nothing to pass, only the way back, and the seconds to wait.
  question_ = {};
  typed_.clear();
  if (entry) entry->setActive(false);
  const int seconds =
      std::max(1, static_cast<int>(std::ceil(restUntil_ - engine().realTime() - 1e-9)));
  if (seconds == restSecondsShown_) return;
  restSecondsShown_ = seconds;
  write({"Grown-ups:", "please try again",
         "in " + std::to_string(seconds) + (seconds == 1 ? " second." : " seconds.")});
}

void AdultCheck::write(const std::vector<std::string>& lines) {
  // A board with fewer labels than lines puts the rest on its last one.
  for (std::size_t i = 0; i < questionLines.size(); ++i) {
    if (!questionLines[i]) continue;
    std::string text = i < lines.size() ? lines[i] : std::string();
    // With two labels and three lines, the second label shows lines two and three joined by a
    // space. Labels beyond the lines are blanked, which removes text from an earlier board.
    if (i + 1 == questionLines.size())
      for (std::size_t j = i + 1; j < lines.size(); ++j) text += " " + lines[j];
    questionLines[i]->text = text;
  }
}

void AdultCheck::showTyped() {
  if (!typed) return;
  std::string shown;
  // A three-digit answer with 4 typed reads "4 _ _".
  for (std::size_t i = 0; i < question_.answer.size(); ++i) {
    if (i) shown += ' ';
    shown += i < typed_.size() ? typed_[i] : '_';
  }
  typed->text = shown;
}

void AdultCheck::Key(const std::string& digit) {
  if (!asking_ || !showing()) return;
  if (digit.size() != 1 || digit[0] < '0' || digit[0] > '9') {
    engine().log().warning("adult check: key \"" + digit + "\" is not a digit");
    return;
  }
  typed_ += digit;
  // The first key that cannot lead to the answer makes the answer wrong.
  if (question_.answer.compare(0, typed_.size(), typed_) != 0) {
    wrong();
    return;
  }
  showTyped();
}

void AdultCheck::Ok() {
  if (!asking_ || !showing()) return;
  if (typed_ == question_.answer)
    close(true);
  else
    wrong();
}

void AdultCheck::Cancel() {
  if (!showing()) return;
  close(false);  // no failure: the grown-up (or the child) only went back
}

void AdultCheck::close(bool passed) {
  asking_ = false;
  panel->setActive(false);
  engine().ads().setCoveredByDialog(false);
  question_ = {};
  typed_.clear();
  restSecondsShown_ = -1;
  std::function<void()> letThrough = std::move(letThrough_);
  letThrough_ = nullptr;
  AppServices& app = engine().app();
  if (passed) {
    nextRest_ = kFirstRest;
    wrongInARow_ = 0;
    app.trace("adult check", "passed");
    if (letThrough) letThrough();
    return;
  }
  app.trace("adult check", "closed");
}

}  // namespace kc

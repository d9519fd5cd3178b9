/*
 * Holds a link's continuation until a question is answered. The gate set in onCreated calls ask,
 * which either shows the resting board or stores the continuation and puts a question; Key and Ok
 * compare the entry with the answer, and every way out of an open check runs through close. The
 * active panel means the check is up, while `asking_` tells a live question from the resting
 * board, so keys do nothing on the latter.
 */
#include "shell/adult_check.h"

#include <algorithm>

#include "platform/app/app_services.h"
#include "platform/app/log.h"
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
  if (!retired() && Instance() == this) engine().app().setLinkGate(nullptr);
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
  }
}

void AdultCheck::ask(const std::string& url, std::function<void()> letThrough) {
  if (!required(panel, *this, "panel")) return;
  if (showing()) {
    engine().log().info("adult check: already up; " + url + " not opened");
    return;
  }
  AppServices& app = engine().app();
  panel->setActive(true);
  // Measured in real time, so game time has no effect on the rest. On this path `letThrough` is
  // not stored, and the link has to be asked for again.
  if (engine().realTime() < restUntil_) {
    // No keys: nothing to pass, only the way back.
    asking_ = false;
    question_ = {};
    if (entry) entry->setActive(false);
    write({"Grown-ups:", "please try again", "in a little while."});
    app.trace("adult check", "resting");
    return;
  }
  asking_ = true;
  question_ = randomAdultQuestion(app);
  letThrough_ = std::move(letThrough);
  typed_.clear();
  if (entry) entry->setActive(true);
  write(question_.lines);
  showTyped();
  app.trace("adult check", question_.text);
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
  // The first key that cannot lead to the answer ends the check.
  if (question_.answer.compare(0, typed_.size(), typed_) != 0) {
    close(false);
    return;
  }
  showTyped();
}

void AdultCheck::Ok() {
  if (!asking_ || !showing()) return;
  // An incomplete entry is unequal to the answer, so it counts as a failure.
  close(typed_ == question_.answer);
}

void AdultCheck::Cancel() {
  if (!showing()) return;
  // Closing the resting board costs nothing more: it offered nothing to pass.
  close(false);
}

void AdultCheck::close(bool passed) {
  bool wasAsking = asking_;
  asking_ = false;
  panel->setActive(false);
  question_ = {};
  typed_.clear();
  // Moved out, and the state cleared, before the call below, so a continuation that leads back
  // into the check finds it closed. A moved-from function has an unspecified value, hence the
  // explicit nullptr.
  std::function<void()> letThrough = std::move(letThrough_);
  letThrough_ = nullptr;
  AppServices& app = engine().app();
  if (passed) {
    nextRest_ = kFirstRest;
    app.trace("adult check", "passed");
    if (letThrough) letThrough();
    return;
  }
  // Only a failed question starts a rest; closing the resting board neither restarts nor lengthens
  // it. Successive failures rest 10, 20, 40, 80, 160 and then 300 seconds, where doubling to 320
  // meets the cap.
  if (wasAsking) {
    restUntil_ = engine().realTime() + nextRest_;
    nextRest_ = std::min(nextRest_ * 2, kLongestRest);
  }
  app.trace("adult check", "closed");
}

}  // namespace kc

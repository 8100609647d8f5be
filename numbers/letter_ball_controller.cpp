/*
 * Runs the ball game for letters: the saved level picks a target letter, and each ball is tagged
 * correct or wrong and given a letter to match. prepare must come first, since otherLetter, label
 * and SetNumber index the alphabets it fills with the target it sets. completeLevel moves the
 * saved level on, and Next reads the stored value.
 */
#include "numbers/letter_ball_controller.h"

#include "numbers/letter_balloon_controller.h"
#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"
#include "shell/keys.h"
#include "shell/scene_names.h"

namespace kt {

namespace {
constexpr int kLetters = 26;
constexpr float kLetterSize = 1.0f;  // one letter reads bigger than a sum

void showLetter(Text3D* t, char c) {
  if (!t) return;
  t->text = std::string(1, c);
  t->characterSize = kLetterSize;
}
}  // namespace

const char* AlphaBallGameController::levelKey() const { return keys::kAlphaBallLevelNo; }

void AlphaBallGameController::prepare() {
  instance = this;
  alphabetsCapital.clear();
  alphabetsSmall.clear();
  for (int k = 0; k < kLetters; ++k) {
    alphabetsCapital += static_cast<char>('A' + k);
    alphabetsSmall += static_cast<char>('a' + k);
  }
  targetNumber = letterIndex(engine().prefs().getInt(keys::kAlphaBallLevelNo));
  // Shown, not spoken: this game's prompt is the letter on the card.
  if (Text* t = targetNumTxt.get()) t->text = std::string(1, alphabetsCapital[static_cast<std::size_t>(targetNumber)]);
}

char AlphaBallGameController::otherLetter(bool capital) {
  Random& r = engine().random();
  // Rolled again until it differs from the target: with target 2 a roll of 2 is dropped, and 5
  // gives F or f. The target's other case therefore never turns up as a wrong letter.
  int other = r.range(0, kLetters);
  while (other == targetNumber) other = r.range(0, kLetters);
  return (capital ? alphabetsCapital : alphabetsSmall)[static_cast<std::size_t>(other)];
}

void AlphaBallGameController::label(GameObject& b, int k) {
  char shown;
  if (k == 0) {
    b.tag = "correctBalloon";
    shown = alphabetsCapital[static_cast<std::size_t>(targetNumber)];
  } else if (k == 1) {
    b.tag = "wrongBalloon";
    shown = otherLetter(true);
  } else {
    // SetNumber works on ball and ballText, not on b, so ball must already be the one being
    // labelled.
    SetNumber();
    return;
  }
  showLetter(ballText.get(), shown);
}

void AlphaBallGameController::SetNumber() {
  GameObject* b = ball.get();
  if (!b) return;
  Random& r = engine().random();
  char shown;
  // About half of these balls are correct, and the case is drawn separately, so it gives no hint.
  if (r.value() <= 0.5f) {
    b->tag = "correctBalloon";
    bool small = r.range(0, 2) == 1;
    shown = (small ? alphabetsSmall : alphabetsCapital)[static_cast<std::size_t>(targetNumber)];
  } else {
    b->tag = "wrongBalloon";
    bool small = r.range(0, 2) == 1;
    shown = otherLetter(!small);
  }
  showLetter(ballText.get(), shown);
}

int AlphaBallGameController::completeLevel() {
  auto& prefs = engine().prefs();
  int a = letterIndex(prefs.getInt(keys::kAlphaBallLevelNo)) + 1;
  bool wrapped = a >= kLetters;
  // From index 4 this stores 5 and pays coinsByLvlCmp; from 25 it wraps to 0 and pays
  // coinsByGameCmp.
  prefs.setInt(keys::kAlphaBallLevelNo, wrapped ? 0 : a);
  return wrapped ? coinsByGameCmp : coinsByLvlCmp;
}

void AlphaBallGameController::Next() {
  // A stored 0 passes this test too, so the wrap after Z also asks for an ad.
  bool ad = engine().prefs().getInt(keys::kAlphaBallLevelNo) % 3 == 0;
  if (GameObject* p = levelUppart.get()) scene().remove(*p);
  leaveTo(scenes::kCountingGamePlay3, ad);
}

void AlphaBallGameController::describeScreen(Fields& f) {
  BallFamilyScreen::describeScreen(f);
  using T = AlphaBallGameController;
  f.field("alphabetsCapital", &T::alphabetsCapital)
      .field("alphabetsSmall", &T::alphabetsSmall)
      .field("coinsByGameCmp", &T::coinsByGameCmp)
      .field("targetNumber", &T::targetNumber)
      .field("instance", instance)
      .op("SetNumber", &T::SetNumber)
      .op("Next", &T::Next);
}

}  // namespace kt

/*
 * Turns the saved level into a target number, fills the expression lists for it and lets balloons
 * go on a timer. Each balloon gets a randomly drawn kind of expression, which decides both its tag
 * and the list its text comes from, so the two agree. The collector later judges by that tag.
 */
#include "numbers/counting_game_controller.h"

#include "numbers/counting_balloons.h"
#include "numbers/counting_sound_controller.h"
#include "numbers/counting_ui_controller.h"
#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"
#include "shell/keys.h"

namespace kt {

void CountingGameController::start() {
  applySoundSwitch(engine());
  // Emptied first, so that no expression for an earlier target stays in the lists.
  lists.clear();
  int level = engine().prefs().getInt(keys::kLevel);
  targetNumber = targetFromLevel(level);
  // The usual target is the level plus 2, so level 3 asks for 5; a target that differs from this
  // is logged.
  if (targetNumber != level + 2)
    engine().log().info("CountingGameController: level " + std::to_string(level) + " read as target " +
                        std::to_string(targetNumber));
  engine().speak("Find balloons having result of " + std::to_string(targetNumber));
  // The three fills read targetNumber, so it must be set before them.
  MultipleNumbers();
  AdditionNumbers();
  SubtractionNumbers();
  if (Text* t = targetNumTxt.get()) t->text = std::to_string(targetNumber);
  // Balloons come 0.5 s, 2.5 s, 4.5 s and so on after this call. The lists must be full by then.
  invokeRepeating("GenerateBalloons", kFirstBalloon, kBalloonEvery);
}

// After the level is complete the timer goes on, but its calls do nothing.
void CountingGameController::GenerateBalloons() {
  if (CountingUIController::isLevelComplete || balloon_Prefab.empty()) return;
  Random& r = engine().random();
  GameObject& b = spawnBalloon(scene(), r, {balloon_Prefab, ballonSprites, balloonsParent.get()}, lastRandmNum, spawned_);
  balloon = &b;
  balloonTxt = answerText(b);
  auto kind = static_cast<ExpressionKind>(r.range(0, 6));
  b.tag = isCorrect(kind) ? "correctBalloon" : "wrongBalloon";
  // The drawn list must have at least one entry, since the index runs from 0 to its size less one.
  int entry = r.range(0, static_cast<int>(lists.size(kind)));
  if (Text3D* txt = balloonTxt.get()) txt->text = lists.text(kind, static_cast<std::size_t>(entry));
}

void CountingGameController::describe(Fields& f) {
  using T = CountingGameController;
  describeLists(f, lists);
  f.field("balloon_Prefab", &T::balloon_Prefab)
      .field("ballonSprites", &T::ballonSprites)
      .field("balloonsParent", &T::balloonsParent)
      .field("targetNumTxt", &T::targetNumTxt)
      .field("balloonTxt", &T::balloonTxt)
      .field("balloon", &T::balloon)
      .field("lastRandmNum", &T::lastRandmNum)
      .field("targetNumber", &T::targetNumber)
      .speech()
      .op("GenerateBalloons", &T::GenerateBalloons)
      .op("MultipleNumbers", &T::MultipleNumbers)
      .op("AdditionNumbers", &T::AdditionNumbers)
      .op("SubtractionNumbers", &T::SubtractionNumbers);
}

}  // namespace kt

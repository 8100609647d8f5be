/*
 * Fills a ball round with sums for one target number, which comes from the stored level. prepare
 * builds the lists for that target before the shared screen labels its balls; label fixes the
 * first two and leaves the others to SetNumber's draw. completeLevel moves the stored level on,
 * and Next reads it again to decide whether to ask for an ad.
 */
#include "numbers/number_ball_controller.h"

#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"
#include "shell/keys.h"
#include "shell/scene_names.h"

namespace kt {

const char* BallGameController::levelKey() const { return keys::kLevelNo; }

void BallGameController::prepare() {
  instance = this;
  targetNumber = targetFromLevel(engine().prefs().getInt(keys::kLevelNo));
  buildExpressionLists(lists, targetNumber);
  if (Text* t = targetNumTxt.get()) t->text = std::to_string(targetNumber);
  engine().speak("Find balls having result of " + std::to_string(targetNumber));
}

void BallGameController::label(GameObject& b, int k) {
  std::string shown;
  // With two balls or more, one is sure to be right and one wrong, so the round can be finished
  // and has something to avoid.
  if (k == 0) {
    b.tag = "correctBalloon";
    shown = lists.text(ExpressionKind::CorrectAdd, 0);
  } else if (k == 1) {
    b.tag = "wrongBalloon";
    shown = lists.text(ExpressionKind::WrongAdd, 0);
  } else {
    // SetNumber works on ball and ballText, which GenerateBalls points at this ball before it
    // calls label.
    SetNumber();
    return;
  }
  if (Text3D* t = ballText.get()) t->text = shown;
}

void BallGameController::SetNumber() {
  GameObject* b = ball.get();
  if (!b) return;
  Random& r = engine().random();
  // The first draw picks a half of kByDraw: 0 to 2 are right sums, 3 to 5 wrong ones. Reordering
  // the table would upset the even odds, though not the tags, which come from the kind itself.
  int k = r.value() <= 0.5f ? r.range(0, 3) : r.range(3, 6);
  static constexpr ExpressionKind kByDraw[] = {ExpressionKind::CorrectMul, ExpressionKind::CorrectAdd,
                                               ExpressionKind::CorrectSub, ExpressionKind::WrongAdd,
                                               ExpressionKind::WrongMul,   ExpressionKind::WrongSub};
  ExpressionKind kind = kByDraw[k];
  b->tag = isCorrect(kind) ? "correctBalloon" : "wrongBalloon";
  int entry = r.range(0, static_cast<int>(lists.size(kind)));
  if (Text3D* t = ballText.get()) t->text = lists.text(kind, static_cast<std::size_t>(entry));
}

int BallGameController::completeLevel() {
  auto& prefs = engine().prefs();
  // The reward is worked out from the new level, not the one just played.
  int n = prefs.getInt(keys::kLevelNo) + 1;
  prefs.setInt(keys::kLevelNo, n);
  return levelReward(n, coinsByLvlCmp);
}

void BallGameController::Next() {
  // The level has already been raised: finishing with 5 stored leaves 6, and 6 % 3 == 0 asks for
  // an ad.
  bool ad = engine().prefs().getInt(keys::kLevelNo) % 3 == 0;
  if (GameObject* p = levelUppart.get()) scene().remove(*p);
  leaveTo(scenes::kCountingGamePlay1, ad);
}

void BallGameController::describeScreen(Fields& f) {
  BallFamilyScreen::describeScreen(f);
  using T = BallGameController;
  describeLists(f, lists);
  f.field("targetNumber", &T::targetNumber)
      .field("instance", instance)
      .op("MultipleNumbers", [this] { kt::MultipleNumbers(lists, targetNumber); })
      .op("AdditionNumbers", [this] { kt::AdditionNumbers(lists, targetNumber); })
      .op("SubtractionNumbers", [this] { kt::SubtractionNumbers(lists, targetNumber); })
      .op("SetNumber", &T::SetNumber)
      .op("Next", &T::Next);
}

}  // namespace kt

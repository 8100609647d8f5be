/*
 * Carries a round of either ball game from its opening to the level panel, asking the derived
 * class for the target, labels and reward. opened calls prepare and then queues GenerateBalls,
 * which places and labels the balls and sets the slider's maximum to the number of right ones. A
 * right tap goes through AddSliderValue to a delayed ChangeSliderValue; the step that fills the
 * slider queues LevelCompleted, and LevelUp follows with the panel. completed_ ends the counting
 * for the round.
 */
#include "numbers/number_ball_screen.h"

#include <algorithm>

#include "numbers/counting_balloons.h"
#include "numbers/counting_sound_controller.h"
#include "numbers/number_ball.h"
#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"
#include "shell/scene_names.h"

namespace kt {

namespace {
// Level-up confetti falls from the top of the screen.
constexpr Vec2 kConfettiFrom{0.5f, 0.05f};
}  // namespace

void BallFamilyScreen::opened() {
  applySoundSwitch(engine());
  if (GameObject* s = starsImg.get()) s->setActive(false);
  applySound();
  if (GameObject* p = levelCmpPanel.get()) p->setActive(false);
  completed_ = false;
  // This has to come before the balls are made, as their labels depend on the target set here.
  prepare();
  invoke("GenerateBalls", kFirstBalls);
}

void BallFamilyScreen::GenerateBalls() {
  if (!ball_prefab || noOfItems.empty()) return;
  Random& r = engine().random();
  int len = static_cast<int>(noOfItems.size());
  // A stored level of 0 takes entry 0 and later levels draw from the rest. With {4, 5, 6, 7, 8}
  // that is 4 balls at first and 5 to 8 afterwards.
  int pick = engine().prefs().getInt(levelKey()) == 0 || len < 2 ? 0 : r.range(1, len);
  // More balls than spots would pile up on one another.
  int count = std::clamp(noOfItems[static_cast<std::size_t>(pick)], 1, std::max(1, static_cast<int>(positions.size())));
  totalItems = count;
  GameObject& parent = scene().create("Balls");
  for (int k = 0; k < count; ++k) {
    GameObject& b = scene().spawn(*ball_prefab, &parent);
    if (auto* bl = b.get<Ball>()) bl->check = checkValue();
    if (static_cast<std::size_t>(k) < positions.size())
      if (GameObject* spot = positions[static_cast<std::size_t>(k)].get()) b.transform().setPosition(spot->transform().position());
    if (!ballSprites.empty()) paintAnswer(b, ballSprites[static_cast<std::size_t>(k) % ballSprites.size()]);
    b.name = "Ball" + std::to_string(k);  // a script names the ball it taps
    // Both handles are set before label runs, since a game's label may write through them instead
    // of its argument.
    ball = &b;
    ballText = answerText(b);
    label(b, k);
  }
  correctBalls.clear();
  // Counted from the tags once the balls are labelled, because a random draw may decide how many
  // are right.
  for (GameObject* o : scene().findWithTag("correctBalloon")) correctBalls.emplace_back(o);
  correctBallCount = static_cast<int>(correctBalls.size());
  if (Slider* s = slider.get()) {
    s->maxValue = static_cast<float>(correctBallCount);
    s->setValue(0);
  }
}

void BallFamilyScreen::AddSliderValue() {
  CountingSoundController::isPerfectPop = true;
  // The sound flag goes up at once, while the stars and the slider step follow 2 seconds later.
  invoke("ChangeSliderValue", kStepAfter);
}

void BallFamilyScreen::ChangeSliderValue() {
  Slider* s = slider.get();
  if (!s || completed_) return;
  spawnUiEffect(scene(), stars_prefab, s->gameObject(), 1.5f);
  s->setValue(s->value + 1);
  if (s->value >= s->maxValue) invoke("LevelCompleted", kCompleteAfter);
}

// A wrong tap only raises this flag; the slider keeps its value.
void BallFamilyScreen::SubtractSliderValue() { CountingSoundController::isWrongPop = true; }

void BallFamilyScreen::LevelCompleted() {
  if (completed_) return;
  // Set before the reward, so a second queued call can't store the level or pay twice.
  completed_ = true;
  payReward(completeLevel());
  // Right balls remove themselves when tapped, so the wrong ones are what is left to clear.
  for (GameObject* o : scene().findWithTag("wrongBalloon")) scene().remove(*o);
  invoke("LevelUp", kPanelAfter);
  if (Slider* s = slider.get()) s->setValue(s->minValue);
  // The stars show for the half second until LevelUp hides them.
  if (GameObject* st = starsImg.get()) st->setActive(true);
}

void BallFamilyScreen::LevelUp() {
  levelUppart = spawnUiEffect(scene(), levelUp_partcle, gameObject(), 0, kConfettiFrom);
  showSlider(false);
  for (Handle<GameObject>* o : {&starsImg, &homeBtn, &soundBtn})
    if (GameObject* g = o->get()) g->setActive(false);
  CountingSoundController::isTutorialCmp = true;
  showPanel();
}

void BallFamilyScreen::Home() { leaveTo(scenes::kGames2D, true); }

void BallFamilyScreen::describeScreen(Fields& f) {
  CountingFamilyScreen::describeScreen(f);
  using T = BallFamilyScreen;
  f.field("positions", &T::positions)
      .field("noOfItems", &T::noOfItems)
      .field("ball_prefab", &T::ball_prefab)
      .field("stars_prefab", &T::stars_prefab)
      .field("levelUp_partcle", &T::levelUp_partcle)
      .field("ballText", &T::ballText)
      .field("correctBalls", &T::correctBalls)
      .field("correctBallCount", &T::correctBallCount)
      .field("totalItems", &T::totalItems)
      .field("ball", &T::ball)
      .field("stars", &T::stars)
      .op("GenerateBalls", &T::GenerateBalls)
      .op("AddSliderValue", &T::AddSliderValue)
      .op("SubtractSliderValue", &T::SubtractSliderValue)
      .op("ChangeSliderValue", &T::ChangeSliderValue)
      .op("LevelCompleted", &T::LevelCompleted)
      .op("LevelUp", &T::LevelUp)
      .op("Home", &T::Home);
}

}  // namespace kt

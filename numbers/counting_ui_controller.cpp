/*
 * Drives a counting level from its progress slider: right answers add a step after a delay, wrong
 * ones take a step back, and the step that fills the slider schedules the end of the level.
 * LevelCompleted then stores the raised level counter, pays the reward, clears the play elements
 * and raises the two static flags. Next and Home leave the screen, and Next relies on the counter
 * that completion has already stored.
 */
#include "numbers/counting_ui_controller.h"

#include "ads/ad_manager.h"
#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"
#include "shell/keys.h"
#include "shell/scene_names.h"

namespace kt {

namespace {
// Level-up confetti falls from the top of the screen.
constexpr Vec2 kConfettiFrom{0.5f, 0.05f};
}  // namespace

void CountingUIController::addStatics(Engine& e) {
  e.statics().add(kClassName, "isLevelComplete", isLevelComplete);
  e.statics().addRequestFlag(kClassName, "isLevelCompleteSound", isLevelCompleteSound);
}

void CountingUIController::opened() {
  instance = this;
  if (GameObject* s = starsImg.get()) s->setActive(false);
  if (GameObject* p = levelCmpPanel.get()) p->setActive(false);
  // The store counts finished levels, so a counter of 0 shows "LEVEL 1".
  if (Text* t = levelTxt.get()) t->text = "LEVEL " + std::to_string(engine().prefs().getInt(keys::kLevel) + 1);
  isLevelComplete = false;
  applySound();
}

void CountingUIController::AddSliderValue() {
  if (Slider* s = slider.get(); s && s->value < s->maxValue) invoke("IncreaseSliderValue", 2);
}

void CountingUIController::IncreaseSliderValue() {
  Slider* s = slider.get();
  // A second right balloon caught while the first was on its way may find the slider full:
  // the level is completed once, by the step that filled it.
  if (!s || isLevelComplete || s->value >= s->maxValue) return;
  s->setValue(s->value + 1);
  if (s->value >= s->maxValue) invoke("LevelCompleted", 0.1f);
}

void CountingUIController::SubtractSliderValue() {
  Slider* s = slider.get();
  if (!s || s->value <= 0) return;
  spawnUiEffect(scene(), wrongStars_prefab, s->gameObject(), 1.5f);
  s->setValue(s->value - 1);
}

void CountingUIController::LevelCompleted() {
  // A second run would raise the counter and pay the reward again.
  if (isLevelComplete) return;
  auto& prefs = engine().prefs();
  int n = prefs.getInt(keys::kLevel) + 1;
  prefs.setInt(keys::kLevel, n);
  payReward(levelReward(n, coinsByLvlCmp));
  if (GameObject* h = helicopter.get()) scene().remove(*h);
  levelUppart = spawnUiEffect(scene(), levelUp_particle, gameObject(), 0, kConfettiFrom);
  removeAnswers();
  for (Handle<GameObject>* o : {&homeBtn, &soundBtn})
    if (GameObject* g = o->get()) g->setActive(false);
  showSlider(false);
  if (Text* t = levelTxt.get()) t->text.clear();
  isLevelComplete = true;
  isLevelCompleteSound = true;
  showPanel();
  // Emptying the slider reopens its own "full" check, so isLevelComplete must already be set: a
  // step still on its way is then refused by the flag.
  if (Slider* s = slider.get()) s->setValue(s->minValue);
}

void CountingUIController::Next() {
  if (GameObject* p = levelUppart.get()) scene().remove(*p);
  // The counter was raised on completion: finishing the level shown as 3 stores 3, and 3 % 3 == 0
  // passes true; after levels 1 and 2 it is false.
  leaveTo(scenes::kCountingGamePlay, engine().prefs().getInt(keys::kLevel) % 3 == 0);
}

void CountingUIController::Home() { leaveTo(scenes::kGames2D, true); }

void CountingUIController::describeScreen(Fields& f) {
  CountingFamilyScreen::describeScreen(f);
  using T = CountingUIController;
  f.field("helicopter", &T::helicopter)
      .field("wrongStars_prefab", &T::wrongStars_prefab)
      .field("levelUp_particle", &T::levelUp_particle)
      .field("levelTxt", &T::levelTxt)
      .field("instance", instance)
      .op("AddSliderValue", &T::AddSliderValue)
      .op("SubtractSliderValue", &T::SubtractSliderValue)
      .op("IncreaseSliderValue", &T::IncreaseSliderValue)
      .op("LevelCompleted", &T::LevelCompleted)
      .op("Next", &T::Next)
      .op("Home", &T::Home);
}

}  // namespace kt

/*
 * Runs one round of the balloon game for a single target letter, kept as a counter in the
 * preferences. opened reads the counter, announces the letter and starts a repeating timer that
 * spawns balloons, each tagged right or wrong as its letter is chosen. AddSliderValue queues
 * ChangeSliderValue, and the step that fills the slider queues LevelCompleted. That moves the
 * counter on, pays the coins and shows the panel, from which Next or Home leaves the screen. The
 * static isLevelComplete stops spawning and late slider steps.
 */
#include "numbers/letter_balloon_controller.h"

#include "numbers/counting_balloons.h"
#include "numbers/counting_game_controller.h"
#include "numbers/counting_sound_controller.h"
#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"
#include "shell/keys.h"
#include "shell/scene_names.h"

namespace kt {

namespace {
// Level-up confetti falls from the top of the screen.
constexpr Vec2 kConfettiFrom{0.5f, 0.05f};
}  // namespace

namespace {
constexpr int kLetters = 26;
constexpr float kFirstBalloon = 0.5f, kBalloonEvery = 2;
constexpr float kLetterSize = 0.95f;  // one letter reads bigger than a sum
}  // namespace

int letterIndex(int stored) { return stored >= 0 && stored < kLetters ? stored : 0; }

void AlphabetGameController::opened() {
  instance = this;
  if (GameObject* s = starsImg.get()) s->setActive(false);
  if (GameObject* p = levelCmpPanel.get()) p->setActive(false);
  // The flag is static and keeps its value when a screen goes away, so a true left by an earlier
  // round has to be cleared, or no balloon would spawn.
  isLevelComplete = false;
  applySound();
  // The letters are appended below, so a string that already held text would grow past 26 and
  // shift the indexes.
  alphabetsCapital.clear();
  alphabetsSmall.clear();
  for (int k = 0; k < kLetters; ++k) {
    alphabetsCapital += static_cast<char>('A' + k);
    alphabetsSmall += static_cast<char>('a' + k);
  }
  targetNumber = letterIndex(engine().prefs().getInt(keys::kAlphaLevelNum));
  std::string shown(1, alphabetsCapital[static_cast<std::size_t>(targetNumber)]);
  if (Text* t = targetNumTxt.get()) t->text = shown;
  engine().speak("Find the letter " + shown);
  invokeRepeating("GenerateBalloons", kFirstBalloon, kBalloonEvery);
}

void AlphabetGameController::GenerateBalloons() {
  if (isLevelComplete || balloon_Prefab.empty()) return;
  Random& r = engine().random();
  GameObject& b = spawnBalloon(scene(), r, {balloon_Prefab, ballonSprites, balloonsParent.get()}, lastRandmNum, spawned_);
  balloon = &b;
  balloonTxt = answerText(b);
  auto target = static_cast<std::size_t>(targetNumber);
  char letter;
  // One even draw decides right or wrong and a second picks capital or small, so each of the four
  // mixes comes up about a quarter of the time.
  if (r.range(0, 2) == 1) {
    b.tag = "wrongBalloon";
    bool capital = r.range(0, 2) == 1;
    // Drawn again until it differs from the target index. Both strings share that index, so a
    // wrong balloon can't carry the target letter in either case.
    int other = r.range(0, kLetters);
    while (other == targetNumber) other = r.range(0, kLetters);
    letter = (capital ? alphabetsCapital : alphabetsSmall)[static_cast<std::size_t>(other)];
  } else {
    b.tag = "correctBalloon";
    bool small = r.range(0, 2) == 1;
    letter = (small ? alphabetsSmall : alphabetsCapital)[target];
  }
  if (Text3D* txt = balloonTxt.get()) {
    txt->text = std::string(1, letter);
    txt->characterSize = kLetterSize;
  }
}

void AlphabetGameController::AddSliderValue() {
  // The stars and the slider step come 2 seconds after this call; a full slider queues nothing.
  if (Slider* s = slider.get(); s && s->value < s->maxValue) invoke("ChangeSliderValue", 2);
}

void AlphabetGameController::ChangeSliderValue() {
  Slider* s = slider.get();
  // Two right balloons caught close together may both find room: only the step that fills
  // the slider completes the letter, and only once.
  if (!s || isLevelComplete || s->value >= s->maxValue) return;
  spawnUiEffect(scene(), stars_prefab, s->gameObject(), 1.5f);
  s->setValue(s->value + 1);
  if (s->value >= s->maxValue) invoke("LevelCompleted", 0.1f);
}

void AlphabetGameController::SubtractSliderValue() {
  Slider* s = slider.get();
  // An empty slider loses nothing more and shows no effect.
  if (!s || s->value <= 0) return;
  spawnUiEffect(scene(), wrongStars_prefab, s->gameObject(), 1.5f);
  s->setValue(s->value - 1);
}

void AlphabetGameController::LevelCompleted() {
  if (isLevelComplete) return;
  auto& prefs = engine().prefs();
  // An out-of-range counter is read as 0 before one is added, so it moves on to 1. After Z, 25 + 1
  // = 26 wraps to 0 and pays coinsByGameCmp in place of coinsByLvlCmp.
  int a = letterIndex(prefs.getInt(keys::kAlphaLevelNum)) + 1;
  bool wrapped = a >= kLetters;
  prefs.setInt(keys::kAlphaLevelNum, wrapped ? 0 : a);
  payReward(wrapped ? coinsByGameCmp : coinsByLvlCmp);
  // The handle is kept because Next removes the confetti.
  levelUppart = spawnUiEffect(scene(), levelUp_particle, gameObject(), 0, kConfettiFrom);
  if (GameObject* h = helicopter.get()) scene().remove(*h);
  removeAnswers();
  showSlider(false);
  for (Handle<GameObject>* o : {&homeBtn, &soundBtn})
    if (GameObject* g = o->get()) g->setActive(false);
  CountingSoundController::isTutorialCmp = true;
  isLevelComplete = true;
  showPanel();
  // Emptied only after isLevelComplete is true, so a ChangeSliderValue still queued returns early
  // and can't start filling it again.
  if (Slider* s = slider.get()) s->setValue(s->minValue);
}

void AlphabetGameController::Next() {
  // LevelCompleted has already moved the counter on, so this tests the coming letter: finishing C
  // stores 3 and asks for an ad, as does the wrap from Z to 0.
  bool ad = engine().prefs().getInt(keys::kAlphaLevelNum) % 3 == 0;
  if (GameObject* p = levelUppart.get()) scene().remove(*p);
  leaveTo(scenes::kCountingGamePlay2, ad);
}

void AlphabetGameController::Home() { leaveTo(scenes::kGames2D, true); }

void AlphabetGameController::describeScreen(Fields& f) {
  CountingFamilyScreen::describeScreen(f);
  using T = AlphabetGameController;
  // GenerateBalloons, ChangeSliderValue and LevelCompleted are also the names given to invoke and
  // invokeRepeating, so a rename has to change both places. The two static members are passed
  // directly, since a static has no pointer to member.
  f.field("coinsByGameCmp", &T::coinsByGameCmp)
      .field("helicopter", &T::helicopter)
      .field("wrongStars_prefab", &T::wrongStars_prefab)
      .field("levelUp_particle", &T::levelUp_particle)
      .field("stars_prefab", &T::stars_prefab)
      .field("balloon_Prefab", &T::balloon_Prefab)
      .field("ballonSprites", &T::ballonSprites)
      .field("balloonsParent", &T::balloonsParent)
      .field("balloonTxt", &T::balloonTxt)
      .field("balloon", &T::balloon)
      .field("lastRandmNum", &T::lastRandmNum)
      .field("alphabetsCapital", &T::alphabetsCapital)
      .field("alphabetsSmall", &T::alphabetsSmall)
      .field("targetNumber", &T::targetNumber)
      .field("isLevelComplete", isLevelComplete)
      .field("instance", instance)
      .speech()
      .op("GenerateBalloons", &T::GenerateBalloons)
      .op("AddSliderValue", &T::AddSliderValue)
      .op("SubtractSliderValue", &T::SubtractSliderValue)
      .op("ChangeSliderValue", &T::ChangeSliderValue)
      .op("LevelCompleted", &T::LevelCompleted)
      .op("Next", &T::Next)
      .op("Home", &T::Home);
}

}  // namespace kt

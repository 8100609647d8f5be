/*
 * Pays out a finished word and handles the ways off the screen. SpellGameController raises
 * isLevelCmp; the next update() here earns the coins and shows the card. Next() and Home() then
 * leave through the game's leaveTo().
 */
#include "letters/spelling_ui_controller.h"

#include "letters/matching_sound_controller.h"
#include "letters/spelling_game_controller.h"
#include "letters/spelling_level_panel.h"
#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"
#include "progress/progress_service.h"
#include "shell/keys.h"
#include "shell/scene_names.h"

namespace kt {

void SpellUIController::start() {
  // Static flags outlive a scene, so a signal left from the previous round is dropped here.
  backToHome = false;
  isLevelCmp = false;
}

void SpellUIController::update() {
  if (!isLevelCmp) return;
  PreferenceStore& prefs = engine().prefs();
  int w = prefs.getInt(keys::kNumber);
  // Words 0 to 24 pay coinsPerLvl; word 25 pays coinsOnGameCmp.
  reward = w < kLastWord ? coinsPerLvl : coinsOnGameCmp;
  ProgressService(engine()).earn(reward);
  if (GameObject* panel = levelCmpPanel.get()) showLevelCard(engine(), *panel, aplauseSprites, reward);
  // Cleared so that the reward is earned once, not on each frame.
  isLevelCmp = false;
}

void SpellUIController::Next() {
  SoundController::isButtonClicked = true;
  PreferenceStore& prefs = engine().prefs();
  prefs.setInt(keys::kLevelNumber, prefs.getInt(keys::kLevelNumber) + 1);
  int next = prefs.getInt(keys::kNumber) + 1;
  // Stored before leaving, because the reloaded scene reads it. After 25 it wraps to 0, while the
  // interstitial test below uses the unwrapped 26.
  prefs.setInt(keys::kNumber, next < kWords ? next : 0);
  ScreenExit exit{.scene = scenes::kSpelling,
                  .interstitial = next % kInterstitialEvery == 0 ? Interstitial::Always : Interstitial::Never,
                  .click = [] {}};
  if (SpellGameController* g = game.get()) g->leaveTo(std::move(exit));
}

void SpellUIController::Home() {
  backToHome = true;
  SoundController::isButtonClicked = true;
  ScreenExit exit{.scene = scenes::kGames2D, .interstitial = Interstitial::Always, .click = [] {}};
  if (SpellGameController* g = game.get()) g->leaveTo(std::move(exit));
}

void SpellUIController::describe(Fields& f) {
  using T = SpellUIController;
  f.field("coinsPerLvl", &T::coinsPerLvl)
      .field("coinsOnGameCmp", &T::coinsOnGameCmp)
      .field("reward", &T::reward)
      .op("Next", &T::Next)
      .op("Home", &T::Home);
}

}  // namespace kt

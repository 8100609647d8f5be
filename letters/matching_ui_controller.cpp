/*
 * Shows the stored level, pays for a finished one and leads to the next screen. GameController
 * calls LevelCompleted(), which raises the stored level before the reward and card are worked out;
 * Next() later reads that raised number.
 */
#include "letters/matching_ui_controller.h"

#include "letters/matching_game_controller.h"
#include "letters/matching_sound_controller.h"
#include "letters/spelling_level_panel.h"
#include "platform/core/engine.h"
#include "platform/core/ui.h"
#include "platform/prefs/preference_store.h"
#include "progress/progress_service.h"
#include "shell/keys.h"
#include "shell/scene_names.h"

namespace kt {

void UIController::showLevel() {
  if (GameObject* t = levelText.get())
    if (auto* text = t->get<Text>()) text->text = "LEVEL " + std::to_string(engine().prefs().getInt(keys::kLevel));
}

void UIController::LevelCompleted() {
  PreferenceStore& prefs = engine().prefs();
  int n = prefs.getInt(keys::kLevel) + 1;
  prefs.setInt(keys::kLevel, n);
  // n is the new level: 4 pays 40 at 10 coins a level, 10 pays 100, and 11 or more stays at 100.
  reward = n > kHighLevel ? kHighLevelReward : n * coinsPerLvl;
  ProgressService(engine()).earn(reward);
  if (GameObject* panel = levelCmpPanel.get()) showLevelCard(engine(), *panel, aplauseSprites, reward);
  if (!levelEndParticles.empty()) {
    const Template& p = *levelEndParticles[static_cast<std::size_t>(
        engine().random().range(0, static_cast<int>(levelEndParticles.size())))];
    endPrticles = &scene().spawn(p, p.position, p.rotation);
  }
}

void UIController::Next() {
  if (GameObject* p = endPrticles.get()) scene().remove(*p);
  SoundController::isButtonClicked = true;
  // The level is already raised here, so an ad comes when it reads 3, 6, 9 and so on.
  bool ad = engine().prefs().getInt(keys::kLevel) % kInterstitialEvery == 0;
  // Leads back to the same scene, where opened() deals a level from the new number.
  ScreenExit exit{.scene = scenes::kPictureMatching, .interstitial = ad ? Interstitial::Always : Interstitial::Never,
                  .click = [] {}};
  if (GameController* g = game.get()) g->leaveTo(std::move(exit));
}

void UIController::Home() {
  SoundController::isButtonClicked = true;
  ScreenExit exit{.scene = scenes::kGames2D, .interstitial = Interstitial::Always, .click = [] {}};
  if (GameController* g = game.get()) g->leaveTo(std::move(exit));
}

void UIController::describe(Fields& f) {
  using T = UIController;
  f.field("coinsPerLvl", &T::coinsPerLvl).field("reward", &T::reward).op("Next", &T::Next).op("Home", &T::Home);
}

}  // namespace kt

/*
 * Runs the alphabet menu: opening it fills in the coins and sets the locks from the saved unlock
 * level, and pressing a letter either sounds the lock or stores the choice and leaves for the
 * introduction. The choice travels in the kItemNumber preference and in two static level numbers.
 */
#include "letters/alpha_main_menu.h"

#include "letters/choose_game_play.h"
#include "letters/trace_alphabet.h"
#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"
#include "progress/progress_service.h"
#include "shell/keys.h"
#include "shell/scene_names.h"

namespace kt::letters {

AlphaMainMenu::AlphaMainMenu()
    : Screen({.click = ClickSound::OwnSource, .overlay = &loadingImg, .clickSource = &audioSrc}) {}

void AlphaMainMenu::opened() {
  auto& prefs = engine().prefs();
  if (coinsTxt) coinsTxt->text = std::to_string(ProgressService(engine()).balance());
  prefs.setInt(keys::kAlphabetType, 0);
  unlockLevelNum = prefs.getInt(keys::kUnlockLevels);
  // unlockLevelNum is the index of the last open letter, counted from 0. With 2, the locks of A, B
  // and C are hidden and those from D on are shown.
  for (std::size_t i = 0; i < lockIcons.size(); ++i)
    if (GameObject* lock = lockIcons[i].get()) lock->setActive(static_cast<int>(i) > unlockLevelNum);
  invoke("SpeakWords", 0.5f);
}

void AlphaMainMenu::SpeakWords() { engine().speak("Choose a letter"); }

void AlphaMainMenu::OpenLevel1(int itemNumber) {
  if (leaving()) return;
  // Turns a picture position into a letter index: 6 / 3 = 2, the letter C.
  int k = itemNumber / 3;
  ChooseUIController::levelNumber = k;
  GameManager1::levelNum = k;
  if (unlockLevelNum < k) {
    if (audioSrc) audioSrc->playOneShot(lockSound);
    return;
  }
  // Must be saved before leaving, because the introduction reads it in its start.
  engine().prefs().setInt(keys::kItemNumber, itemNumber);
  leave({.scene = scenes::kAlphaGamePlay});
}

void AlphaMainMenu::Back() {
  if (leaving()) return;
  leave({.scene = scenes::kGames2D});
}

void AlphaMainMenu::describeScreen(Fields& f) {
  using A = AlphaMainMenu;
  f.field("levelButtons", &A::levelButtons)
      .field("lockIcons", &A::lockIcons)
      .field("lockSound", &A::lockSound)
      .field("coinsTxt", &A::coinsTxt)
      .field("unlockLevelNum", &A::unlockLevelNum)
      .field("audioSrc", &A::audioSrc)
      .field("loadingImg", &A::loadingImg)
      .op("OpenLevel1", &A::OpenLevel1)
      .op("Back", &A::Back)
      .op("SpeakWords", &A::SpeakWords);
}

}  // namespace kt::letters

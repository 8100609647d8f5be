/*
 * Connects the letter lesson to the engine: each scene name is paired with the function that
 * builds that scene, and class-wide values are published under a class name and a member name.
 */
#include "letters/alpha_lesson_scenes.h"

#include "letters/alpha_game_play.h"
#include "letters/alpha_main_menu.h"
#include "letters/area.h"
#include "letters/choose_game_play.h"
#include "letters/trace_alphabet.h"
#include "platform/core/engine.h"
#include "shell/scene_names.h"

namespace kt::letters {

void registerLessonScenes(Engine& e) {
  e.registerScene(scenes::kAlphaMainMenu, buildAlphaMainMenu);
  e.registerScene(scenes::kAlphaGamePlay, buildAlphaGamePlay);
  e.registerScene(scenes::kTraceAlphabet, buildTraceAlphabet);
  e.registerScene(scenes::kChooseGamePlay, buildChooseGamePlay);
  Area::registerStatics(e);
  // This level number and the one in ChooseUIController are separate variables;
  // AlphaMainMenu::OpenLevel1 sets both to the same value.
  e.statics().add("GameManager1", "levelNum", GameManager1::levelNum);
  e.statics().add("ChooseUIController", "levelNumber", ChooseUIController::levelNumber);
  e.statics().add("ChooseUIController", "alphabet", ChooseUIController::alphabet);
}

}  // namespace kt::letters

/*
 * Makes the two word games known to the engine: their scene builders under the names used to load
 * them, and their shared static values under a class name and a member name. It has to run before
 * either scene is loaded by name.
 */
#include "letters/spelling_scenes.h"

#include "letters/matching_game_controller.h"
#include "letters/matching_scene.h"
#include "letters/matching_sound_controller.h"
#include "letters/matching_sprite.h"
#include "letters/spelling_alphabet.h"
#include "letters/spelling_game_controller.h"
#include "letters/spelling_scene.h"
#include "letters/spelling_ui_controller.h"
#include "shell/scene_names.h"

namespace kt {

void registerWordScenes(Engine& e) {
  e.registerScene(scenes::kSpelling, buildSpellingScene);
  e.registerScene(scenes::kPictureMatching, buildMatchingScene);
  e.statics().add("SpellGameController", "spellcount", SpellGameController::spellcount);
  e.statics().add("SpellGameController", "isMatchCount", SpellGameController::isMatchCount);
  e.statics().add("SpellUIController", "isLevelCmp", SpellUIController::isLevelCmp);
  e.statics().add("Alphabet", "isMouseDown", Alphabet::isMouseDown);
  e.statics().add("Alphabet", "isPerfect", Alphabet::isPerfect);
  e.statics().add("GameController", "isLevelCmplete", GameController::isLevelCmplete);
  // The qualifier is needed because kt has a Sprite of its own, the picture type that
  // showLevelCard takes.
  e.statics().add("Sprite", "isMouseDown", matching::Sprite::isMouseDown);
  e.statics().add("SoundController", "isSpriteAtPlace", SoundController::isSpriteAtPlace);
  e.statics().add("SoundController", "isSpriteWrongPlaced", SoundController::isSpriteWrongPlaced);
}

}  // namespace kt

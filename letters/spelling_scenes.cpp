/*
 * Registers the builders of the two word scenes under their scene names, then publishes class-wide
 * values of the games under a class name and a member name. Counters and text go in through add(),
 * the boolean signals through addRequestFlag(). The text keys are separate from the C++
 * identifiers, so renaming a member does not rename its key.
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
  StaticFields& st = e.statics();
  st.add("SpellGameController", "spellcount", SpellGameController::spellcount);
  st.add("SpellGameController", "isMatchCount", SpellGameController::isMatchCount);
  st.add("Alphabet", "alphabetName", Alphabet::alphabetName);
  // isLevelCmp, backToHome and isPerfect are one-shot signals: the update() that acts on one also
  // clears it.
  st.addRequestFlag("SpellUIController", "isLevelCmp", SpellUIController::isLevelCmp);
  st.addRequestFlag("SpellUIController", "backToHome", SpellUIController::backToHome);
  st.addRequestFlag("Alphabet", "isMouseDown", Alphabet::isMouseDown);
  st.addRequestFlag("Alphabet", "isPerfect", Alphabet::isPerfect);
  // This is the class-wide lock of GameController, not the per-tile Alphabet::isLocked, which
  // describe() exposes.
  st.addRequestFlag("GameController", "isLocked", GameController::isLocked);
  st.addRequestFlag("GameController", "isLevelCmplete", GameController::isLevelCmplete);
  // Published without its namespace; the platform's own Sprite is a different type.
  st.addRequestFlag("Sprite", "isMouseDown", matching::Sprite::isMouseDown);
  st.addRequestFlag("Sprite", "isMouseDrag", matching::Sprite::isMouseDrag);
  st.addRequestFlag("Sprite", "isMouseUp", matching::Sprite::isMouseUp);
  st.addRequestFlag("SoundController", "isButtonClicked", SoundController::isButtonClicked);
  st.addRequestFlag("SoundController", "isSpriteAtPlace", SoundController::isSpriteAtPlace);
  st.addRequestFlag("SoundController", "isSpriteWrongPlaced", SoundController::isSpriteWrongPlaced);
  st.addRequestFlag("SoundController", "isTutorialCmp", SoundController::isTutorialCmp);
}

}  // namespace kt

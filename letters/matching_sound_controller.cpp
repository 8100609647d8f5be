/*
 * Turns static flags into sounds by polling them in each update(), so the code that raises one
 * needs no link to the player. Requests are lowered once served, while the level-complete and
 * pick-up flags are states owned elsewhere and are compared with the last frame.
 */
#include "letters/matching_sound_controller.h"

#include "letters/matching_game_controller.h"
#include "letters/matching_sprite.h"
#include "letters/spelling_alphabet.h"
#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"
#include "shell/keys.h"

namespace kt {

namespace {
enum Clip : std::size_t { kClick = 0, kRight = 1, kWrong = 2, kComplete = 3, kPickUp = 5 };
}

void SoundController::start() {
  showMusic();
  audioSrc = get<AudioSource>();
}

// A clip beyond the end of the list, or a missing source, is silent.
void SoundController::play(std::size_t clip) {
  if (clip >= soundClips.size()) return;
  if (AudioSource* src = audioSrc.get()) src->playOneShot(soundClips[clip]);
}

void SoundController::stopMusic() {
  if (GameObject* bg = bgSound.get())
    if (auto* src = bg->get<AudioSource>()) src->stop();
}

// A stored value of 0 means music on.
void SoundController::showMusic() {
  if (GameObject* bg = bgSound.get()) bg->setActive(engine().prefs().getInt(keys::kMusic) == 0);
}

void SoundController::update() {
  if (isButtonClicked) {
    play(kClick);
    isButtonClicked = false;
  }
  if (isSpriteAtPlace) {
    play(kRight);
    isSpriteAtPlace = false;
  }
  if (isSpriteWrongPlaced) {
    play(kWrong);
    isSpriteWrongPlaced = false;
  }
  if (isTutorialCmp) {
    stopMusic();
    play(kComplete);
    isTutorialCmp = false;
  }
  if (GameController::isLevelCmplete && !servedCompletion_) {
    stopMusic();
    play(kComplete);
  }
  // Follows the flag down as well as up, so the next level's completion is heard again.
  servedCompletion_ = GameController::isLevelCmplete;
  // The pick-up sound once for each press: a finger held still is not a new pick-up.
  bool held = Alphabet::isMouseDown || matching::Sprite::isMouseDown;
  if (held && !pickUpHeld_) play(kPickUp);
  pickUpHeld_ = held;
  // Read every frame, so a changed music setting takes effect at once.
  showMusic();
}

void SoundController::describe(Fields& f) {
  using T = SoundController;
  f.field("soundClips", &T::soundClips).field("bgSound", &T::bgSound).field("audioSrc", &T::audioSrc);
}

}  // namespace kt

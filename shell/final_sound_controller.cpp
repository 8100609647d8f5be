/*
 * Plays effects by their fixed position in `sounds`, as one-shots on `audiosrc`, except for
 * completion, which takes over the background source. A missing sound or source is skipped
 * silently.
 */
#include "shell/final_sound_controller.h"

namespace kt {

void FinalSoundController::playOnce(std::size_t i) {
  if (i < sounds.size() && audiosrc) audiosrc->playOneShot(sounds[i]);
}

void FinalSoundController::GameCmpSound() {
  if (sounds.size() < 3 || !bgsound) return;
  bgsound->clip = sounds[2];
  bgsound->play();
}

void FinalSoundController::GameFailSound() {
  // The background stops even when there is no failure sound to play.
  if (bgsound) bgsound->stop();
  playOnce(3);
}

void FinalSoundController::describe(Fields& f) {
  using F = FinalSoundController;
  f.field("sounds", &F::sounds)
      .field("bgsound", &F::bgsound)
      .field("audiosrc", &F::audiosrc)
      .op("ButtonClickSound", &F::ButtonClickSound)
      .op("CheckPointSound", &F::CheckPointSound)
      .op("GameCmpSound", &F::GameCmpSound)
      .op("GameFailSound", &F::GameFailSound);
}

}  // namespace kt

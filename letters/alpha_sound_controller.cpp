/*
 * Plays the short clips by their index in the list as one-shots, while the drawing sound is the
 * source's own clip, looped between DrawSound and StopDrawSound.
 */
#include "letters/alpha_sound_controller.h"

namespace kt::letters {

void AlphaSoundController::playOnce(std::size_t i) {
  // An index beyond the list or a missing source gives silence, so a shorter clip list is allowed.
  if (i < clips.size() && audioSrc) audioSrc->playOneShot(clips[i]);
}

void AlphaSoundController::DrawSound() {
  if (!audioSrc) return;
  audioSrc->loop = true;
  audioSrc->play();
}

void AlphaSoundController::StopDrawSound() {
  if (!audioSrc) return;
  audioSrc->stop();
  audioSrc->loop = false;
}

void AlphaSoundController::describe(Fields& f) {
  using A = AlphaSoundController;
  f.field("clips", &A::clips)
      .field("audioSrc", &A::audioSrc)
      .field("instance", instance_)
      .op("MatchSound", &A::MatchSound)
      .op("WrongSound", &A::WrongSound)
      .op("LevelCmpSound", &A::LevelCmpSound)
      .op("LineCompleteSound", &A::LineCompleteSound)
      .op("DrawSound", &A::DrawSound)
      .op("StopDrawSound", &A::StopDrawSound);
}

}  // namespace kt::letters

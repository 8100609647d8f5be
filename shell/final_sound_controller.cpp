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
  if (bgsound) bgsound->stop();
  playOnce(3);
}

void FinalSoundController::describe(Fields& f) {
  f.field("sounds", sounds);
  f.field("bgsound", bgsound);
  f.field("audiosrc", audiosrc);
  f.op("ButtonClickSound", [this] { ButtonClickSound(); });
  f.op("CheckPointSound", [this] { CheckPointSound(); });
  f.op("GameCmpSound", [this] { GameCmpSound(); });
  f.op("GameFailSound", [this] { GameFailSound(); });
}

}  // namespace kt

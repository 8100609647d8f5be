/*
 * Plays the jigsaw's one-shot clips by index; the event methods all go through play, which does
 * nothing for an index past the list, an unnamed clip or a missing source.
 */
#include "numbers/jigsaw/jigsaw_sound_controller.h"

#include "platform/core/game_object.h"

namespace kt {

void JigsawSoundController::start() {
  // Fetched first, because play(0) needs the source.
  audioSrc = get<AudioSource>();
  play(0);
}

void JigsawSoundController::play(std::size_t clip) {
  if (clip >= soundClips.size() || soundClips[clip].name.empty()) return;
  if (AudioSource* src = audioSrc.get()) src->playOneShot(soundClips[clip]);
}

void JigsawSoundController::LevelCmpSound() {
  play(5);
  // The background object stays off after this: nothing in this class turns it on again.
  if (GameObject* bg = bgSound.get()) bg->setActive(false);
}

void JigsawSoundController::describe(Fields& f) {
  using T = JigsawSoundController;
  f.field("soundClips", &T::soundClips)
      .field("bgSound", &T::bgSound)
      .field("audioSrc", &T::audioSrc)
      .field("instance", instance_)
      .op("SpreadingPiece", &T::SpreadingPiece)
      .op("MouseDwn", &T::MouseDwn)
      .op("PerfectPlaced", &T::PerfectPlaced)
      .op("WrongPlaced", &T::WrongPlaced)
      .op("LevelCmpSound", &T::LevelCmpSound)
      .op("PopBalloonSound", &T::PopBalloonSound);
}

}  // namespace kt

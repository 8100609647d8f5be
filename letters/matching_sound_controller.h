#pragma once
// The sound player of the spelling and picture matching scenes. Anything raises a request
// flag; the player serves and lowers each on its next frame, one clip each.
#include <vector>

#include "platform/core/components.h"

namespace kt {

class SoundController : public Behaviour {
  KT_BEHAVIOUR(SoundController)
 public:
  // 0 click, 1 right drop, 2 wrong drop, 3 level complete, 5 pick-up (4 unused here).
  std::vector<AudioClip> soundClips;
  Handle<GameObject> bgSound;
  Handle<AudioSource> audioSrc;

  static inline bool isButtonClicked = false;
  static inline bool isSpriteAtPlace = false;
  static inline bool isSpriteWrongPlaced = false;
  static inline bool isTutorialCmp = false;

  void start() override;
  void update() override;
  void describe(Fields& f) override;

 private:
  void play(std::size_t clip);
  void stopMusic();
  void showMusic();
  bool servedCompletion_ = false;
  bool pickUpHeld_ = false;
};

}  // namespace kt

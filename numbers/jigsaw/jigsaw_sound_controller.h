#pragma once
// The sound player of the jigsaw boards: one one-shot clip for each event.
#include <vector>

#include "platform/core/components.h"

namespace kt {

class JigsawSoundController : public Behaviour {
  KT_BEHAVIOUR(JigsawSoundController)
 public:
  // 0 start, 1 scatter, 2 press, 3 placed, 4 back, 5 complete, 6 balloon.
  std::vector<AudioClip> soundClips;
  Handle<GameObject> bgSound;
  Handle<AudioSource> audioSrc;

  static JigsawSoundController* instance() { return instance_.get(); }
  void awake() override { instance_ = this; }
  void start() override;
  void SpreadingPiece() { play(1); }
  void MouseDwn() { play(2); }
  void PerfectPlaced() { play(3); }
  void WrongPlaced() { play(4); }
  void LevelCmpSound();
  void PopBalloonSound() { play(6); }
  void describe(Fields& f) override;

 private:
  void play(std::size_t clip);
  static inline Handle<JigsawSoundController> instance_;
};

}  // namespace kt

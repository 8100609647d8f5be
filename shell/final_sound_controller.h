#pragma once
// The sound player of the outdoor games and the town: click, checkpoint, completion, failure.
#include <vector>

#include "platform/core/components.h"

namespace kt {

class FinalSoundController : public Behaviour {
  KT_BEHAVIOUR(FinalSoundController)
 public:
  static FinalSoundController* instance() { return instance_.get(); }

  std::vector<AudioClip> sounds;  // 0 click, 1 checkpoint, 2 complete, 3 failed
  Handle<AudioSource> bgsound;
  Handle<AudioSource> audiosrc;

  void awake() override { instance_ = this; }
  void start() override { audiosrc = get<AudioSource>(); }
  void ButtonClickSound() { playOnce(0); }
  void CheckPointSound() { playOnce(1); }
  void GameCmpSound();
  void GameFailSound();
  void describe(Fields& f) override;

 private:
  void playOnce(std::size_t i);
  static inline Handle<FinalSoundController> instance_;
};

}  // namespace kt

#pragma once
// The sound player of the letter screens: match, wrong, level complete and stroke complete
// over whatever plays, and the looping drawing sound.
#include <vector>

#include "platform/core/components.h"

namespace kt::letters {

class AlphaSoundController : public Behaviour {
  KT_BEHAVIOUR(AlphaSoundController)
 public:
  static AlphaSoundController* instance() { return instance_.get(); }

  std::vector<AudioClip> clips;  // 0 match, 1 wrong, 2 level complete, 3 stroke complete
  Handle<AudioSource> audioSrc;

  void awake() override { instance_ = this; }
  void start() override { audioSrc = get<AudioSource>(); }
  void MatchSound() { playOnce(0); }
  void WrongSound() { playOnce(1); }
  void LevelCmpSound() { playOnce(2); }
  void LineCompleteSound() { playOnce(3); }
  void DrawSound();
  void StopDrawSound();
  void describe(Fields& f) override;

 private:
  void playOnce(std::size_t i);
  static inline Handle<AlphaSoundController> instance_;
};

}  // namespace kt::letters

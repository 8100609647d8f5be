#pragma once
// An object's prepared animations (appear, scale, move, shake, fade), played by name on scaled
// game time. Each play starts from the beginning: the object is put back as it was before the
// first play, so a replayed move or shake does not drift. Fades act on the object's Image or
// Text, else its SpriteRenderer or MeshRenderer colour.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/motion/tween_player.h"

namespace kt {

class TweenAnimation : public Behaviour {
  KT_BEHAVIOUR(TweenAnimation)
 public:
  std::vector<motion::PreparedTween> animations;
  std::string animationName;  // what "Play" plays; empty: the first
  bool playOnStart = false;
  bool rewindOnPlay = true;
  std::function<void()> onComplete;

  // False (with an error line) when there is no such animation or it cannot act on this object.
  bool play(const std::string& name = {});
  void stop(bool complete = false);
  bool isPlaying() const;

  void start() override;
  void update() override;
  void describe(Fields& f) override;

 private:
  motion::TweenTarget target();
  float* alpha();
  struct Rest {
    Vec3 position, scale;
    Quat rotation;
    float alpha = 1;
  };
  std::optional<Rest> rest_;
  motion::TweenPlayer player_;
  motion::TweenId current_ = 0;
};

}  // namespace kt

#pragma once
// What the letter's animators show: the tracing hand moving along the current stroke, the
// finished letter's jump, number markers that breathe while selected and the backdrop's cheer.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"

namespace kt {
class Animator;
}

namespace kt::letters {

class Shape;

// The centre line of a stroke in its own object's units, in writing order.
class StrokeGuide : public Behaviour {
  KT_BEHAVIOUR(StrokeGuide)
 public:
  std::vector<Vec2> points;
  // The point at a share 0..1 of the way along the line.
  Vec2 at(float share) const;
  // How far a point (in the same units) is from the line; 0 without a line.
  float distance(Vec2 p) const;
};

// On a shape's object, driven by its animator: the trigger named after the shape starts its
// demonstration, a stroke's hand parameter moves the hand along that stroke until its bool is
// switched off, and "Completed" makes the figure jump.
class TracingAnimation : public Behaviour {
  KT_BEHAVIOUR(TracingAnimation)
 public:
  Handle<GameObject> hand;
  float handSeconds = 1.6f, handPause = 0.5f;
  int playingStroke() const { return playing_; }
  void update() override;

 private:
  void stopHand();
  bool isCurrentFigure(const Shape& shape) const;
  int playing_ = -1;
  std::string playingParam_;
  float t_ = 0, jump_ = -1;
};

// On a number marker: a gentle pulse while its animator's "Select" is on.
class MarkerPulse : public Behaviour {
  KT_BEHAVIOUR(MarkerPulse)
 public:
  void update() override;

 private:
  float t_ = 0;
};

// On the backdrop: "Running" raised turns the cheer on until its bool is switched off.
class BackdropMotion : public Behaviour {
  KT_BEHAVIOUR(BackdropMotion)
 public:
  void update() override;
};

}  // namespace kt::letters

#pragma once
// Idle life of the balloon and ball screens: clouds drifting by, balloons bobbing on their
// strings, the target swelling now and then.
#include "platform/core/behaviour.h"

namespace kt {

// Moves along x and comes round again from the other side.
class Drift : public Behaviour {
  KT_BEHAVIOUR(Drift)
 public:
  float speed = 0.2f;
  float wrapX = 13;
  void update() override;
};

// A user-interface element bobbing up and down around where it was placed.
class Bob : public Behaviour {
  KT_BEHAVIOUR(Bob)
 public:
  float amplitude = 6;
  float period = 2.4f;
  float phase = 0;
  void start() override;
  void update() override;

 private:
  float restY_ = 0;
};

// Replays the object's prepared tween every few seconds.
class Pulse : public Behaviour {
  KT_BEHAVIOUR(Pulse)
 public:
  float every = 4;
  void update() override;

 private:
  float next_ = 0;
};

}  // namespace kt

namespace kt {

// A world object hovering up and down (the helicopter).
class Hover : public Behaviour {
  KT_BEHAVIOUR(Hover)
 public:
  float amplitude = 0.15f;
  float period = 1.8f;
  void start() override;
  void update() override;

 private:
  float restY_ = 0;
};

}  // namespace kt

#pragma once
// Small builders for the video centre's hall: rounded primitives in the screens' palette,
// solid ones the walking figure bumps into, and a gentle hover for things that float.
#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/renderables.h"

namespace kt::props {

struct PropSetup {
  std::string name{};
  PrimitiveKind kind = PrimitiveKind::RoundedBox;
  Color color{};
  Vec3 at{};
  Vec3 size{1, 1, 1};
  Vec3 euler{};
  bool solid = false;   // a box collider of the same size (unrotated boxes only)
  bool shadow = false;
};

GameObject& prop(Scene& s, GameObject* parent, const PropSetup& setup);
// A sign on a post: a board with a picture on its front and a word under it, facing -Z.
GameObject& sign(Scene& s, GameObject* parent, const std::string& name, Vec3 at, const std::string& picture,
                 const std::string& word, Color board);

// Floats up and down (balloons, the screen's picture).
class Hover : public Behaviour {
  KT_BEHAVIOUR(Hover)
 public:
  float height = 0.15f;
  float period = 3;
  float phase = 0;
  float spin = 0;  // degrees per second about the vertical

  void start() override { home_ = transform().localPosition; }
  void update() override {
    t_ += engine().restClock().deltaTime();
    transform().localPosition = home_ + Vec3{0, height * std::sin(2 * kPi * (t_ / period + phase)), 0};
    if (spin != 0) transform().localRotation = Quat::axisAngle({0, 1, 0}, spin * t_);
  }

 private:
  Vec3 home_{};
  float t_ = 0;
};

}  // namespace kt::props

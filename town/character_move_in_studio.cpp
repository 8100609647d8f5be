/*
 * Steps the walker towards its mark each frame and, once there, keeps reporting the arrival to the
 * hall.
 */
#include "town/character_move_in_studio.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "town/video_centre_controller.h"

namespace kt {

void CharacterMoveInStudio::update() {
  anim = get<Animator>();
  GameObject* mark = childPos.get();
  if (!mark) return;
  Transform& t = transform();
  float step = speed * engine().time().deltaTime;
  Vec3 to = mark->transform().position() - t.position();
  float d = to.length();
  // Landing on the mark when the step would reach it prevents overshooting and a division by zero.
  t.setPosition(d <= step || d < 1e-6f ? mark->transform().position() : t.position() + to * (step / d));
  if (distance(t.position(), mark->transform().position()) < 0.001f) {
    speed = 0;
    if (Animator* a = anim.get()) a->setEnabled(false);
    if (auto* hall = VideoCentreGameController::instance()) hall->ShowFadeImage();
  }
  // Turn towards the mark by at most speed × frame time radians, about the vertical.
  Vec3 flat{to.x, 0, to.z};
  // The direction was taken before the move, so the arriving frame would still turn, but later
  // frames stop here.
  if (flat.length() < 1e-4f || step <= 0) return;
  Vec3 fwd = t.forward();
  float have = std::atan2(fwd.x, fwd.z), want = std::atan2(flat.x, flat.z);
  // Takes the shorter way round: from 170 to -170 degrees gives +20, not -340.
  float delta = std::remainder(want - have, 2 * kPi);
  float turn = std::clamp(delta, -step, step);
  t.setRotation(Quat::axisAngle({0, 1, 0}, (have + turn) * kRadToDeg));
}

void CharacterMoveInStudio::describe(Fields& f) {
  f.field("speed", speed).field("childPos", childPos).field("anim", anim);
}

}  // namespace kt

#include "platform/world/follow_camera_rig.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/motion/motion_math.h"

namespace kt {

namespace {
constexpr float kSettledMetres = 1e-5f;
constexpr float kSettledTurn = 1e-6f;  // in any part of the rotation (about 2e-6 radians)
}  // namespace

void FollowCameraRig::snap() {
  GameObject* t = target.get();
  if (!t) return;
  camera_.settings() = settings;
  camera_.snapTo(t->transform().position(), motion::yawOf(t->transform().forward()));
  place();
}

void FollowCameraRig::lateUpdate() {
  GameObject* t = target.get();
  if (!t) return;
  // Copied on every call, so edits to the public settings take effect on the next frame.
  camera_.settings() = settings;
  camera_.update(t->transform().position(), motion::yawOf(t->transform().forward()), engine().time().deltaTime);
  place();
}

void FollowCameraRig::place() {
  // Following a target at rest, the smoothing settles in the last bits of a float: moves that
  // small are no reason to draw the picture again.
  Transform& t = transform();
  Vec3 p = camera_.position();
  Quat q = camera_.rotation();
  Quat r = t.rotation();
  float turned = std::max({std::fabs(q.x - r.x), std::fabs(q.y - r.y), std::fabs(q.z - r.z), std::fabs(q.w - r.w)});
  if (distance(p, t.position()) > kSettledMetres || turned > kSettledTurn) {
    t.setPosition(p);
    t.setRotation(q);
  }
}

void FollowCameraRig::describe(Fields& f) {
  f.field("target", target);
  f.field("distance", settings.distance);
  f.field("height", settings.height);
  f.field("followYaw", settings.followYaw);
  f.op("Snap", [this] { snap(); });
}

}  // namespace kt

/*
 * Makes its object follow a target: the target's position and ground heading feed a camera model,
 * and the model's position and rotation are copied onto this object's transform. With no target,
 * snap and lateUpdate leave the transform as it was.
 */
#include "platform/world/follow_camera_rig.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/motion/motion_math.h"

namespace kt {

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
  transform().setPosition(camera_.position());
  transform().setRotation(camera_.rotation());
}

void FollowCameraRig::describe(Fields& f) {
  f.field("target", target);
  f.field("distance", settings.distance);
  f.field("height", settings.height);
  f.field("followYaw", settings.followYaw);
  f.op("Snap", [this] { snap(); });
}

}  // namespace kt

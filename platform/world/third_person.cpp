/*
 * Drives a physics character from joystick or keys and shows the result on the object. Each fixed
 * step turns input into a walk velocity and a heading for the body; each update copies the body's
 * feet and the walker's yaw back to the transform and the Animator. The body lives from onEnable
 * to onDisable, so the stepping methods return early without it.
 */
#include "platform/world/third_person.h"

#include "platform/core/components.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/motion/motion_math.h"
#include "platform/world/follow_camera_rig.h"
#include "platform/world/physics3d.h"
#include "platform/world/touch_joystick.h"

namespace kt {

namespace {
constexpr float kSettledMetres = 1e-5f;
}  // namespace

// Body and walker both start from the yaw the object already faces. Radius and height are read
// only here, so a later change waits for the next enable.
void ThirdPersonCharacter::onEnable() {
  Physics3D& physics = Physics3D::of(scene());
  float yaw = motion::yawOf(transform().forward());
  phys::CharacterDesc d;
  d.feet = transform().position();
  d.yawDegrees = yaw;
  d.radius = radius;
  d.height = height;
  body_ = std::make_unique<phys::Character>(physics.world(), d);
  physics.link(gameObject(), body_->body());
  walker_ = motion::Walker(walk, yaw);
}

void ThirdPersonCharacter::onDisable() { body_.reset(); }

void ThirdPersonCharacter::showControls(bool on) {
  if (GameObject* c = onScreenControls.get()) c->setActive(on);
}

// Transform and body must move together: with the transform alone, the next update would pull the
// object back to the body's feet.
void ThirdPersonCharacter::teleport(Vec3 feet) {
  transform().setPosition(feet);
  if (body_) body_->teleport(feet);
  walker_.stop();
}

void ThirdPersonCharacter::fixedUpdate() {
  if (!body_) return;
  Vec2 move{};
  if (TouchJoystick* j = joystick.get(); j && j->isActiveAndEnabled() && j->active()) move = j->value();
  // Keys count only while the stick gives exactly zero, so the stick wins when both are used.
  if (keyboard && move == Vec2{}) {
    Input& in = engine().input();
    // The keys' right is the view's right, which the motion helpers take as +x.
    move = {in.axisRaw("Horizontal"), in.axisRaw("Vertical")};
    float len = move.length();
    // Keeps diagonals from being faster: (1, 1) has length 1.41 and becomes about (0.71, 0.71).
    if (len > 1) move = move * (1 / len);
  }
  FollowCameraRig* rig = cameraRig.get();
  float cameraYaw = rig ? rig->yaw() : 0.f;
  // Copied every step, so edits to walk apply while the figure is moving.
  walker_.settings() = walk;
  walker_.update(move, cameraYaw, engine().time().fixedDeltaTime);
  body_->setWalkVelocity(walker_.velocity());
  body_->setYaw(walker_.yaw());
}

void ThirdPersonCharacter::update() {
  if (!body_) return;
  // A body standing still settles in the last bits of its place: that is no reason to draw.
  Vec3 feet = body_->feet();
  if (distance(feet, transform().position()) > kSettledMetres) transform().setPosition(feet);
  transform().setRotation(Quat::axisAngle({0, 1, 0}, walker_.yaw()));
  motion::WalkerAnimation a = walker_.animation();
  forward = a.speedFraction;
  isWalking = a.isWalking;
  if (auto* anim = get<Animator>()) {
    anim->setFloat("Forward", forward);
    anim->setBool("isWalking", isWalking);
  }
}

void ThirdPersonCharacter::onTriggerEnter(GameObject& other) {
  // Set before the callback, so a handler already reads the new tag; leaving the zone does not
  // clear it.
  lastZoneTag = other.tag;
  if (onZoneEnter) onZoneEnter(other.tag, other);
}

void ThirdPersonCharacter::onTriggerExit(GameObject& other) {
  if (onZoneExit) onZoneExit(other.tag, other);
}

void ThirdPersonCharacter::describe(Fields& f) {
  f.field("joystick", joystick);
  f.field("cameraRig", cameraRig);
  f.field("onScreenControls", onScreenControls);
  f.field("keyboard", keyboard);
  f.field("walkSpeed", walk.walkSpeed);
  f.field("runSpeed", walk.runSpeed);
  f.field("lastZoneTag", lastZoneTag);
  f.field("Forward", forward);
  f.field("isWalking", isWalking);
  f.op("ShowControls", [this] { showControls(true); });
  f.op("HideControls", [this] { showControls(false); });
}

}  // namespace kt

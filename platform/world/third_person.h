#pragma once
// The child's walking figure: a character body moved by the on-screen joystick or the arrow
// and WASD keys, relative to its follow camera. Walk and idle reach the object's Animator as
// "Forward" (0..1) and "isWalking". Zones it walks into reach all its behaviours.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/motion/walker.h"
#include "platform/physics/character.h"

namespace kt {

class FollowCameraRig;
class TouchJoystick;

class ThirdPersonCharacter : public Behaviour {
  KT_BEHAVIOUR(ThirdPersonCharacter)
 public:
  Handle<TouchJoystick> joystick;
  Handle<FollowCameraRig> cameraRig;
  Handle<GameObject> onScreenControls;  // shown and hidden as one object
  bool keyboard = true;                 // arrows and WASD also move the figure
  motion::WalkerSettings walk;
  float radius = 0.3f, height = 1.2f;
  std::function<void(const std::string& tag, GameObject& zone)> onZoneEnter, onZoneExit;
  std::string lastZoneTag;
  float forward = 0;  // read-back of the animation values
  bool isWalking = false;

  void showControls(bool on);
  void teleport(Vec3 feet);
  bool grounded() const { return body_ && body_->grounded(); }

  void onEnable() override;
  void onDisable() override;
  void fixedUpdate() override;
  void update() override;
  void onTriggerEnter(GameObject& other) override;
  void onTriggerExit(GameObject& other) override;
  void describe(Fields& f) override;

 private:
  std::unique_ptr<phys::Character> body_;
  motion::Walker walker_;
};

}  // namespace kt

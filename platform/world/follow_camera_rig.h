#pragma once
// Camera that trails a target object at a distance and height, swinging round behind it.
#include "platform/core/behaviour.h"
#include "platform/motion/walker.h"

namespace kt {

class FollowCameraRig : public Behaviour {
  KT_BEHAVIOUR(FollowCameraRig)
 public:
  Handle<GameObject> target;
  motion::FollowCameraSettings settings;

  float yaw() const { return camera_.yaw(); }  // heading the view looks along
  void snap();

  void start() override { snap(); }
  void lateUpdate() override;
  void describe(Fields& f) override;

 private:
  void place();
  motion::FollowCamera camera_;
};

}  // namespace kt

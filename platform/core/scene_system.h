#pragma once
#include "platform/math/math.h"

namespace kt {

class GameObject;

// Something a scene owns that takes part in the frame: a physics world, a 2D picker.
// It belongs to the scene and goes with it.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // One fixed step of `dt` scaled seconds; deliver trigger and contact callbacks from here.
  virtual void fixedStep(float /*dt*/) {}
  // The object under a screen point, for pointer presses that hit no user interface.
  virtual GameObject* pick(Vec2 /*screen*/) { return nullptr; }
  // Keeps physics bodies in step with objects moved by hand (dragging), before the fixed steps.
  virtual void syncFromObjects() {}
  // An object is about to be removed or hidden: forget what refers to it.
  virtual void objectGone(GameObject& /*obj*/) {}
};

}  // namespace kt

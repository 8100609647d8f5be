#pragma once
// A camera that stays enabled under another one drawn over the whole screen (the home-walk
// camera while the driving camera is on) but draws nothing while covered: on software GL a
// hidden full-screen pass costs as much as the one seen.
#include "platform/core/behaviour.h"

namespace kt {

class CoveredCamera : public Behaviour {
  KT_BEHAVIOUR(CoveredCamera)
 public:
  Handle<GameObject> over;  // the camera drawn on top
  bool covered = false;

  void lateUpdate() override;
  void onDisable() override;
  void describe(Fields& f) override;
};

}  // namespace kt

#pragma once
// A trail of soft dots under the finger while it swipes: the newest under the finger, older
// ones smaller and fainter, gone a moment after the finger lifts.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace kt {

class Image;

class SwipeTrail : public Behaviour {
  KT_BEHAVIOUR(SwipeTrail)
 public:
  std::vector<Handle<GameObject>> dots;  // on the canvas, newest first
  float dotSize = 46;                    // canvas units
  float fadeSeconds = 0.25f;             // after the finger lifts
  void update() override;
  void describe(Fields& f) override;

 private:
  std::vector<Vec2> trail_;  // canvas units from the top left, newest first
  float sinceLift_ = 0;
};

// Makes the trail's dots on `canvas` and the trail on it.
SwipeTrail& buildSwipeTrail(Scene& s, GameObject& canvas, int dots = 12);

}  // namespace kt

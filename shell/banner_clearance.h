#pragma once
// Keeps a screen out of the banner's way: while the ad service shows a banner at the top or
// bottom edge, the screen's canvases and full-screen cameras are laid out, whole and a little
// smaller, in the area the banner leaves free, at every screen shape. Nothing a child must
// touch or read lies under the banner.
#include <cstddef>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace kt {

class Camera;
class Canvas;

class BannerClearance : public Behaviour {
  KT_BEHAVIOUR(BannerClearance)
 public:
  void start() override { follow(); }
  // The banner may come, go or move with any frame (a load answers, another screen asks).
  void lateUpdate() override { follow(); }

  // Bands kept clear now, in units of a 720-high screen.
  float clearTop() const { return top_; }
  float clearBottom() const { return bottom_; }

 private:
  void follow();
  void apply();
  float top_ = 0, bottom_ = 0;
  bool applied_ = false;
  std::size_t objects_ = 0;  // the scene's objects when last applied
  std::vector<Handle<Camera>> cameras_;  // the cameras that showed the whole screen
};

}  // namespace kt

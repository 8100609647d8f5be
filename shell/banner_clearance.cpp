/*
 * Compares the banner's band with the one last applied, and lays the screen out again when it or
 * the scene's object count differs. Canvases get margins in their own units, cameras a smaller
 * viewport.
 */
#include "shell/banner_clearance.h"

#include "ads/ad_manager.h"
#include "platform/core/components.h"
#include "platform/core/engine.h"
#include "platform/core/ui.h"

namespace kt {

namespace {
constexpr float kReferenceHeight = 720;

bool showsWholeScreen(const Camera& c) { return c.viewport == Rect{0, 0, 1, 1}; }
}  // namespace

void BannerClearance::follow() {
  float top = 0, bottom = 0;
  if (AdManager* ads = AdManager::Instance())
    if (auto band = ads->bannerBand()) (band->top ? top : bottom) = band->height;
  // A canvas made later (a panel built on demand) gets the bands too.
  const std::size_t objects = gameObject().scene().objectCount();
  if (applied_ && top == top_ && bottom == bottom_ && objects == objects_) return;
  top_ = top;
  bottom_ = bottom;
  objects_ = objects;
  apply();
}

void BannerClearance::apply() {
  Scene& s = gameObject().scene();
  // Gathered on the first pass only: once shrunk, these cameras would no longer pass the
  // whole-screen test.
  if (!applied_)
    for (Behaviour* b : s.behaviours())
      if (auto* cam = s.belongsHere(b) ? dynamic_cast<Camera*>(b) : nullptr; cam && showsWholeScreen(*cam))
        cameras_.emplace_back(cam);
  applied_ = true;
  for (Behaviour* b : s.behaviours())
    if (auto* c = s.belongsHere(b) ? dynamic_cast<Canvas*>(b) : nullptr) {  // a canvas inside another too
      // A band of 72 on a canvas 1080 high becomes 72 * 1080 / 720 = 108.
      c->clearTop = top_ * c->referenceHeight / kReferenceHeight;
      c->clearBottom = bottom_ * c->referenceHeight / kReferenceHeight;
    }
  // With no band this is {0, 0, 1, 1}, which restores the cameras.
  const Rect free{0, top_ / kReferenceHeight, 1, 1 - (top_ + bottom_) / kReferenceHeight};
  for (auto& cam : cameras_)
    if (Camera* c = cam.get()) c->viewport = free;
}

}  // namespace kt

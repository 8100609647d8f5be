/*
 * Moves or scales one object each frame from the engine's rest clock. Bob and Sway work from the
 * position start() recorded, so they cannot wander; Drift adds to the current position instead and
 * wraps round.
 */
#include "shell/idle_motion.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/ui.h"

namespace kt {

namespace {
// The width of the rectangle the object moves in, in canvas units.
float roomWidth(const GameObject& o) {
  if (const GameObject* p = o.parent())
    if (auto* rt = p->get<RectTransform>()) return rt->canvasRect().w;
  Vec2 screen = o.get<RectTransform>()->engine().screenSize();
  // Without a parent rectangle the height counts as 720 units: 1920 x 1080 pixels gives 1280.
  return screen.y > 0 ? screen.x * 720 / screen.y : 0;
}
}  // namespace

void IdleMotion::start() {
  if (auto* rt = get<RectTransform>()) base_ = rt->anchoredPosition;
}

void IdleMotion::update() {
  float t = static_cast<float>(engine().restClock().time()) * speed + phase;
  auto* rt = get<RectTransform>();
  switch (kind) {
    case Kind::Breathe: {
      float k = 1 + amount * std::sin(t);
      transform().localScale = {k, k, 1};
      break;
    }
    case Kind::Bob:
      // The absolute value keeps a positive amount on one side of the base.
      if (rt) rt->anchoredPosition.y = base_.y - amount * std::fabs(std::sin(t));
      break;
    case Kind::Sway:
      if (rt) rt->anchoredPosition.x = base_.x + amount * std::sin(t);
      break;
    case Kind::Drift:
      if (rt) {
        rt->anchoredPosition.x += amount * engine().restClock().deltaTime();
        // Off the far edge: back in from the near one.
        float w = roomWidth(gameObject());
        // In a room of 1280, a cloud 220 wide passes 1500 and restarts at -220, out of sight.
        if (rt->anchoredPosition.x > w + rt->sizeDelta.x) rt->anchoredPosition.x = -rt->sizeDelta.x;
      }
      break;
  }
}

}  // namespace kt

#include "town/route_arrow.h"

#include "platform/core/game_object.h"
#include "platform/motion/motion_math.h"

namespace kt {

void RouteArrow::lateUpdate() {
  GameObject* c = car.get();
  if (!c) return;
  // Only over a car being driven: the look goes while the car is parked out of sight.
  for (GameObject* part : gameObject().children())
    if (part->activeSelf() != c->activeInHierarchy()) part->setActive(c->activeInHierarchy());
  Vec3 from = c->transform().position();
  GameObject* aim = nullptr;
  if (GameObject* g = group.get())
    for (GameObject* cp : g->children())
      if (cp->activeSelf()) aim = cp;
  if (!aim) aim = destination.get();
  transform().setPosition(from + Vec3{0, height, 0});
  if (!aim) return;
  Vec3 to = aim->transform().position() - from;
  transform().setRotation(Quat::axisAngle({0, 1, 0}, motion::yawOf(to)) * Quat::axisAngle({1, 0, 0}, pitchDeg));
}

}  // namespace kt

/*
 * After the frame's updates, gives its own camera an empty viewport when covered and a full one
 * otherwise.
 */
#include "town/covered_camera.h"

#include "platform/core/components.h"
#include "platform/core/game_object.h"

namespace kt {

namespace {
constexpr Rect kFull{0, 0, 1, 1}, kNone{0, 0, 0, 0};
}

void CoveredCamera::lateUpdate() {
  GameObject* top = over.get();
  auto* topCam = top ? top->get<Camera>() : nullptr;
  // A top camera with a smaller viewport leaves this one drawing.
  covered = topCam && top->activeInHierarchy() && topCam->viewport == kFull;
  if (auto* cam = get<Camera>()) cam->viewport = covered ? kNone : kFull;
}

// Otherwise the camera could stay blank.
void CoveredCamera::onDisable() {
  covered = false;
  if (auto* cam = get<Camera>()) cam->viewport = kFull;
}

void CoveredCamera::describe(Fields& f) { f.field("covered", covered); }

}  // namespace kt

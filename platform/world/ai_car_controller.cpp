/*
 * Drives a computer car by feeding its pose to a route follower and returning the control that
 * comes back. The follower is built on the first drive() call, so markers may still move until
 * then. setRoute() and restart() only drop it, and the next drive() builds a new one that starts
 * the route over.
 */
#include "platform/world/ai_car_controller.h"

#include "platform/core/game_object.h"
#include "platform/motion/motion_math.h"
#include "platform/world/car_controller.h"

namespace kt {

void AiCarController::awake() {
  if (auto* car = get<CarController>()) car->driver = CarDriver::Computer;
}

void AiCarController::setRoute(std::vector<Vec3> points) {
  points_ = std::move(points);
  explicitRoute_ = true;
  follower_.reset();
}

void AiCarController::restart() { follower_.reset(); }

motion::VehicleControl AiCarController::drive(Vec3 position, Quat rotation, float speed) {
  if (!follower_) {
    // A copy, because the move below would otherwise empty points_ and restart() could not build
    // the same route again.
    std::vector<Vec3> route = points_;
    // Once setRoute() was called, even with an empty list, the waypoints are ignored.
    if (!explicitRoute_) {
      route.clear();
      // Handles whose object is gone are skipped, so the route can be shorter than the list.
      for (auto& h : waypoints)
        if (GameObject* o = h.get()) route.push_back(o->transform().position());
    }
    follower_.emplace(std::move(route), settings);
  }
  motion::VehiclePose pose{position, motion::yawOf(rotation.rotate({0, 0, 1})), speed};
  motion::VehicleControl c = follower_->update(pose);
  lapsCompleted = follower_->lapsCompleted();
  pointsReached = static_cast<int>(follower_->pointsReached());
  finished = follower_->finished();
  return c;
}

void AiCarController::describe(Fields& f) {
  f.field("waypoints", waypoints);
  f.field("loop", settings.loop);
  f.field("cruiseSpeed", settings.cruiseSpeed);
  f.field("cornerSpeed", settings.cornerSpeed);
  f.field("reachRadius", settings.reachRadius);
  f.field("lapsCompleted", lapsCompleted);
  f.field("pointsReached", pointsReached);
  f.field("finished", finished);
  f.op("Restart", [this] { restart(); });
}

}  // namespace kt

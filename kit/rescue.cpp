/*
 * Decides each frame whether its object is due for a rescue and, if so, moves it to a restart
 * pose. Rescue measures ground speed, tilt and height and passes them to RescueWatch, which keeps
 * the timers and names a reason. rescueNow() then looks for a clear spot, places the object and
 * calls rescued() on the watch, which clears the timers and starts the grace.
 */
#include "kit/rescue.h"

#include <algorithm>
#include <cmath>

#include "kit/on_course.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/world/car_controller.h"
#include "platform/world/physics3d.h"
#include "platform/world/third_person.h"

namespace kt::kit {

namespace {
constexpr float kCarRideHeight = 0.6f;
constexpr float kZoneClearance = 2.2f;  // metres around the restart point kept free of zones: a car
constexpr float kStepBack = 2;
constexpr int kMaxStepsBack = 20;
}  // namespace

RescueReason RescueWatch::update(float speed, bool tryingToMove, Vec3 up, float y, float dt) {
  if (!(dt > 0)) return RescueReason::None;
  // Grace comes before the tests, so even a fall goes unreported until it has run out.
  if (grace_ > 0) {
    grace_ = std::max(0.f, grace_ - dt);
    return RescueReason::None;
  }
  if (y < rules_.belowY) return RescueReason::Fallen;
  // One upright frame restarts the timer: a tilt of 70 degrees gives up.y 0.34, under 0.5, and
  // adds dt, while 50 degrees gives 0.64 and sets it back to 0.
  side_ = up.normalized().y < rules_.sideCos ? side_ + dt : 0;
  if (side_ >= rules_.sideFor) return RescueReason::OnSide;
  slow_ = tryingToMove && speed < rules_.slowSpeed ? slow_ + dt : 0;
  if (slow_ >= rules_.slowFor) return RescueReason::Stuck;
  return RescueReason::None;
}

void RescueWatch::rescued() {
  slow_ = side_ = 0;
  grace_ = rules_.grace;
}

void Rescue::start() {
  // The watch takes a copy, so a change to rules after start() does not reach it.
  watch_ = RescueWatch(rules);
  last_ = transform().position();
  haveLast_ = true;
}

void Rescue::update() {
  float dt = engine().time().deltaTime;
  Vec3 pos = transform().position();
  if (!(dt > 0)) return;
  Vec3 moved = pos - last_;
  float speed = haveLast_ ? std::hypot(moved.x, moved.z) / dt : 0.f;
  // Kept current even while not watching, so the first watched frame measures one frame's travel
  // and not a jump.
  last_ = pos;
  haveLast_ = true;
  if (!watching) return;
  bool trying = true;
  if (tryingToMove)
    trying = tryingToMove();
  else if (auto* car = get<CarController>())
    trying = std::fabs(car->throttle) > 0.1f;
  RescueReason why = watch_.update(speed, trying, transform().rotation().rotate({0, 1, 0}), pos.y, dt);
  if (why != RescueReason::None) rescueNow(why);
}

bool Rescue::restartPose(Vec3& position, float& yaw) {
  if (restartAt) return restartAt(position, yaw);
  auto* on = get<OnCourse>();
  if (!on || !on->course() || on->course()->empty()) return false;
  GridSlot g = on->course()->restartPoint(on->lastCheckpoint);
  position = g.position, yaw = g.yawDeg;
  return true;
}

void Rescue::rescueNow(RescueReason why) {
  Vec3 pos;
  float yaw = 0;
  // Without a pose nothing has changed and no grace starts, so update() tries again for as long as
  // the reason lasts.
  if (!restartPose(pos, yaw)) return;
  // Back along the way until no trigger zone is near: a rescue must not count a checkpoint,
  // finish a race or end a drive.
  Physics3D& physics = Physics3D::of(scene());
  Vec3 back = Quat::axisAngle({0, 1, 0}, yaw).rotate({0, 0, -1});
  // At most 20 steps of 2 m, straight back; if none of the tested spots is clear, the one 40 m
  // back is used.
  for (int i = 0; i < kMaxStepsBack; ++i) {
    bool clear = true;
    for (GameObject* zone : physics.overlapSphere(pos + Vec3{0, 1, 0}, kZoneClearance, phys::group::Trigger))
      if (zone != &gameObject() &&
          std::find(passThroughTags.begin(), passThroughTags.end(), zone->tag) == passThroughTags.end())
        clear = false;
    if (clear) break;
    pos = pos + back * kStepBack;
  }
  Quat facing = Quat::axisAngle({0, 1, 0}, yaw);
  if (auto* car = get<CarController>()) {
    car->place(pos + Vec3{0, kCarRideHeight, 0}, facing);
  } else if (auto* walker = get<ThirdPersonCharacter>()) {
    walker->teleport(pos);
    transform().setRotation(facing);
  } else {
    transform().setPosition(pos);
    transform().setRotation(facing);
  }
  // Otherwise the move itself would read as speed: 30 m in a frame of 0.02 s is 1500 m/s.
  last_ = transform().position();
  if (auto* on = get<OnCourse>()) on->replace();
  watch_.rescued();
  ++rescues;
  lastReason = why;
  engine().log().info("rescued " + gameObject().name + " to " + std::to_string(pos.x) + " " + std::to_string(pos.z));
  if (onRescued) onRescued(why);
}

void Rescue::describe(Fields& f) {
  f.field("watching", watching);
  f.field("rescues", rescues);
  f.op("RescueNow", [this] { rescueNow(); });
}

}  // namespace kt::kit

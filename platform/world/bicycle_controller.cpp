#include "platform/world/bicycle_controller.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/motion/motion_math.h"
#include "platform/world/colliders3d.h"
#include "platform/world/physics3d.h"

namespace kt {

namespace {
constexpr float kBlockMargin = 0.7f;  // metres from the wheel's axle to its front
constexpr float kHeadOn = 0.8f;       // cosine of the angle into a wall past which the bike stops
constexpr float kTurnAlong = 120.f;   // degrees a second the bike turns to follow a wall
}  // namespace

void BikeControlHub::describe(Fields& f) {
  f.field("Vertical", Vertical);
  f.field("Horizontal", Horizontal);
  f.field("VerticalMassShift", VerticalMassShift);
  f.field("HorizontalMassShift", HorizontalMassShift);
  f.field("rearBrakeOn", rearBrakeOn);
  f.field("restartBike", restartBike);
  f.field("fullRestartBike", fullRestartBike);
  f.field("reverse", reverse);
}

void BicycleController::awake() {
  GameObject& obj = gameObject();
  if (!obj.get<Collider3D>()) {
    // The default box stands on the object's origin: its centre at 0.6 less half of 1.2 puts the
    // bottom at 0.
    auto& box = obj.add<BoxCollider>();
    box.size = {0.5f, 1.2f, 1.6f};
    box.center = {0, 0.6f, 0};
  }
  Rigidbody* rb = obj.get<Rigidbody>();
  if (!rb) rb = &obj.add<Rigidbody>();
  // Set on an existing body too, since the model moves the bike and the solver must not.
  rb->isKinematic = true;
}

void BicycleController::onEnable() {
  // Enabling again keeps the model, with its position and speed, instead of starting from the
  // transform.
  if (!bike_) bike_.emplace(settings, transform().position(), motion::yawOf(transform().forward()));
}

void BicycleController::setRestartPoint(Vec3 position, float yawDeg) {
  if (bike_) bike_->setRestartPoint(position, yawDeg);
}

void BicycleController::turnBy(float degrees) {
  if (!bike_) return;
  bike_->turnBy(degrees);
  place();
}

void BicycleController::update() {
  if (!bike_) return;
  BikeControlHub* h = hub ? hub.get() : get<BikeControlHub>();
  motion::BicycleControlHub in = h ? h->values() : motion::BicycleControlHub{};
  motion::BicycleGround ground{bike_->state().position.y, {0, 1, 0}};
  Physics3D& physics = Physics3D::of(scene());
  Vec3 at = bike_->state().position;
  if (auto hit = physics.raycast(at + Vec3{0, 1.5f, 0}, {0, -1, 0}, 6.f, phys::group::Static)) {
    ground.height = hit->point.y;
    ground.normal = hit->normal;
  }
  bike_->settings() = settings;
  bike_->update(in, engine().time().deltaTime, ground);
  // A wall, a tree or a hedge in the way: met at a slant the bike slides along it and turns
  // with it; met head on it stops short of it.
  Vec3 step = bike_->state().position - at;
  step.y = 0;
  if (float len = step.length(); len > 1e-4f) {
    Vec3 dir = step * (1 / len);
    if (auto hit = physics.raycast(at + Vec3{0, 0.5f, 0}, dir, len + kBlockMargin, phys::group::Static)) {
      Vec3 n{hit->normal.x, 0, hit->normal.z};
      float nl = n.length();
      float into = nl > 1e-3f ? -dot(dir, n * (1 / nl)) : 1.f;
      if (into > kHeadOn || nl <= 1e-3f) {
        bike_->block(at);
      } else {
        n = n * (1 / nl);
        Vec3 slide = step - n * dot(step, n);
        bike_->block(at + slide, 1 - into);
        float turn = motion::wrapDeg(motion::yawOf(slide) - bike_->state().yawDeg);
        if (bike_->state().speed < 0) turn = motion::wrapDeg(turn + 180);
        bike_->turnBy(std::clamp(turn, -kTurnAlong, kTurnAlong) * engine().time().deltaTime);
      }
    }
  }
  place();
}

void BicycleController::place() {
  const motion::BicycleState& s = bike_->state();
  speed = s.speed;
  // Heading about +Y, nose up about +X, lean towards the rider's right about +Z.
  Quat q = Quat::axisAngle({0, 1, 0}, s.yawDeg) * Quat::axisAngle({1, 0, 0}, -s.pitchDeg) *
           Quat::axisAngle({0, 0, 1}, s.leanDeg);
  transform().setPosition(s.position);
  transform().setRotation(q);
}

void BicycleController::onTriggerEnter(GameObject& other) {
  lastZoneTag = other.tag;
  if (onZoneEnter) onZoneEnter(other.tag, other);
}

void BicycleController::onTriggerExit(GameObject& other) {
  if (onZoneExit) onZoneExit(other.tag, other);
}

void BicycleController::describe(Fields& f) {
  f.field("hub", hub);
  f.field("starEffect", starEffect);
  f.field("lastZoneTag", lastZoneTag);
  f.field("speed", speed);
  f.field("maxSpeed", settings.maxSpeed);
  f.op("SetRestartPoint", [this] {
    if (bike_) bike_->setRestartPoint(bike_->state().position, bike_->state().yawDeg);
  });
  f.op("TurnRight", [this] { turnBy(90); });
}

}  // namespace kt

#include "kit/soft_walls.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/motion/motion_math.h"
#include "platform/world/car_controller.h"
#include "platform/world/physics3d.h"

namespace kt::kit {

namespace {
constexpr float kOutwardFade = 10;  // 1/s: how fast motion off the road dies away
constexpr float kTurnGain = 3;      // rad/s per radian off the way on
constexpr float kFullAfter = 1.2f;  // metres past the margin where the turn is at full strength
constexpr float kLookAheadMin = 3, kLookAheadTime = 0.5f;  // metres, and seconds of travel
}  // namespace

void SoftWalls::fixedUpdate() {
  float dt = engine().time().fixedDeltaTime;
  if (!(dt > 0) || courses.empty()) return;
  hints_.resize(vehicles.size() * courses.size(), -1);
  phys::World3D& world = Physics3D::of(scene()).world();
  for (std::size_t v = 0; v < vehicles.size(); ++v) {
    GameObject* obj = vehicles[v].get();
    auto* car = obj && obj->activeInHierarchy() ? obj->get<CarController>() : nullptr;
    phys::Vehicle* vehicle = car ? car->vehicle() : nullptr;
    if (!vehicle || vehicle->frozen()) continue;
    phys::Pose pose = vehicle->pose();
    // The road the vehicle is most inside of.
    float excess = 1e30f;
    const Course* road = nullptr;
    CourseSpot spot;
    for (std::size_t c = 0; c < courses.size(); ++c) {
      const Course* course = courses[c].get();
      if (!course || course->empty()) continue;
      int& hint = hints_[v * courses.size() + c];
      CourseSpot sp = course->locate(pose.position, hint);
      // A far jump (a teleport) loses the window: look again over the whole line.
      if (std::fabs(sp.lateral) > sp.halfWidth + 8) sp = course->locate(pose.position);
      hint = sp.sample;
      float e = std::fabs(sp.lateral) - (sp.halfWidth - margin);
      if (!course->closed() && (sp.s <= 0.01f || sp.s >= course->length() - 0.01f)) e += 1000;  // past an end
      if (e < excess) excess = e, road = course, spot = sp;
    }
    Vec3 fwd = pose.rotation.rotate({0, 0, 1});
    fwd = Vec3{fwd.x, 0, fwd.z}.normalized();
    if (road && excess <= 0) {
      // On the road: look ahead along the nose, so a bend or a fork's island turns the car
      // before it reaches the kerb.
      float reach = std::max(kLookAheadMin, std::fabs(vehicle->speed()) * kLookAheadTime);
      Vec3 q = pose.position + fwd * reach;
      float ahead = 1e30f;
      const Course* next = nullptr;
      CourseSpot at;
      for (const auto& c : courses) {
        if (!c || c->empty()) continue;
        CourseSpot sp = c->locate(q);
        float e = std::fabs(sp.lateral) - (sp.halfWidth - margin);
        if (!c->closed() && (sp.s <= 0.01f || sp.s >= c->length() - 0.01f)) e += 1000;
        if (e < ahead) ahead = e, next = c.get(), at = sp;
      }
      if (!next || ahead <= 0 || ahead > 900) continue;
      CourseFrame g = next->at(at.s);
      Vec3 way = dot(fwd, g.tangent) >= 0 ? g.tangent : -g.tangent;
      float diff = motion::deltaAngle(motion::yawOf(fwd), motion::yawOf(way)) * kDegToRad;
      float rate = std::clamp(diff * kTurnGain, -turnRate, turnRate) * std::clamp(ahead / kFullAfter, 0.2f, 1.f);
      Vec3 w = world.angularVelocity(vehicle->body());
      if (std::fabs(rate) > std::fabs(w.y) || rate * w.y < 0) world.setAngularVelocity(vehicle->body(), {w.x, rate, w.z});
      ++turns;
      continue;
    }
    if (!road || excess > 900) continue;
    CourseFrame f = road->at(spot.s);
    Vec3 out = f.right * (spot.lateral > 0 ? 1.f : -1.f);
    float strength = std::clamp(excess / kFullAfter, 0.2f, 1.f);
    Vec3 vel = world.linearVelocity(vehicle->body());
    float off = dot(vel, out);
    if (off > 0) world.setLinearVelocity(vehicle->body(), vel - out * (off * std::min(1.f, kOutwardFade * strength * dt)));
    if (dot(fwd, out) <= 0.02f) continue;  // already heading back in
    Vec3 way = dot(fwd, f.tangent) >= 0 ? f.tangent : -f.tangent;
    float diff = motion::deltaAngle(motion::yawOf(fwd), motion::yawOf(way)) * kDegToRad;
    float rate = std::clamp(diff * kTurnGain, -turnRate, turnRate) * strength;
    Vec3 w = world.angularVelocity(vehicle->body());
    if (std::fabs(rate) > std::fabs(w.y) || rate * w.y < 0) world.setAngularVelocity(vehicle->body(), {w.x, rate, w.z});
    ++turns;
  }
}

void SoftWalls::describe(Fields& f) {
  f.field("margin", margin);
  f.field("turnRate", turnRate);
  f.field("turns", turns);
}

}  // namespace kt::kit

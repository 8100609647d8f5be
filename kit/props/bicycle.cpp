/*
 * Assembles a bicycle from primitive parts, then adds the controller and a seated rider. Parts
 * that move on their own (both wheels, the steering and the crank) are groups whose origin is
 * their pivot, so turning the group is enough. They have to exist before the rider is seated,
 * because the rig is handed the grips, pedals and wheels at the end.
 */
#include "kit/props/bicycle.h"

#include <cmath>

#include "kit/props/prop_part.h"
#include "kit/props/vehicle_rider.h"
#include "platform/core/components.h"
#include "platform/world/bicycle_controller.h"

namespace kt::props {
namespace {
const Color kTyre = Color::rgb(0x3a3a4a);
const Color kSpoke = Color::rgb(0xdfe3ee);
const Color kSaddle = Color::rgb(0x4a3a5a);

// Bike geometry in metres, the root on the ground under the bottom bracket, facing +Z.
constexpr float kWheelRadius = 0.3f;
// Both axles are one wheel radius up, so the tyres touch the ground at y = 0.
constexpr Vec3 kRearAxle{0, kWheelRadius, -0.46f}, kFrontAxle{0, kWheelRadius, 0.5f};
constexpr Vec3 kBracket{0, 0.28f, 0};
constexpr float kCrankLength = 0.09f;
constexpr Vec3 kSaddleTop{0, 0.58f, -0.2f};
constexpr Vec3 kHeadTop{0, 0.7f, 0.38f};
constexpr Vec3 kBars{0, 0.78f, 0.3f};
constexpr float kGripHalfWidth = 0.22f;

// The group sits at the axle, with the parts centred on it, so it spins in place. The torus is
// tipped by 90 degrees to put its axis across the bike.
GameObject& wheel(Scene& s, GameObject& model, const char* name, Vec3 at, Color trim) {
  GameObject& w = propGroup(s, &model, name, at);
  propPart(s, w, "Tyre", PrimitiveKind::Torus, kTyre, {}, {2 * kWheelRadius, 0.09f, 2 * kWheelRadius}, {0, 0, 90});
  propPart(s, w, "Hub", PrimitiveKind::Sphere, trim, {}, {0.07f, 0.07f, 0.07f});
  // Each rod runs through the hub from rim to rim, so four rods 45 degrees apart look like eight
  // spokes. They end 3 cm inside the wheel radius, within the tyre.
  for (int i = 0; i < 4; ++i) {
    float a = static_cast<float>(i) * 45.f * kDegToRad;
    Vec3 d{0, std::cos(a) * (kWheelRadius - 0.03f), std::sin(a) * (kWheelRadius - 0.03f)};
    propRod(s, w, "Spoke", kSpoke, d * -1.f, d, 0.008f);
  }
  return w;
}

}  // namespace

Bicycle buildBicycle(Scene& s, GameObject* parent, const std::string& name, const BicycleSetup& b) {
  Bicycle out;
  GameObject& root = propGroup(s, parent, name, b.at);
  root.transform().localRotation = Quat::axisAngle({0, 1, 0}, b.yawDeg);
  out.root = &root;
  // The visible parts hang under "Model", apart from the root, which carries the pose and the
  // controller.
  GameObject& model = propGroup(s, &root, "Model");

  GameObject& rearWheel = wheel(s, model, "RearWheel", kRearAxle, b.trim);
  // Frame: the seat tube, top and down tubes to the head, the stays to the rear axle.
  const Vec3 seatLug{0, 0.52f, -0.16f};
  propRod(s, model, "SeatTube", b.frame, kBracket, kSaddleTop - Vec3{0, 0.03f, 0}, 0.025f);
  propRod(s, model, "TopTube", b.frame, seatLug, kHeadTop - Vec3{0, 0.04f, 0}, 0.025f);
  propRod(s, model, "DownTube", b.frame, kBracket, kHeadTop - Vec3{0, 0.1f, 0}, 0.028f);
  propRod(s, model, "ChainStay", b.frame, kBracket, kRearAxle, 0.018f);
  propRod(s, model, "SeatStay", b.frame, seatLug, kRearAxle, 0.018f);
  propPart(s, model, "Saddle", PrimitiveKind::Capsule, kSaddle, kSaddleTop + Vec3{0, -0.02f, 0}, {0.14f, 0.2f, 0.05f},
           {90, 0, 0});

  // The front end turns as one: fork, wheel and bars about the head tube.
  GameObject& steer = propGroup(s, &model, "Steering", kHeadTop);
  propRod(s, steer, "Fork", b.frame, {}, kFrontAxle - kHeadTop, 0.022f);
  GameObject& frontWheel = wheel(s, steer, "FrontWheel", kFrontAxle - kHeadTop, b.trim);
  propRod(s, steer, "Stem", b.frame, {}, kBars - kHeadTop, 0.02f);
  propRod(s, steer, "Bar", b.trim, kBars - kHeadTop + Vec3{-kGripHalfWidth, 0, 0},
          kBars - kHeadTop + Vec3{kGripHalfWidth, 0, 0}, 0.018f);
  // The grips are kept because the rider's hands are set on them; as children of the steering they
  // carry the hands along in a turn.
  GameObject& gripL = propPart(s, steer, "GripL", PrimitiveKind::Capsule, kTyre,
                               kBars - kHeadTop + Vec3{-kGripHalfWidth, 0, 0}, {0.04f, 0.1f, 0.04f}, {0, 0, 90});
  GameObject& gripR = propPart(s, steer, "GripR", PrimitiveKind::Capsule, kTyre,
                               kBars - kHeadTop + Vec3{kGripHalfWidth, 0, 0}, {0.04f, 0.1f, 0.04f}, {0, 0, 90});
  propPart(s, steer, "Basket", PrimitiveKind::RoundedBox, b.trim, kBars - kHeadTop + Vec3{0, -0.08f, 0.12f},
           {0.24f, 0.14f, 0.14f});

  // The crank: at angle 0 the left pedal is at the top; it turns forward with the ride.
  GameObject& crank = propGroup(s, &model, "Crank", kBracket);
  propPart(s, crank, "Chainring", PrimitiveKind::Cylinder, kSpoke, {0.05f, 0, 0}, {0.16f, 0.012f, 0.16f}, {0, 0, 90});
  GameObject* pedals[2] = {};
  for (int i = 0; i < 2; ++i) {
    // The arms point opposite ways: the left one ends at (-0.09, 0.09, 0) and the right one at
    // (0.09, -0.09, 0). Each pedal sits another 4 cm outward.
    float side = i == 0 ? -1.f : 1.f, up = i == 0 ? 1.f : -1.f;
    Vec3 end{side * 0.09f, up * kCrankLength, 0};
    propRod(s, crank, "Arm", kSpoke, {side * 0.07f, 0, 0}, end, 0.012f);
    GameObject& pedal = propGroup(s, &crank, i == 0 ? "PedalL" : "PedalR", end + Vec3{side * 0.04f, 0, 0});
    // Where the rider's foot goes.
    propPart(s, pedal, "Block", PrimitiveKind::RoundedBox, kTyre, {}, {0.07f, 0.02f, 0.05f});
    pedals[i] = &pedal;
  }

  auto& controller = root.add<BicycleController>();
  // Taken from the constants that place the drawn wheels, so the controller and the model agree;
  // the wheelbase comes to 0.5 + 0.46 = 0.96 m.
  controller.settings.wheelRadius = kWheelRadius;
  controller.settings.wheelbase = kFrontAxle.z - kRearAxle.z;
  // A given hub is shared with its owner; otherwise the root gets its own. out.hub is filled in
  // either case.
  if (b.hub) {
    controller.hub = b.hub;
    out.hub = b.hub.get();
  } else {
    out.hub = &root.add<BikeControlHub>();
  }
  out.controller = &controller;

  VehicleRider& rig = seatFigure(s, root, model, {.name = "Rider", .look = b.rider, .seat = kSaddleTop + Vec3{0, 0, 0.03f},
                                                  .row = "isRiding", .leftGrip = &gripL, .rightGrip = &gripR});
  out.rider = &rig.rider->gameObject();
  // The rig gets the same objects that were built above, so replacing a wheel, the crank or a
  // pedal means passing the new one here too.
  rig.leftPedal = *pedals[0];
  rig.rightPedal = *pedals[1];
  rig.bicycle = &controller;
  rig.crank = crank;
  rig.frontWheel = frontWheel;
  rig.rearWheel = rearWheel;
  rig.bars = steer;
  return out;
}

}  // namespace kt::props

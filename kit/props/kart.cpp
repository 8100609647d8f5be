/*
 * Builds the kart in two layers: the root, which a race moves, and under it a model group that
 * holds the shapes. The driver is seated last, because the rig that seatFigure() puts on the root
 * needs the two grips on the steering wheel. The returned struct holds bare pointers to objects
 * made in the scene.
 */
#include "kit/props/kart.h"

#include "kit/props/prop_part.h"
#include "kit/props/vehicle_rider.h"
#include "platform/core/components.h"

namespace kt::props {
namespace {
const Color kTyre = Color::rgb(0x3a3a4a);
const Color kHub = Color::rgb(0xe8e8f0);
const Color kSeat = Color::rgb(0x4a4a66);
// Where the driver sits: the seat's top, above the floor of the kart.
constexpr float kSeatTop = 0.34f, kSeatZ = -0.22f;
}  // namespace

Kart buildKart(Scene& s, GameObject* parent, const std::string& name, const KartSetup& k) {
  Kart out;
  GameObject& root = propGroup(s, parent, name);
  out.root = &root;
  GameObject& model = propGroup(s, &root, "Model");
  out.model = &model;
  GameObject& body = propPart(s, model, "Body", PrimitiveKind::RoundedBox, k.body, {0, 0.22f, 0}, {0.78f, 0.2f, 1.3f});
  body.get<MeshRenderer>()->castsBlobShadow = true;
  propPart(s, model, "Nose", PrimitiveKind::RoundedBox, k.trim, {0, 0.24f, 0.72f}, {0.9f, 0.14f, 0.2f});
  propPart(s, model, "Tail", PrimitiveKind::RoundedBox, k.trim, {0, 0.3f, -0.7f}, {0.86f, 0.16f, 0.16f});
  propPart(s, model, "Cowl", PrimitiveKind::Sphere, k.body, {0, 0.34f, 0.38f}, {0.5f, 0.2f, 0.5f});
  for (float x : {-0.46f, 0.46f})
    for (float z : {-0.46f, 0.48f}) {
      // The cylinder stands along Y, so 90 degrees about Z lays its axle across the kart. Its
      // centre is at half its 0.32 diameter, so the tyre just touches the ground at y = 0.
      GameObject& w = propPart(s, model, "Wheel", PrimitiveKind::Cylinder, kTyre, {x, 0.16f, z}, {0.32f, 0.18f, 0.32f},
                               {0, 0, 90});
      propPart(s, w, "Hub", PrimitiveKind::Cylinder, kHub, {0, 0, 0}, {0.5f, 1.05f, 0.5f});
    }
  // Half the 0.08 thickness is taken off, so the upper face lies exactly at kSeatTop: centre 0.30,
  // top 0.34.
  propPart(s, model, "Seat", PrimitiveKind::RoundedBox, kSeat, {0, kSeatTop - 0.04f, kSeatZ}, {0.42f, 0.08f, 0.36f});
  propPart(s, model, "SeatBack", PrimitiveKind::RoundedBox, kSeat, {0, kSeatTop + 0.16f, kSeatZ - 0.2f},
           {0.42f, 0.36f, 0.08f}, {-12, 0, 0});

  // The steering wheel on its column, tipped towards the driver.
  GameObject& column = propGroup(s, &model, "Column", {0, 0.48f, 0.08f});
  column.transform().setLocalEulerAngles({-35, 0, 0});
  propPart(s, column, "Shaft", PrimitiveKind::Cylinder, kTyre, {0, -0.08f, 0.05f}, {0.04f, 0.2f, 0.04f}, {-30, 0, 0});
  GameObject& wheel = propGroup(s, &column, "SteeringWheel");
  out.steeringWheel = &wheel;
  propPart(s, wheel, "Rim", PrimitiveKind::Torus, k.trim, {}, {0.26f, 0.06f, 0.26f});
  // The grips are children of the wheel, so turning it carries them round and the driver's hands,
  // which follow them each frame, go along.
  GameObject& gripL = propGroup(s, &wheel, "GripL", {-0.12f, 0, 0});
  GameObject& gripR = propGroup(s, &wheel, "GripR", {0.12f, 0, 0});

  FigureLook look = k.driver;
  look.castsShadow = false;  // the kart's shadow is the driver's too
  // The seated row puts the hips 0.18 m (of a 1.2 m figure) above the feet's root.
  VehicleRider& rig = seatFigure(s, root, model, {.name = "Driver", .look = look, .seat = {0, kSeatTop, kSeatZ},
                                                  .hipsAbove = 0.18f, .row = "isDriving", .leftGrip = &gripL,
                                                  .rightGrip = &gripR});
  out.driver = &rig.rider->gameObject();
  return out;
}

}  // namespace kt::props

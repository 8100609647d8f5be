/*
 * Poses a seated rider from its vehicle each frame: bicycle parts are turned first, then hands and
 * feet are pulled to the grips and pedals, so that holds riding on those parts are read where they
 * are now. seatFigure() makes such a rig with hands only.
 */
#include "kit/props/vehicle_rider.h"

#include <cmath>

#include "platform/core/components.h"
#include "platform/core/game_object.h"
#include "platform/world/bicycle_controller.h"

namespace kt::props {
namespace {
// The shoe's middle sits above the sole, the sole on the pedal.
constexpr float kSoleLift = 0.045f;
}  // namespace

void VehicleRider::update() {
  Animator* a = rider.get();
  if (!a) return;
  if (BicycleController* bike = bicycle.get(); bike && bike->bicycle()) {
    const motion::BicycleState& st = bike->bicycle()->state();
    float crankTurns = st.crankDeg / 360.f;
    // Whole turns carry on, so the phase never jumps back at a wrap.
    float frac = turns - std::floor(turns);
    // Steps the short way round to the new crank angle: from turns 2.9 to a crank at 18 degrees,
    // 0.05 - 0.9 = -0.85 becomes 0.15, giving 3.05. This holds while the crank moves less than
    // half a turn per frame.
    float step = crankTurns - frac;
    if (step < -0.5f) step += 1;
    if (step > 0.5f) step -= 1;
    turns += step;
    a->setFloat("crank", turns);
    if (GameObject* c = crank.get()) c->transform().localRotation = Quat::axisAngle({1, 0, 0}, st.crankDeg);
    for (GameObject* w : {frontWheel.get(), rearWheel.get()})
      if (w) w->transform().localRotation = Quat::axisAngle({1, 0, 0}, st.wheelDeg);
    if (GameObject* b = bars.get()) b->transform().localRotation = Quat::axisAngle({0, 1, 0}, st.steerDeg);
  }
  auto hold = [&](AvatarIKGoal goal, GameObject* at, float lift) {
    if (!at) {
      // With no hold the limb is left to the animation, as a kart driver's feet are.
      a->setIKPositionWeight(goal, 0);
      return;
    }
    a->setIKPosition(goal, at->transform().position() + Vec3{0, lift, 0});
    a->setIKPositionWeight(goal, 1);
  };
  hold(AvatarIKGoal::LeftHand, leftGrip.get(), 0);
  hold(AvatarIKGoal::RightHand, rightGrip.get(), 0);
  hold(AvatarIKGoal::LeftFoot, leftPedal.get(), kSoleLift);
  hold(AvatarIKGoal::RightFoot, rightPedal.get(), kSoleLift);
}

VehicleRider& seatFigure(Scene& s, GameObject& vehicle, GameObject& model, const SeatSetup& seat) {
  GameObject& figure = buildFigure(s, seat.name, seat.look, &model);
  float scale = seat.look.height / 1.2f;
  // Hip height scales with the figure: 0.18 at height 1.1 is 0.165, so a seat at 0.34 puts the
  // root at 0.175.
  figure.transform().localPosition = seat.seat - Vec3{0, seat.hipsAbove * scale, 0};
  auto* anim = figure.get<Animator>();
  anim->setBool(seat.row, true);
  auto& rig = vehicle.add<VehicleRider>();
  rig.rider = anim;
  rig.leftGrip = seat.leftGrip;
  rig.rightGrip = seat.rightGrip;
  return rig;
}

void VehicleRider::describe(Fields& f) {
  f.field("rider", rider).field("bicycle", bicycle).field("turns", turns);
}

}  // namespace kt::props

#include "platform/motion/bicycle.h"

#include <algorithm>
#include <cmath>

#include "platform/motion/motion_math.h"

namespace kt::motion {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kMaxStep = 1.f / 60.f;  // long frames are split so turns stay smooth
constexpr float kMaxFrame = 0.5f;       // a stall longer than this is not replayed

float wrap360(float d) {
  d = std::fmod(d, 360.f);
  return d < 0 ? d + 360.f : d;
}
}  // namespace

Bicycle::Bicycle(BicycleSettings settings, Vec3 start, float startYawDeg)
    : settings_(settings),
      start_(finite(start) ? start : Vec3{}),
      startYaw_(wrapDeg(startYawDeg)),
      restartPos_(start_),
      restartYaw_(startYaw_) {
  placeAt(start_, startYaw_);
}

void Bicycle::placeAt(Vec3 position, float yawDeg) {
  state_ = {};
  state_.position = position;
  state_.yawDeg = yawDeg;
}

void Bicycle::setRestartPoint(Vec3 position, float yawDeg) {
  if (!finite(position) || !std::isfinite(yawDeg)) return;
  restartPos_ = position;
  restartYaw_ = wrapDeg(yawDeg);
}

void Bicycle::restart() { placeAt(restartPos_, restartYaw_); }

void Bicycle::fullRestart() {
  restartPos_ = start_;
  restartYaw_ = startYaw_;
  placeAt(start_, startYaw_);
}

void Bicycle::turnBy(float degrees) {
  if (std::isfinite(degrees)) state_.yawDeg = wrapDeg(state_.yawDeg + degrees);
}

void Bicycle::block(Vec3 position, float keepSpeed) {
  state_.position = position;
  state_.speed *= std::clamp(keepSpeed, 0.f, 1.f);
}

void Bicycle::update(const BicycleControlHub& hub, float dtIn, const BicycleGround& ground) {
  // Restart and reverse act once per press, however long the key is held.
  bool fullPress = hub.fullRestartBike && !lastFullRestart_;
  bool restartPress = hub.restartBike && !lastRestart_;
  bool reversePress = hub.reverse && !lastReverse_;
  lastFullRestart_ = hub.fullRestartBike;
  lastRestart_ = hub.restartBike;
  lastReverse_ = hub.reverse;
  if (fullPress) fullRestart();
  else if (restartPress) restart();
  if (reversePress) state_.reverseGear = !state_.reverseGear;

  float dt = std::min(safeDt(dtIn), kMaxFrame);
  while (dt > 0) {
    float h = std::min(dt, kMaxStep);
    step(hub, h, ground);
    dt -= h;
  }
}

void Bicycle::step(const BicycleControlHub& hub, float dt, const BicycleGround& ground) {
  BicycleState& s = state_;
  const BicycleSettings& k = settings_;
  float pedal = clampUnit(hub.Vertical);
  float steerIn = clampUnit(hub.Horizontal);
  float leanFwd = clampUnit(hub.VerticalMassShift);
  float leanSide = clampUnit(hub.HorizontalMassShift);

  // Reverse gear turns forward pedalling into backing up; pedalling backwards always backs up.
  float drive = s.reverseGear ? -std::fabs(pedal) : pedal;
  float top = drive >= 0 ? k.maxSpeed * (1.f + k.massShiftSpeed * leanFwd) : k.maxReverseSpeed;
  float target = drive * top;

  float accel = 0;
  bool braking = hub.rearBrakeOn || (drive != 0 && target * s.speed < 0);
  if (braking) {
    accel = -std::copysign(std::min(k.brakeDeceleration, std::fabs(s.speed) / dt), s.speed);
  } else if (drive != 0 && std::fabs(s.speed) < std::fabs(target)) {
    accel = std::copysign(k.pedalAcceleration, target);
  } else {
    accel = -s.speed * k.rollingDrag;  // coasting, or above the pedalled speed
  }

  // Slope: gravity along the heading, with the ground limited to gentle slopes.
  Vec3 n = finite(ground.normal) && ground.normal.y > 1e-3f ? ground.normal.normalized() : Vec3{0, 1, 0};
  Vec3 fwd = forwardFromYaw(s.yawDeg);
  float grade = -dot(n, fwd) / n.y;  // rise per metre along the heading
  float maxGrade = std::tan(k.maxSlope * kDegToRad);
  grade = std::clamp(grade, -maxGrade, maxGrade);
  float slopeSin = grade / std::sqrt(1 + grade * grade);
  accel -= kGravity * slopeSin * (braking ? 0.f : 1.f);  // a held brake holds the bike on a slope

  float before = s.speed;
  s.speed += accel * dt;
  bool pushing = !braking && drive != 0 && std::fabs(before) < std::fabs(target);
  if (pushing && std::fabs(s.speed) > std::fabs(target)) s.speed = target;  // pedalling tops out
  if (braking && before * s.speed < 0) s.speed = 0;  // brakes stop, they never push backwards
  s.speed = std::clamp(s.speed, -k.maxReverseSpeed * 1.5f, k.maxSpeed * 1.5f);
  if (std::fabs(s.speed) < 1e-3f && drive == 0) s.speed = 0;

  // Steering: less lock at speed keeps turns gentle; the bars move at a limited rate.
  float speedFrac = std::clamp(std::fabs(s.speed) / std::max(0.1f, k.maxSpeed), 0.f, 1.f);
  float lock = k.maxSteerAngle + (k.highSpeedSteerAngle - k.maxSteerAngle) * speedFrac;
  s.steerDeg = approach(s.steerDeg, steerIn * lock, k.steerRate * dt);

  // Kinematic bicycle: yaw rate from speed, wheelbase and wheel angle; right turns lower yaw.
  float curvature = std::tan(s.steerDeg * kDegToRad) / std::max(0.1f, k.wheelbase);
  s.yawDeg = wrapDeg(s.yawDeg - s.speed * curvature * dt * kRadToDeg);
  fwd = forwardFromYaw(s.yawDeg);
  float horizontal = s.speed / std::sqrt(1 + grade * grade);
  s.position.x += fwd.x * horizontal * dt;
  s.position.z += fwd.z * horizontal * dt;
  s.position.y = std::isfinite(ground.height) ? ground.height : s.position.y;
  s.pitchDeg = std::atan(grade) * kRadToDeg;

  // Lean that balances the turn (into it), plus the rider's own lean, never past maxLean.
  float balance = std::atan(s.speed * s.speed * curvature / kGravity) * kRadToDeg;
  float wantLean = std::clamp(balance + leanSide * k.massShiftLean, -k.maxLean, k.maxLean);
  s.leanDeg += (wantLean - s.leanDeg) * smoothFactor(k.leanSmoothTime, dt);

  // Pedals turn with the wheel only while pedalling; coasting freewheels.
  float wheelRpm = s.speed / (2.f * kPi * std::max(0.05f, k.wheelRadius)) * 60.f;
  s.wheelDeg = wrap360(s.wheelDeg + wheelRpm * 6.f * dt);
  s.pedalling = drive != 0 && !hub.rearBrakeOn;
  s.cadenceRpm = s.pedalling ? wheelRpm / std::max(0.1f, k.gearRatio) : 0.f;
  s.crankDeg = wrap360(s.crankDeg + s.cadenceRpm * 6.f * dt);
}

Mat4 Bicycle::transform() const {
  // Heading about up, then slope pitch about the right axis, then lean about the forward axis.
  Quat q = Quat::axisAngle({0, 1, 0}, state_.yawDeg) * Quat::axisAngle({1, 0, 0}, -state_.pitchDeg) *
           Quat::axisAngle({0, 0, 1}, state_.leanDeg);
  return Mat4::trs(state_.position, q, {1, 1, 1});
}

}  // namespace kt::motion

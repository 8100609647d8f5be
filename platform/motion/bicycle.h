#pragma once
// A forgiving kinematic bicycle for flat or gently sloped ground. It reads a control hub every
// frame (pedalling, steering, rider lean, brake, reverse, restarts), leans into turns for show
// and never falls over. Pedal cadence and crank angle drive the rider's pedalling animation.
#include "platform/math/math.h"

namespace kt::motion {

// Field names as the ride's input script writes them.
struct BicycleControlHub {
  float Vertical = 0;             // pedalling: > 0 forward, < 0 backwards
  float Horizontal = 0;           // steering: > 0 right
  float VerticalMassShift = 0;    // rider leans forward (> 0) or back, -1..1
  float HorizontalMassShift = 0;  // rider leans right (> 0) or left, -1..1
  bool rearBrakeOn = false;
  bool restartBike = false;       // back upright at the last restart point
  bool fullRestartBike = false;   // back to the start of the ride
  bool reverse = false;           // each press switches between forward and reverse gear
};

struct BicycleSettings {
  float maxSpeed = 7.f;          // m/s pedalling forward
  float maxReverseSpeed = 1.5f;  // m/s walking the bike backwards
  float pedalAcceleration = 2.5f;
  float brakeDeceleration = 6.f;
  float rollingDrag = 0.4f;      // per second, slows a coasting bike
  float maxSteerAngle = 35.f;    // degrees at the front wheel at low speed
  float highSpeedSteerAngle = 12.f;  // at maxSpeed, so fast turns stay gentle
  float steerRate = 140.f;       // degrees per second the bars turn
  float wheelbase = 1.0f;
  float wheelRadius = 0.33f;
  float gearRatio = 2.6f;        // wheel turns per crank turn
  float maxLean = 30.f;          // degrees; the bike never leans further
  float leanSmoothTime = 0.15f;
  float massShiftLean = 6.f;     // extra degrees from the rider's sideways lean
  float massShiftSpeed = 0.15f;  // fraction of speed gained leaning forward or lost leaning back
  float maxSlope = 20.f;         // steeper ground is treated as this steep
};

// The ground under the bike this frame, as the engine samples it.
struct BicycleGround {
  float height = 0;
  Vec3 normal{0, 1, 0};
};

struct BicycleState {
  Vec3 position{};
  float yawDeg = 0;
  float speed = 0;      // signed m/s along the heading
  float steerDeg = 0;   // front wheel angle, > 0 right
  float leanDeg = 0;    // roll, > 0 leaning right
  float pitchDeg = 0;   // nose up on an uphill slope
  float cadenceRpm = 0; // crank turns per minute; 0 while coasting
  float crankDeg = 0;   // pedal crank angle for the animation, [0, 360)
  float wheelDeg = 0;   // wheel spin angle, [0, 360)
  bool reverseGear = false;
  bool pedalling = false;
};

class Bicycle {
 public:
  Bicycle(BicycleSettings settings, Vec3 start, float startYawDeg);

  void update(const BicycleControlHub& hub, float dt, const BicycleGround& ground = {});

  // Where restartBike returns to, e.g. the last checkpoint passed.
  void setRestartPoint(Vec3 position, float yawDeg);
  void restart();      // upright and at rest at the restart point
  void fullRestart();  // upright and at rest at the start; the start becomes the restart point
  // Turns the bike about its vertical axis (the ride's Reset button turns it by 90 degrees).
  void turnBy(float degrees);
  // Something solid ahead: the bike goes to `position` instead and keeps `keepSpeed` of its
  // speed (0: it stops; the rider may pedal on).
  void block(Vec3 position, float keepSpeed = 0);

  const BicycleState& state() const { return state_; }
  Mat4 transform() const;  // position, heading, slope pitch and lean
  BicycleSettings& settings() { return settings_; }

 private:
  void step(const BicycleControlHub& hub, float dt, const BicycleGround& ground);
  void placeAt(Vec3 position, float yawDeg);

  BicycleSettings settings_;
  BicycleState state_;
  Vec3 start_;
  float startYaw_;
  Vec3 restartPos_;
  float restartYaw_;
  bool lastRestart_ = false, lastFullRestart_ = false, lastReverse_ = false;
};

}  // namespace kt::motion

#pragma once
// Puts a vehicle or runner that is stuck, lies on its side or has fallen below the ground back
// behind its last checkpoint: upright, facing the way on, clear of every trigger zone, with a
// short grace before it is watched again.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/math/math.h"

namespace kt::kit {

struct RescueRules {
  float slowSpeed = 2;    // m/s: slower than this...
  float slowFor = 3;      // ...for this long while trying to move is stuck
  float sideCos = 0.5f;   // up tilted further than 60 degrees...
  float sideFor = 0.5f;   // ...for this long is on its side (before the car rights itself)
  float belowY = -2;      // under this height is below the ground
  float grace = 2;        // seconds after a rescue before the next test
};

enum class RescueReason { None, Stuck, OnSide, Fallen };

// The tests alone, on values the caller measures.
class RescueWatch {
 public:
  explicit RescueWatch(RescueRules rules = {}) : rules_(rules) {}
  // Returns why a rescue is due now, or None. After a rescue call rescued().
  RescueReason update(float speed, bool tryingToMove, Vec3 up, float y, float dt);
  void rescued();
  float graceLeft() const { return grace_; }
  const RescueRules& rules() const { return rules_; }

 private:
  RescueRules rules_;
  float slow_ = 0, side_ = 0, grace_ = 0;
};

class OnCourse;

// On the vehicle's or runner's object, next to its OnCourse. A CarController is placed through
// its vehicle; a walking figure is teleported; anything else has its transform set.
class Rescue : public Behaviour {
  KT_BEHAVIOUR(Rescue)
 public:
  RescueRules rules;
  bool watching = true;  // off before a race starts and after it ends
  // Where to go back to; by default behind the OnCourse's last checkpoint.
  std::function<bool(Vec3& position, float& yawDeg)> restartAt;
  // Whether the driver asks to move; by default a car's throttle, always for others.
  std::function<bool()> tryingToMove;
  std::function<void(RescueReason)> onRescued;
  // Zones a restart may overlap: "waypoint N" zones lie closer than a car's length, and passing
  // one again only repeats its number (the lap line has a zone of its own).
  std::vector<std::string> passThroughTags{"waypoint"};
  int rescues = 0;
  RescueReason lastReason = RescueReason::None;

  // Rescues now, whatever the tests say.
  void rescueNow(RescueReason why = RescueReason::Stuck);

  void start() override;
  void update() override;
  void describe(Fields& f) override;

 private:
  bool restartPose(Vec3& position, float& yawDeg);
  RescueWatch watch_;
  Vec3 last_;
  bool haveLast_ = false;
};

}  // namespace kt::kit

#pragma once
// Standings of a race of three: every participant's `Car` measures its progress along the
// numbered "waypoint" zones, and the scene's `RaceManager` turns progress into positions every
// 0.5 s, written into each participant's position label (its child 0, a 3D text).
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"

namespace kt {

class Engine;

class Car : public Behaviour {
  KT_BEHAVIOUR(Car)
 public:
  bool isPlayer = false;
  int playerNum = 0;  // the number the kart race's end hears from a computer kart
  int currentWaypoint = 0;
  int currentLap = 0;
  Handle<GameObject> lastWaypoint;  // set in the scene: the start
  float distance = 0;
  static inline int WAYPOINT_VALUE = 100;
  static inline int LAP_VALUE = 10000;
  int lastPosition = 0;  // read-back of the last GetCarPosition

  float GetDistance() const;
  // 1 plus the number of participants strictly ahead: level ones share a position.
  int GetCarPosition(const std::vector<Handle<Car>>& allCars) const;
  void Initialize();

  void update() override;
  void onTriggerEnter(GameObject& zone) override;
  void describe(Fields& f) override;
  static void registerStatics(Engine& e);
};

// The waypoint number in a zone's name ("word 12" is 12); false when the second word is
// missing or not a whole number.
bool waypointNumber(std::string_view name, int& n);

class RaceManager : public Behaviour {
  KT_BEHAVIOUR(RaceManager)
 public:
  static RaceManager* instance() { return instance_.get(); }
  std::vector<Handle<GameObject>> carObjects;
  std::vector<Handle<Car>> allCars;
  std::vector<Handle<Car>> carOrder;
  float wait = 0.5f;
  int passes = 0;  // read-back

  // One pass of the standings: carOrder and every label from the progress of this moment.
  void Standings();

  void awake() override { instance_ = this; }
  void start() override;
  void describe(Fields& f) override;

 private:
  static inline Handle<RaceManager> instance_;
};

}  // namespace kt

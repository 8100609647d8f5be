#pragma once
// Progress and positions of the race participants: a `Car` on each measures how far it has come
// along a numbered chain of "waypoint" zones, and the scene's `RaceManager` turns progress into
// positions every half second, writing each into the participant's position label (child 0).
#include <string>
#include <vector>

#include "platform/core/behaviour.h"

namespace kt {

class Car : public Behaviour {
  KT_BEHAVIOUR(Car)
 public:
  static inline int WAYPOINT_VALUE = 100;
  static inline int LAP_VALUE = 10000;
  static void publish(Engine& e);

  bool isPlayer = false;
  int playerNum = 0;
  int currentWaypoint = 0;
  int currentLap = 0;
  Handle<GameObject> lastWaypoint;  // the starting point until the first zone
  float distance = 0;

  float GetDistance() const;
  int GetCarPosition(const std::vector<Handle<Car>>& allCars) const;
  void Initialize();

  void update() override;
  void onTriggerEnter(GameObject& other) override;
  void describe(Fields& f) override;
};

class RaceManager : public Behaviour {
  KT_BEHAVIOUR(RaceManager)
 public:
  static constexpr float kEvery = 0.5f;

  std::vector<Handle<GameObject>> carObjects;
  std::vector<Handle<Car>> allCars;
  std::vector<Handle<Car>> carOrder;

  // One pass now: carOrder and every label from the progress of this moment.
  void Standings();

  void start() override;
  void describe(Fields& f) override;

 private:
  Routine standingsLoop();
};

// The number a position label holds, or 0 when it holds none.
int positionOnLabel(const GameObject* participant);

}  // namespace kt

#pragma once
// Decides a shot once: the first of a goal (the ball enters the goal area), a miss (it enters a
// side zone) or a save (it touches the keeper) is the shot's outcome; whatever the ball meets
// afterwards, bouncing about in the net or rolling back out, changes nothing until Reset().
#include <functional>
#include <string>

#include "platform/core/behaviour.h"

namespace kt::props {

class ShotJudge : public Behaviour {
  KT_BEHAVIOUR(ShotJudge)
 public:
  std::string goalTag = "goalArea", sideTag = "sideCollider", keeperTag = "keeper";
  std::string outcome;  // "", then "goal", "miss" or "save"
  std::function<void(const std::string& outcome)> onOutcome;

  bool decided() const { return !outcome.empty(); }
  void Reset() { outcome.clear(); }

  void onTriggerEnter(GameObject& zone) override;
  void onCollisionEnter(GameObject& other) override;
  void describe(Fields& f) override;

 private:
  void decide(const char* what);
};

}  // namespace kt::props

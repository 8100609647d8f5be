/*
 * Contact callbacks compare tags and funnel into decide(), which ignores everything once an
 * outcome is stored.
 */
#include "kit/props/shot_judge.h"

#include "platform/core/game_object.h"

namespace kt::props {

void ShotJudge::decide(const char* what) {
  if (decided()) return;
  // Stored before the callback runs, so decided() already holds inside it.
  outcome = what;
  if (onOutcome) onOutcome(outcome);
}

void ShotJudge::onTriggerEnter(GameObject& zone) {
  if (zone.tag == goalTag) decide("goal");
  else if (zone.tag == sideTag) decide("miss");
}

void ShotJudge::onCollisionEnter(GameObject& other) {
  if (other.tag == keeperTag) decide("save");
}

void ShotJudge::describe(Fields& f) {
  f.field("outcome", outcome).op("Reset", &ShotJudge::Reset);
}

}  // namespace kt::props

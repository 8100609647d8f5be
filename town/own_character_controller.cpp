/*
 * Turns the walking figure's contacts into calls on three controllers: the video centre and the
 * race, looked up by class name, and the town's driving controller, reached through its instance.
 * The tag of the object touched decides which one is called, and a controller that is not found is
 * skipped.
 */
#include "town/own_character_controller.h"

#include <string_view>

#include "platform/core/engine.h"
#include "shell/scene_names.h"
#include "town/driving_game_controller.h"
#include "town/outdoor_games.h"

namespace kt {

namespace {
constexpr const char* kVideoCentre = "VideoCentreGameController";
constexpr const char* kRace = "RaceController";
}  // namespace

void OwnCharacterController::start() {
  anim = get<Animator>();
  wayPointSum = 0;
}

// The video centre's controller lives in its own scene; it is reached by its class name and
// its two entry flags through the class-wide values it publishes.
void OwnCharacterController::toVideoCentre(bool games, bool ground, const char* op) {
  Engine& e = engine();
  if (games || ground) {
    // The flags are written before the operation runs. Leaving a zone passes false for both, which
    // skips this block, so the flags keep their last values instead of being cleared here.
    for (auto [name, on] : {std::pair{"gamesEnter", games}, std::pair{"groundEnter", ground}})
      if (const FieldAccess* f = e.statics().find(kVideoCentre, name); f && f->set) f->set(Value(on));
  }
  if (Behaviour* centre = e.findByClass(kVideoCentre)) centre->callOperation(op);
}

void OwnCharacterController::onTriggerEnter(GameObject& other) {
  const std::string& tag = other.tag;
  if (tag == "games2d") return toVideoCentre(true, false, "ActivatePlayPanel");
  if (tag == "outDoorGames") return toVideoCentre(false, true, "ActivatePlayPanel");
  if (const OutdoorGame* game = outdoorGameOfZone(tag)) {
    if (DrivingGameController* town = DrivingGameController::instance()) town->ActivatePlayPanel(game->scene);
    return;
  }
  if (tag == "raceEndPoint" || tag == "check") raceZone(other);
}

// The running race lives in its own library; its controller is reached by class name and its
// end flag through the class-wide value it publishes.
void OwnCharacterController::raceZone(GameObject& zone) {
  Engine& e = engine();
  Behaviour* race = e.findByClass(kRace);
  if (!race) return;
  if (zone.tag == "check") {
    // Raised before it is passed on, so the first checkpoint reports 1.
    ++wayPointSum;
    race->callOperation("ControllCheckPoints", Value(wayPointSum));
    return;
  }
  // With the limit at 14, a count of 14 at the finish still gives the warning and 15 ends the
  // race.
  if (wayPointSum <= kCheckpointsBeforeFinish) {
    race->callOperation("WrongWayWarning");
    return;
  }
  // The end flag is set first, so it already reads true when GetWinner runs.
  if (const FieldAccess* f = e.statics().find(kRace, "isRaceEnd"); f && f->set) f->set(Value(true));
  if (GameObject* marker = zone.child(0)) marker->setActive(true);
  race->callOperation("GetWinner", Value(playerNum));
}

void OwnCharacterController::onTriggerExit(GameObject& other) {
  const std::string& tag = other.tag;
  if (tag == "games2d" || tag == "outDoorGames") return toVideoCentre(false, false, "DeActivatePlayPanel");
  if (outdoorGameOfZone(tag))
    if (DrivingGameController* town = DrivingGameController::instance()) town->DeActivatePlayPanel();
}

void OwnCharacterController::onCollisionEnter(GameObject& other) {
  if (other.tag != "Jump") return;
  if (Animator* a = anim.get()) a->setBool("isfalling", true);
  // Renaming the method means changing this string and the op name in describe too.
  invoke("SetFallingFalse", kFallSeconds);
}

void OwnCharacterController::SetFallingFalse() {
  if (Animator* a = anim.get()) a->setBool("isfalling", false);
}

void OwnCharacterController::describe(Fields& f) {
  using C = OwnCharacterController;
  f.field("anim", &C::anim)
      .field("playerNum", &C::playerNum)
      .field("wayPointSum", &C::wayPointSum)
      .op("SetFallingFalse", &C::SetFallingFalse);
}

}  // namespace kt

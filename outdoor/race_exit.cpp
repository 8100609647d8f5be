#include "outdoor/race_exit.h"

#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"
#include "shell/keys.h"
#include "shell/scene_names.h"
#include "town/driving_game_controller.h"

namespace kt::outdoor {

std::string writeRaceRoute(Engine& e, int code, const std::string& again) {
  using D = DrivingGameController;
  if (code != kExitHome && code != kExitGround) return again;
  bool ground = code == kExitGround;
  D::sceneNum = ground ? static_cast<int>(TownStory::Arrival) : static_cast<int>(TownStory::HomeFromGround);
  D::isAlreadyInGround = ground;
  e.prefs().setInt(keys::kIsGoingToGround, ground ? 1 : 0);
  e.prefs().setInt(keys::kIsGoingToGameCentre, 0);
  // The outdoor games name the town with a small p; names match without regard to case.
  return "DrivingGameplay";
}

ScreenExit raceExit(Engine& e, int code, const std::string& again, int* check) {
  ScreenExit exit{.scene = code == kExitHome || code == kExitGround ? "DrivingGameplay" : again,
                  .interstitial = Interstitial::Always,
                  .exitCode = code,
                  .check = check};
  // The exit code goes to the log as the wait begins.
  e.log().info(std::to_string(code));
  exit.writeRoute = [&e, code, again] { writeRaceRoute(e, code, again); };
  return exit;
}

}  // namespace kt::outdoor

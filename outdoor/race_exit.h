#pragma once
// How the races leave: exit code 0 home (the drive home from the sports ground), 1 back to the
// sports ground, anything else the race again; always with an interstitial, the exit code in
// the screen's `check`, and the route state written when the wait is over.
#include <string>

#include "shell/screen_exit.h"

namespace kt {
class Engine;
}

namespace kt::outdoor {

enum ExitCode : int { kExitHome = 0, kExitGround = 1, kExitReplay = 2 };

// The leave for `code`; `again` is the race's own scene.
ScreenExit raceExit(Engine& e, int code, const std::string& again, int* check);

// The route state of an exit code (nothing for a replay); returns the scene to load.
std::string writeRaceRoute(Engine& e, int code, const std::string& again);

}  // namespace kt::outdoor

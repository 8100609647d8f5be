/*
 * Hands the engine one builder function for each shell screen under its scene name, then adds the
 * class-wide values of the driving game and of the main menu's first-play flag.
 */
#include "shell/shell_scenes.h"

#include "platform/core/engine.h"
#include "shell/final_main_menu.h"
#include "shell/parents_page.h"
#include "shell/rest_time.h"
#include "shell/room_scene_controller.h"
#include "shell/scene_names.h"
#include "shell/splash.h"
#include "town/driving_game_controller.h"

namespace kt {

void registerShellScenes(Engine& e) {
  // Each pair must have the same type for the braced list to compile.
  for (auto [name, build] : {std::pair{scenes::kSplash, &buildSplashScene}, std::pair{scenes::kMainMenu, &buildMainMenuScene},
                             std::pair{scenes::kRoomScene, &buildRoomScene}, std::pair{scenes::kParentsPage, &buildParentsPageScene},
                             std::pair{scenes::kRestTime, &buildRestTimeScene}})
    e.registerScene(name, build);
  DrivingGameController::registerStatics(e);
  e.statics().add("FinalMainMenu", "isfirsttimeplay", FinalMainMenu::isfirsttimeplay);
}

}  // namespace kt

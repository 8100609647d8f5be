#include "shell/shell_scenes.h"

#include "platform/core/engine.h"
#include "shell/final_main_menu.h"
#include "shell/room_scene_controller.h"
#include "shell/route_state.h"
#include "shell/scene_names.h"
#include "shell/splash.h"

namespace kt {

void registerShellScenes(Engine& e) {
  e.registerScene(scenes::kSplash, buildSplashScene);
  e.registerScene(scenes::kMainMenu, buildMainMenuScene);
  e.registerScene(scenes::kRoomScene, buildRoomScene);
  registerRouteState(e);
  e.statics().add("FinalMainMenu", "isfirsttimeplay", FinalMainMenu::isfirsttimeplay);
}

}  // namespace kt

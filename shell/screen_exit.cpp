#include "shell/screen_exit.h"

#include "ads/ad_manager.h"
#include "platform/core/engine.h"
#include "shell/loading_overlay.h"

namespace kt {

namespace {
Routine waitThenLoad(Engine* engine, double wait, std::function<void()> writeRoute, std::string scene) {
  co_await WaitSeconds(wait);
  if (writeRoute) writeRoute();
  engine->loadScene(scene);
}
}  // namespace

RoutineId leaveScreen(Behaviour& controller, ScreenExit exit) {
  Engine& e = controller.engine();
  e.setTimeScale(1);
  if (exit.click) exit.click();
  if (exit.interstitial)
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial();
  if (exit.check) *exit.check = exit.exitCode;
  if (exit.silence) e.setGlobalVolume(0);
  if (exit.overlay) {
    exit.overlay->setActive(true);
    if (auto* bar = exit.overlay->get<LoadingOverlay>()) bar->begin(static_cast<float>(exit.wait));
  }
  return controller.startRoutine(waitThenLoad(&e, exit.wait, std::move(exit.writeRoute), std::move(exit.scene)));
}

}  // namespace kt

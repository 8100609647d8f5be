#include "shell/screen_exit.h"

#include "ads/ad_manager.h"
#include "platform/core/engine.h"
#include "shell/loading_overlay.h"

namespace kt {

namespace {
bool wantsInterstitial(const ScreenExit& exit) {
  switch (exit.interstitial) {
    case Interstitial::Never: return false;
    case Interstitial::Always: return true;
    case Interstitial::AfterFirst: {
      // On the first leave the flag is false: no interstitial, and the flag becomes true. From the
      // second on the result is true. Without a flag it stays false.
      bool later = exit.firstDone && *exit.firstDone;
      if (exit.firstDone) *exit.firstDone = true;
      return later;
    }
  }
  return false;
}

Routine waitThenLoad(Engine* engine, ScreenExit exit) {
  co_await WaitSeconds(exit.wait);
  if (exit.writeRoute) exit.writeRoute();
  // An unknown scene is logged by the load; the screen then takes the child back.
  if (!engine->loadScene(exit.scene) && exit.failed) exit.failed();
}
}  // namespace

void beginLeaving(Behaviour& controller, const ScreenExit& exit) {
  // The wait runs on game time, so after a Pause() it would not end unless the scale went back to
  // 1.
  controller.engine().setTimeScale(1);
  if (exit.click) exit.click();
  if (wantsInterstitial(exit))
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial();
  if (exit.check) *exit.check = exit.exitCode;
}

RoutineId finishLeaving(Behaviour& controller, ScreenExit exit) {
  Engine& e = controller.engine();
  if (exit.silence) e.setGlobalVolume(0);
  // A change at once shows no overlay: it would only flash for the one frame before the load.
  if (GameObject* o = exit.overlay; o && exit.wait > 0) {
    // In front of whatever the layout built after it.
    o->setSiblingIndex(static_cast<int>(o->parent() ? o->parent()->childCount() : e.scene().roots().size()));
    o->setActive(true);
    if (auto* bar = o->get<LoadingOverlay>()) bar->begin(static_cast<float>(exit.wait));
  }
  return controller.startRoutine(waitThenLoad(&e, std::move(exit)));
}

RoutineId leaveScreen(Behaviour& controller, ScreenExit exit) {
  beginLeaving(controller, exit);
  return finishLeaving(controller, std::move(exit));
}

}  // namespace kt

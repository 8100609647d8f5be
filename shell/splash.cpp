#include "shell/splash.h"

#include "ads/ad_manager.h"
#include "platform/core/engine.h"
#include "shell/scene_names.h"
#include "shell/screen_exit.h"

namespace kt {

namespace {
constexpr double kSplashSeconds = 3;
}  // namespace

void Splash::start() {
  if (AdManager* ads = AdManager::Instance()) {
    ads->RequestInterstitial();
    ads->CreateAndLoadRewardedAd();
  }
  engine().setGlobalVolume(1);
  ScreenExit exit;
  exit.scene = scenes::kMainMenu;
  exit.wait = kSplashSeconds;
  exit.silence = false;
  leaveScreen(*this, std::move(exit));  // OpenMenu(3)
}

void Splash::describe(Fields&) {}

}  // namespace kt

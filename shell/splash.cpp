#include "shell/splash.h"

#include "ads/ad_manager.h"
#include "shell/scene_names.h"

namespace kt {

namespace {
constexpr double kSplashSeconds = 3;
}  // namespace

void Splash::opened() {
  if (AdManager* ads = AdManager::Instance()) {
    ads->RequestInterstitial();
    ads->CreateAndLoadRewardedAd();
  }
  leave({.scene = scenes::kMainMenu, .wait = kSplashSeconds});  // OpenMenu(3)
}

}  // namespace kt

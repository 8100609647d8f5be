/*
 * Sets off the ad requests, the jingle and the title, then books the move to the main menu without
 * waiting for any of them.
 */
#include "shell/splash.h"

#include "ads/ad_manager.h"
#include "shell/pop_in_tween.h"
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
  if (AudioSource* j = jingle.get()) j->playOneShot(j->clip);
  if (PopInTween* t = titleIn.get()) t->Play();
  OpenMenu(kSplashSeconds);
}

void Splash::OpenMenu(float seconds) {
  // A second call must not book another leave.
  if (leaving()) return;
  leave({.scene = scenes::kMainMenu, .wait = seconds});
}

void Splash::describeScreen(Fields& f) { f.op("OpenMenu", &Splash::OpenMenu); }

}  // namespace kt

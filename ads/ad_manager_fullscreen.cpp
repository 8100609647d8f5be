// Interstitial, rewarded and app-open ads: loading with retries, showing, the reward event.
#include <cmath>
#include <cstdio>

#include "ads/ad_manager.h"
#include "ads/toast_service.h"
#include "platform/core/engine.h"

namespace kt {

namespace {
// Loads, shows and replaces the three full-screen ad kinds, holding at most one of each. A load
// destroys the held ad, picks a unit, and stores the answer in a callback that also attaches the
// handlers. For interstitial and rewarded ads, showing adds further handlers that load the next ad
// once this one closes or fails; app-open ads get theirs at load time. Interstitials retry after
// failed loads, app-open ads after failed shows, and rewarded ads wait for the next request. A
// granted reward reaches the screens through onRewardedAdComplete.
constexpr int kInterstitialRetries = 10;  // failures 1 to 10 are retried after 1 to 10 s
constexpr int kAppOpenRetries = 20;       // show failures retried with growing delays
constexpr int kAppOpenMaxDoublings = 6;   // up to 64 s
constexpr const char* kNoVideo = "Sorry! No Video is available. Kindly Try Again Later or Check Your Internet.";
// The same news for a child who cannot read.
constexpr const char* kNoVideoPicture = "📺";
constexpr const char* kNoVideoSpoken = "No video right now. Let's play and win coins!";

// Whole amounts print without decimals, so 10.0 gives "10" and 2.5 gives "2.5". The 1e15 bound
// keeps the cast within long long; larger values, infinity and NaN go to %g, which keeps six
// significant digits.
std::string amountText(double amount) {
  if (amount == std::floor(amount) && std::fabs(amount) < 1e15) return std::to_string(static_cast<long long>(amount));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", amount);
  return buf;
}

std::string paidLine(const char* what, const AdValue& v) {
  return std::string(what) + " (currency: " + v.currencyCode + ", value: " + std::to_string(v.valueMicros);
}
}  // namespace

// Interstitial.

void AdManager::RequestInterstitial() { RequestInit(); }

void AdManager::DestroyInterstitalAd() {
  if (!interstitial) return;
  engine().log().info("Destroying interstitial ad.");
  interstitial->Destroy();
  interstitial.reset();
}

// Serves the first load, the reload after a show and the timed retries. A retry that comes due
// after ads were turned off ends at the first line.
void AdManager::RequestInit() {
  if (adsOff()) return;
  DestroyInterstitalAd();
  engine().log().info("Loading interstitial ad.");
  std::string unit = unitFor(interstitalAdIds, initAdIndex, test_units::kInterstitial, "interstitial");
  if (unit.empty()) return;
  Handle<AdManager> self(this);
  network_->LoadInterstitialAd(unit, childDirectedRequest(), [self](std::shared_ptr<InterstitialAd> ad, const AdError* error) {
    if (!self) return;
    AdManager& m = *self;
    Log& log = m.engine().log();
    if (error) {
      log.error("Interstitial ad failed to load an ad with error : " + error->message);
      // Moves on before the retry is scheduled, so with several units the next attempt asks for a
      // different one.
      m.nextUnit(m.initAdIndex, m.interstitalAdIds, "interstitial");
      int before = m.interstitialFailedCounter++;
      // The test uses the count before this failure, the delay the count after it. The first
      // failure waits 1 s, the tenth (before = 9) waits 10 s, and the eleventh schedules nothing.
      if (before < kInterstitialRetries) m.invoke("RequestInit", static_cast<float>(m.interstitialFailedCounter));
      return;
    }
    if (!ad) {
      log.error("Unexpected error: Interstitial load event fired with null ad and null error.");
      return;
    }
    log.info("Interstitial ad loaded with response : " + ad->GetResponseInfo());
    if (m.interstitial && m.interstitial != ad) m.interstitial->Destroy();  // an earlier load answered late
    m.interstitial = ad;
    m.RegisterEventHandlers(*ad);
  });
}

// These handlers only log. The reload belongs to the pair added in ShowInterstitalAd, so one close
// writes two lines.
void AdManager::RegisterEventHandlers(InterstitialAd& ad) {
  Handle<AdManager> self(this);
  auto info = [self](std::string line) {
    return [self, line] {
      if (self) self->engine().log().info(line);
    };
  };
  ad.events.OnAdPaid.add([self](AdValue v) {
    if (self)
      self->engine().log().info("Interstitial ad paid " + std::to_string(v.valueMicros) + " " + v.currencyCode + ".");
  });
  ad.events.OnAdImpressionRecorded.add(info("Interstitial ad recorded an impression."));
  ad.events.OnAdClicked.add(info("Interstitial ad was clicked."));
  ad.events.OnAdFullScreenContentOpened.add(info("Interstitial ad full screen content opened."));
  ad.events.OnAdFullScreenContentClosed.add(info("Interstitial ad full screen content closed."));
  ad.events.OnAdFullScreenContentFailed.add([self](AdError e) {
    if (self) self->engine().log().error("Interstitial ad failed to open full screen content with error : " + e.message);
  });
}

void AdManager::ShowInterstitial() { ShowInterstitalAd(); }

void AdManager::ShowInterstitalAd() {
  if (!interstitial || !interstitial->CanShowAd()) {
    engine().log().info("Interstitial ad is not ready yet.");  // ordinary play, and every ad point with ads off
    return;
  }
  engine().log().info("Showing interstitial ad.");
  Handle<AdManager> self(this);
  // Both handlers go on before Show, so that a failure reported during that call still leads to a
  // reload.
  interstitial->events.OnAdFullScreenContentClosed.add([self] {
    if (!self) return;
    self->engine().log().info("Interstitial Ad full screen content closed.");
    self->RequestInit();
  });
  interstitial->events.OnAdFullScreenContentFailed.add([self](AdError e) {
    if (!self) return;
    self->engine().log().error("Interstitial ad failed to open full screen content with error : " + e.message);
    self->RequestInit();
  });
  interstitial->Show();
}

// Rewarded.

void AdManager::CreateAndLoadRewardedAd() { LoadRewardedAd(); }

void AdManager::DestroyRewardedAd() {
  if (!_rewardedAd) return;
  engine().log().info("Destroying rewarded ad.");
  // The mark is a bare address. Left behind, it could match a later ad placed at the same address,
  // and ShowRewardedAd would then refuse to show it.
  if (showingRewarded_ == _rewardedAd.get()) showingRewarded_ = nullptr;
  _rewardedAd->Destroy();
  _rewardedAd.reset();
}

void AdManager::LoadRewardedAd() {
  if (adsOff()) return;
  DestroyRewardedAd();
  engine().log().info("Loading rewarded ad.");
  std::string unit = unitFor(rewardedAdIds, rewardedIndex, test_units::kRewarded, "rewarded");
  if (unit.empty()) return;
  Handle<AdManager> self(this);
  network_->LoadRewardedAd(unit, childDirectedRequest(), [self](std::shared_ptr<RewardedAd> ad, const AdError* error) {
    if (!self) return;
    AdManager& m = *self;
    Log& log = m.engine().log();
    // A failed load is neither repeated nor moved to another unit here; the next ShowRewardedAd
    // press or an explicit request tries again.
    if (error) {
      log.error("Rewarded ad failed to load an ad with error : " + error->message);
      return;
    }
    if (!ad) {
      log.error("Unexpected error: Rewarded load event fired with null ad and null error.");
      return;
    }
    log.info("Rewarded ad loaded with response : " + ad->GetResponseInfo());
    // Two loads may be under way at once, as each one destroys only the ad held when it starts.
    // The ad that answers last is kept and the other destroyed.
    if (m._rewardedAd && m._rewardedAd != ad) m._rewardedAd->Destroy();
    m._rewardedAd = ad;
    m.RegisterEventHandlers(*ad);
  });
}

// The only step that changes the rewarded unit: with two units, calls alternate between 0 and 1.
// The index moves even with ads off, when the load itself does nothing.
void AdManager::RequestRewarded() {
  DestroyRewardedAd();
  nextUnit(rewardedIndex, rewardedAdIds, "rewarded");
  LoadRewardedAd();
}

// Holding an ad is not enough, as the ad itself may say it cannot be shown.
bool AdManager::IsRewardedAvailable() const { return _rewardedAd && _rewardedAd->CanShowAd(); }

void AdManager::RegisterEventHandlers(RewardedAd& ad) {
  Handle<AdManager> self(this);
  auto info = [self](std::string line) {
    return [self, line] {
      if (self) self->engine().log().info(line);
    };
  };
  ad.events.OnAdPaid.add([self](AdValue v) {
    if (self) self->engine().log().info("Rewarded ad paid " + std::to_string(v.valueMicros) + " " + v.currencyCode + ".");
  });
  ad.events.OnAdImpressionRecorded.add(info("Rewarded ad recorded an impression."));
  ad.events.OnAdClicked.add(info("Rewarded ad was clicked."));
  ad.events.OnAdFullScreenContentOpened.add(info("Rewarded ad full screen content opened."));
  ad.events.OnAdFullScreenContentClosed.add(info("Rewarded ad full screen content closed."));
  ad.events.OnAdFullScreenContentFailed.add([self](AdError e) {
    if (self) self->engine().log().error("Rewarded ad failed to open full screen content with error : " + e.message);
  });
}

void AdManager::ShowRewardedAd() {
  // A second press before the ad goes would show it again with a second set of handlers.
  if (showingRewarded_ && _rewardedAd && showingRewarded_ == _rewardedAd.get()) {
    engine().log().info("Rewarded ad is already showing.");
    return;
  }
  if (!_rewardedAd) {
    // The toast is optional, so a screen without one still gets the status line and the new load.
    // That load gives a later press a chance; this press shows nothing.
    if (ToastService* t = toast.get()) t->ShowLong(kNoVideo, kNoVideoPicture, kNoVideoSpoken);
    PrintStatus("Rewarded ad is not ready yet.");
    LoadRewardedAd();
    return;
  }
  // The closures keep this pointer only to compare addresses; they do not reach the ad through it.
  RewardedAd* shown = _rewardedAd.get();
  showingRewarded_ = shown;
  Handle<AdManager> self(this);
  auto gone = [self, shown] {
    // Clears the mark only if it still belongs to this ad, so a late event from an old ad cannot
    // unmark a newer one.
    if (self && self->showingRewarded_ == shown) self->showingRewarded_ = nullptr;
  };
  shown->events.OnAdFullScreenContentClosed.add([self, gone] {
    if (!self) return;
    // Done before the load and not left to it, because LoadRewardedAd returns without touching the
    // mark when ads are off.
    gone();
    self->engine().log().info("Rewarded Ad full screen content closed.");
    self->LoadRewardedAd();
  });
  shown->events.OnAdFullScreenContentFailed.add([self, gone](AdError e) {
    if (!self) return;
    gone();
    self->engine().log().error("Rewarded ad failed to open full screen content with error : " + e.message);
    self->LoadRewardedAd();
  });
  shown->Show([self](Reward r) {
    if (!self) return;
    // Listeners run on the reward callback, not on the close, so an ad closed without a reward
    // raises nothing. They get no amount; it goes only into the status line.
    self->onRewardedAdComplete.raise();
    self->PrintStatus("Rewarded ad granted a reward: " + amountText(r.amount));
  });
}

// App-open.

void AdManager::DestroyAppOpenAd() {
  if (!appOpenAd) return;
  appOpenAd->Destroy();
  appOpenAd.reset();
}

bool AdManager::IsAppOpenAdAvailable() const {
  // The limit is strict and uses unscaled time, so slowing or pausing game time does not stretch
  // it. An ad that loaded at 100 s is available until just before 14500 s (100 + 4 * 60 * 60).
  return appOpenAd && appOpenAd->CanShowAd() && engine().time().unscaledTime < appOpenExpireTime;
}

void AdManager::RequestAndLoadAppOpenAd() {
  if (adsOff()) return;
  AdRequest request = childDirectedRequest();
  DestroyAppOpenAd();
  std::string unit = unitFor(appOpenAdIds, appOpenIndex, test_units::kAppOpen, "app open");
  if (unit.empty()) return;
  Handle<AdManager> self(this);
  network_->LoadAppOpenAd(unit, screenOrientation, request, [self](std::shared_ptr<AppOpenAd> ad, const AdError* error) {
    if (!self) return;
    AdManager& m = *self;
    if (error) {
      // A failed load only reports. The delayed retries start from a failed show, in
      // RegisterAppOpenHandlers.
      m.PrintStatus("App open ad failed to load with error: " + error->message);
      return;
    }
    if (!ad) {
      m.PrintStatus("App open ad failed to load.");
      return;
    }
    m.PrintStatus("App Open ad loaded. Please background the app and return.");
    if (m.appOpenAd && m.appOpenAd != ad) m.appOpenAd->Destroy();
    m.appOpenAd = ad;
    // Counted from the answer, not the request, so a slow load does not shorten the ad's time.
    m.appOpenExpireTime = m.engine().time().unscaledTime + APPOPEN_TIMEOUT;
    m.RegisterAppOpenHandlers(*ad);
  });
}

void AdManager::RegisterAppOpenHandlers(AppOpenAd& ad) {
  Handle<AdManager> self(this);
  auto status = [self](std::string line) {
    return [self, line] {
      if (self) self->PrintStatus(line);
    };
  };
  ad.events.OnAdFullScreenContentOpened.add(status("App open ad opened."));
  ad.events.OnAdImpressionRecorded.add(status("App open ad recorded an impression."));
  ad.events.OnAdClicked.add(status("App open ad recorded a click."));
  ad.events.OnAdPaid.add([self](AdValue v) {
    if (self) self->PrintStatus(paidLine("App open ad received a paid event.", v));
  });
  ad.events.OnAdFullScreenContentClosed.add([self] {
    if (!self) return;
    // Fetches the next ad as soon as this one closes, ready for the next return to the app.
    self->RequestAndLoadAppOpenAd();
    self->PrintStatus("App open ad closed.");
  });
  ad.events.OnAdFullScreenContentFailed.add([self](AdError e) {
    if (!self) return;
    AdManager& m = *self;
    m.PrintStatus("App open ad failed to show with error: " + e.message);
    // Once the retries are used up, later failures are reported but schedule nothing more.
    if (m.appOpenStopped) return;
    m.appOpenLoaded = false;
    int before = m.appOpenFailedToLoadCounter++;
    if (before < kAppOpenRetries) {
      // The counter has already gone up, so the delays run 2, 4, 8, 16, 32 and 64 s and then stay
      // at 64. Failures 1 to 20 are retried; the 21st (before = 20) sets appOpenStopped.
      int doublings = std::min(kAppOpenMaxDoublings, m.appOpenFailedToLoadCounter);
      m.invoke("LoadAppOpenAgain", static_cast<float>(1 << doublings));
    } else {
      m.PrintStatus("Appopen is not available Right Now");
      m.appOpenStopped = true;
    }
  });
}

void AdManager::LoadAppOpenAgain() {
  // The unit changes only when the held ad cannot be used. The test must come before the load,
  // which destroys that ad.
  if (!IsAppOpenAdAvailable() && !appOpenLoaded) nextUnit(appOpenIndex, appOpenAdIds, "app open");
  RequestAndLoadAppOpenAd();
}

// Adds no handlers, unlike the other two show methods: they were attached when the ad loaded, so
// repeated calls do not stack them.
void AdManager::ShowAppOpneAdIfAvailable() {
  if (!IsAppOpenAdAvailable()) return;
  appOpenAd->Show();
}

void AdManager::OnAppStateChanged(AppState state) {
  PrintStatus(std::string("App State is ") + appStateName(state));
  Handle<AdManager> self(this);
  // The state is reported here, but the showing waits for the main thread. Only a return to the
  // foreground shows an ad; going to the background just prints its line.
  network_->runOnMainThread([self, state] {
    if (self && state == AppState::Foreground) self->ShowAppOpneAdIfAvailable();
  });
}

}  // namespace kt

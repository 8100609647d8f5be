// The ad service's life: one per run, consent and initialisation, status lines, privacy,
// the grown-ups' switch.
#include "ads/ad_manager.h"

#include "ads/consent_controller.h"
#include "ads/no_ad_network.h"
#include "ads/toast_service.h"
#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"

namespace kt {

// Runs the manager from wake to destruction: it picks the one live instance, wires in the network
// and consent, starts the network once and then sets off the first loads. Control passes from
// awake through setNetwork to start, which leads to InitializeAds directly or by way of the
// consent answer. The static _isInitialized records how far that has got, and adsOff is asked
// again before new work begins. The unit helpers and the request builder here serve the banner and
// full-screen code, and describe publishes fields and operations by name.
const char* appStateName(AppState s) { return s == AppState::Background ? "Background" : "Foreground"; }
const char* adapterStateName(AdapterStatus::State s) { return s == AdapterStatus::State::Ready ? "Ready" : "NotReady"; }

AdManager::AdManager() : network_(std::make_unique<NoAdNetwork>()) {}
AdManager::~AdManager() = default;

// Before awake has made this the live instance, the network is only stored; awake calls again to
// do the wiring. A null argument becomes a NoAdNetwork, because network() and the load methods
// dereference network_ without a check.
void AdManager::setNetwork(std::unique_ptr<AdNetwork> n) {
  if (!n) n = std::make_unique<NoAdNetwork>();
  // The old subscription has to go while network_ still points at the network that gave out the
  // id. An id of 0 means no subscription; AdEvent numbers its listeners from 1.
  if (appStateListener_) network_->appStateChanged.remove(appStateListener_);
  appStateListener_ = 0;
  network_ = std::move(n);
  if (instance == this) {
    Engine* e = &engine();
    network_->setFrameClock([e] { return e->time().frameCount; });
    // Network callbacks can come after this manager is gone, so they hold a Handle and test it
    // instead of capturing this.
    Handle<AdManager> self(this);
    appStateListener_ = network_->appStateChanged.add([self](AppState s) {
      if (self) self->OnAppStateChanged(s);
    });
    if (ConsentController* c = _consentController.get()) c->attach(&network_->consent());
  }
}

void AdManager::awake() {
  // A second manager, such as one in a newly loaded scene, removes its own object and leaves
  // before it subscribes or touches shared state.
  if (instance && instance.get() != this) {
    scene().remove(gameObject());
    return;
  }
  // The flag is static and outlives a manager. Left at true from an earlier one, it would make
  // InitializeAds return at once and nothing would load.
  if (!instance) _isInitialized.reset();  // a new run of the app
  instance = this;
  engine().keepAcrossScenes(gameObject());
  // Must come before setNetwork, which attaches this controller to the network's consent source.
  _consentController = gameObject().getInChildren<ConsentController>(true);
  // The move leaves network_ null until setNetwork stores it again. That works because
  // appStateListener_ is still 0 here, so the unsubscribe step is passed over.
  setNetwork(std::move(network_));  // subscribes to app states and hands consent its source
  // The starting value ApplyAdsSetting compares with, so that its first call acts only on a real
  // change.
  adsWereOff_ = adsOff();
}

void AdManager::onDestroy() {
  if (appStateListener_) network_->appStateChanged.remove(appStateListener_);
  appStateListener_ = 0;
}

void AdManager::start() {
  if (instance != this) return;
  // These settings and the request configuration go to the network before InitializeAds, whose
  // callback makes the first loads.
  network_->SetiOSAppPauseOnBackground(true);
  network_->SetRaiseAdEventsOnMainThread(true);
  RequestConfiguration config;
  config.tagForChildDirectedTreatment = RequestConfiguration::Tag::True;
  config.tagForUnderAgeOfConsent = RequestConfiguration::Tag::True;
  config.maxAdContentRating = "G";
  network_->SetRequestConfiguration(config);
  // Consent that already allows requests starts the network without waiting for the gathering
  // below to answer.
  if (ConsentController* c = _consentController.get(); c && c->CanRequestAds()) InitializeAds();
  InitializeAdsConsent();
}

void AdManager::update() {
  if (instance == this) network_->pump();
}

void AdManager::InitializeAdsConsent() {
  engine().log().info("Gathering consent.");
  Handle<AdManager> self(this);
  if (ConsentController* c = _consentController.get()) {
    // An error is logged but does not decide anything: CanRequestAds is asked either way, so
    // consent that already stood still counts.
    c->GatherConsent([self](const std::string& error) {
      if (!self) return;
      if (!error.empty()) self->engine().log().error("Failed to gather consent with error: " + error);
      else self->engine().log().info("Consent updated.");
      if (ConsentController* cc = self->_consentController.get(); cc && cc->CanRequestAds()) self->InitializeAds();
    });
  } else {
    engine().log().error("Failed to gather consent with error: no consent controller");
  }
  InitializeAds();
}

void AdManager::InitializeAds() {
  // Either value blocks a second start: false means one is running, true that it is done. So start
  // and the consent callback can both call this, and only the first gets through.
  if (_isInitialized.has_value()) return;
  if (adsOff()) {
    engine().log().info("Ads are turned off.");
    return;
  }
  // Set before the call, because a callback that ran inside Initialize would otherwise have its
  // true overwritten with false.
  _isInitialized = false;
  engine().log().info("Initializing the ad network.");
  Handle<AdManager> self(this);
  network_->Initialize([self](const InitializationStatus* status) {
    if (!self) return;
    Log& log = self->engine().log();
    if (!status) {
      log.error("Ad network initialization failed.");
      // Back to absent, not false, so that a later call can try again.
      _isInitialized.reset();
      return;
    }
    for (const auto& [name, adapter] : *status)
      log.info("Adapter " + name + " is " + adapterStateName(adapter.state));
    log.info("Ad network initialization complete.");
    _isInitialized = true;
    // Each of these asks adsOff itself, so a switch turned off while the network was starting
    // still holds here.
    self->RequestInit();
    self->LoadRewardedAd();
    self->RequestBannerAdMainMenu();
  });
}

// The message is captured by value and the handle tested inside the task, since the task may run
// after the caller has returned.
void AdManager::PrintStatus(const std::string& message) {
  Handle<AdManager> self(this);
  network_->runOnMainThread([self, message] {
    if (self) self->engine().log().info(message);
  });
}

void AdManager::ShowPrivacy() {
  Handle<AdManager> self(this);
  if (ConsentController* c = _consentController.get())
    c->ShowPrivacyOptionsForm([self](const std::string& error) {
      if (self && !error.empty()) self->engine().log().error("Failed to show consent privacy form with error: " + error);
    });
  // The consent form and the policy page are separate steps: a missing link stops only the page,
  // and a form error does not stop the page from opening.
  if (privacyPolicyLink.empty()) {
    engine().log().error("No privacy policy address is set.");
    return;
  }
  engine().app().openURL(privacyPolicyLink);
}

bool AdManager::adsOff() const {
  if (noAdsOption) return true;
  return engine().prefs().getInt(kNoAdsKey) == 1;
}

void AdManager::ApplyAdsSetting() {
  bool off = adsOff();
  // Repeated calls with an unchanged setting stop here, so ads already loaded are not thrown away
  // and fetched again.
  if (off == adsWereOff_) return;
  adsWereOff_ = off;
  if (off) {
    engine().log().info("Ads are turned off.");
    dropEveryAd();
    return;
  }
  engine().log().info("Ads are turned on.");
  // An absent or false flag goes to InitializeAds instead. If a start is still running, that call
  // returns and the pending callback does the loading.
  if (_isInitialized == true) {
    RequestInit();
    LoadRewardedAd();
  } else {
    InitializeAds();
  }
}

void AdManager::dropEveryAd() {
  DestroyInterstitalAd();
  DestroyRewardedAd();
  DestroyAppOpenAd();
  if (bannerView) bannerView->Destroy();
  bannerView.reset();
  // With this cleared, bannerBand reports no strip and the screens can use the space again.
  bannerUp_ = false;
  if (rectangleAdBannerView) rectangleAdBannerView->Destroy();
  rectangleAdBannerView.reset();
}

AdRequest AdManager::childDirectedRequest() const {
  AdRequest r;
  r.extras["npa"] = "1";
  return r;
}

std::string AdManager::unitFor(const std::vector<std::string>& list, int index, const char* testUnit,
                               const char* format) {
  // Comes before the empty check, so test mode needs no unit list here.
  if (useTestAds) return testUnit;
  if (list.empty()) {
    engine().log().error(std::string("No ") + format + " ad unit is set: nothing is loaded.");
    return {};
  }
  // Wraps an index past the end and treats a negative one as the first: with three units, 7 gives
  // unit 1 and -2 gives unit 0.
  std::size_t i = index < 0 ? 0 : static_cast<std::size_t>(index) % list.size();
  return list[i];
}

void AdManager::nextUnit(int& index, const std::vector<std::string>& list, const char* format) {
  // Leaves before the remainder below, which would divide by zero. Otherwise three units go 0, 1,
  // 2 and back to 0.
  if (list.empty()) {
    engine().log().error(std::string("No ") + format + " ad units are set: the unit index stays.");
    return;
  }
  index = static_cast<int>((static_cast<std::size_t>(index) + 1) % list.size());
}

// The retries pass operation names as strings to invoke, "RequestInit" and "LoadAppOpenAgain", and
// both are listed here. Rename a method's string in both places together.
void AdManager::describe(Fields& f) {
  f.field("privacyPolicyLink", privacyPolicyLink);
  f.field("screenOrientation", screenOrientation);
  f.field("networkAppId", networkAppId);
  f.field("appOpenAdIds", appOpenAdIds);
  f.field("bannerAdIds", bannerAdIds);
  f.field("interstitalAdIds", interstitalAdIds);
  f.field("rewardedAdIds", rewardedAdIds);
  f.field("rectangleAdId", rectangleAdId);
  f.field("bannerAdPositionMainMenu", bannerAdPositionMainMenu);
  f.field("gamePlayBannerAdPosition", gamePlayBannerAdPosition);
  f.field("rectangleAdPosition", rectangleAdPosition);
  f.field("mainMenuBannerType", mainMenuBannerType);
  f.field("gamePlayBannerType", gamePlayBannerType);
  f.field("useTestAds", useTestAds);
  f.field("toast", toast);
  f.field("interstitialFailedCounter", interstitialFailedCounter);
  f.field("initAdIndex", initAdIndex);
  f.field("rewardedIndex", rewardedIndex);
  f.field("appOpenIndex", appOpenIndex);
  f.field("appOpenFailedToLoadCounter", appOpenFailedToLoadCounter);
  f.field("appOpenLoaded", appOpenLoaded);
  f.field("appOpenStopped", appOpenStopped);
  f.field("Instance", instance).field("instance", instance);
  f.field("consentDialog", consentDialog).field("_consentController", _consentController);
  // The SDK's objects by whether one is held now; the event by its listeners.
  f.value("bannerView", [this] { return Value(bannerView != nullptr); });
  f.value("rectangleAdBannerView", [this] { return Value(rectangleAdBannerView != nullptr); });
  f.value("interstitial", [this] { return Value(interstitial != nullptr); });
  f.value("_rewardedAd", [this] { return Value(_rewardedAd != nullptr); });
  f.value("appOpenAd", [this] { return Value(appOpenAd != nullptr); });
  f.value("onRewardedAdComplete", [this] { return Value(static_cast<int>(onRewardedAdComplete.size())); });
  f.field("appOpenExpireTime", appOpenExpireTime);
  f.value("APPOPEN_TIMEOUT", [] { return Value(static_cast<float>(APPOPEN_TIMEOUT)); });
  // Keeps the three states apart: an empty Value before the start, then false, then true.
  f.value("_isInitialized", [] { return _isInitialized ? Value(*_isInitialized) : Value{}; });
  f.op("RequestInterstitial", [this] { RequestInterstitial(); });
  f.op("CreateAndLoadRewardedAd", [this] { CreateAndLoadRewardedAd(); });
  f.op("RequestBannerAdMainMenu", [this] { RequestBannerAdMainMenu(); });
  f.op("RequestBannerAdGamePlay", [this] { RequestBannerAdGamePlay(); });
  f.op("ShowBanner", [this] { ShowBanner(); });
  f.op("HideBanner", [this] { HideBanner(); });
  f.op("DestroyBanner", [this] { DestroyBanner(); });
  f.op("RequestRectangleAd", [this] { RequestRectangleAd(); });
  f.op("HideRectangle", [this] { HideRectangle(); });
  f.op("ShowInterstitial", [this] { ShowInterstitial(); });
  f.op("ShowRewardedAd", [this] { ShowRewardedAd(); });
  f.op("ShowPrivacy", [this] { ShowPrivacy(); });
  f.op("RequestRewarded", [this] { RequestRewarded(); });
  f.op("ApplyAdsSetting", [this] { ApplyAdsSetting(); });
  // Scheduled retries.
  f.op("RequestInit", [this] { RequestInit(); });
  f.op("LoadAppOpenAgain", [this] { LoadAppOpenAgain(); });
  f.op("RequestAndLoadAppOpenAd", [this] { RequestAndLoadAppOpenAd(); });
  f.op("DestroyAppOpenAd", [this] { DestroyAppOpenAd(); });
  f.op("HandleRectangleAdLoaded", [this] { HandleRectangleAdLoaded(); });
}

}  // namespace kt

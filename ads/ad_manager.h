#pragma once
// The one app-wide ad service. Screens call its operations through `Instance()` and learn
// of an earned reward through `onRewardedAdComplete`. It gathers consent, initialises the
// network once, keeps one interstitial and one rewarded ad loaded, holds the banner and the
// medium rectangle, and runs the app-open flow. It survives scene loads; a later copy
// removes itself.
//
// Every request is non-personalised and tagged as child-directed and under the age of
// consent: this is a children's game.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_event.h"
#include "ads/ad_network.h"
#include "platform/core/behaviour.h"

namespace kt {

class ConsentController;
class ToastService;

enum class BannerAdType { SimpleBanner = 0, SmartBanner = 1 };

// The preference a grown-up sets behind the gate: 1 turns every ad off.
inline constexpr const char* kNoAdsKey = "NoAds";

class AdManager : public Behaviour {
  KT_BEHAVIOUR(AdManager)
 public:
  AdManager();
  ~AdManager() override;
  static AdManager* Instance() { return instance.get(); }

  // Ads off for the whole run (the --no-ads option), whatever the preference says.
  static inline bool noAdsOption = false;

  // Settings.
  std::string privacyPolicyLink;
  Handle<GameObject> consentDialog;
  ScreenOrientation screenOrientation = ScreenOrientation::LandscapeLeft;
  std::string networkAppId;
  std::vector<std::string> appOpenAdIds, bannerAdIds, interstitalAdIds, rewardedAdIds;
  std::string rectangleAdId;
  AdPosition bannerAdPositionMainMenu = AdPosition::Top;
  AdPosition gamePlayBannerAdPosition = AdPosition::Top;
  AdPosition rectangleAdPosition = AdPosition::Top;
  BannerAdType mainMenuBannerType = BannerAdType::SimpleBanner;
  BannerAdType gamePlayBannerType = BannerAdType::SimpleBanner;
  bool useTestAds = false;
  Handle<ToastService> toast;

  // State.
  Handle<ConsentController> _consentController;
  std::shared_ptr<BannerView> bannerView, rectangleAdBannerView;
  std::shared_ptr<InterstitialAd> interstitial;
  std::shared_ptr<RewardedAd> _rewardedAd;
  std::shared_ptr<AppOpenAd> appOpenAd;
  AdEvent<> onRewardedAdComplete;
  double appOpenExpireTime = 0;  // unscaled seconds of the run
  static constexpr double APPOPEN_TIMEOUT = 4 * 60 * 60;
  int interstitialFailedCounter = 0;
  int initAdIndex = 0, rewardedIndex = 0, appOpenIndex = 0;
  int appOpenFailedToLoadCounter = 0;
  bool appOpenLoaded = false, appOpenStopped = false;
  // Absent before the first initialisation, false while it runs, true when done.
  static inline std::optional<bool> _isInitialized;

  // The network; the default one never has an ad ready. Set it before the first frame.
  void setNetwork(std::unique_ptr<AdNetwork> n);
  AdNetwork& network() { return *network_; }

  // Operations the screens call.
  void RequestInterstitial();
  void CreateAndLoadRewardedAd();
  void RequestBannerAdMainMenu();
  void RequestBannerAdGamePlay();
  void ShowBanner();
  void RequestRectangleAd();
  void HideRectangle();
  void ShowInterstitial();
  void ShowRewardedAd();
  void ShowPrivacy();
  // The reward event, as the coin screens use it.
  int addRewardListener(std::function<void()> l) { return onRewardedAdComplete.add(std::move(l)); }
  void removeRewardListener(int id) { onRewardedAdComplete.remove(id); }
  std::size_t rewardListenerCount() const { return onRewardedAdComplete.size(); }

  // The strip of the screen the banner takes, while one is up: the screens keep out of it.
  struct BannerBand {
    bool top = true;
    float height = 0;  // units of a 720-high screen
  };
  std::optional<BannerBand> bannerBand() const;

  // True when ads are off (the option or the grown-ups' preference): then no ad is ever
  // ready and no video can be offered.
  bool adsOff() const;
  // Call after changing the preference: drops every ad when turned off, starts again when on.
  void ApplyAdsSetting();

  // Operations with no caller among the screens.
  bool IsRewardedAvailable() const;
  void HideBanner();
  void DestroyBanner();
  void DestroyAppOpenAd();
  void RequestRewarded();
  void RequestAndLoadAppOpenAd();
  void LoadAppOpenAgain();
  bool IsAppOpenAdAvailable() const;
  void ShowAppOpneAdIfAvailable();
  void OnAppStateChanged(AppState state);

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;
  void describe(Fields& f) override;

 private:
  void InitializeAds();
  void InitializeAdsConsent();
  void RequestInit();
  void ShowInterstitalAd();
  void LoadRewardedAd();
  void DestroyInterstitalAd();
  void DestroyRewardedAd();
  void CreateBannerView(std::size_t idIndex, BannerAdType type, AdPosition pos);
  void RegisterEventHandlers(InterstitialAd& ad);
  void RegisterEventHandlers(RewardedAd& ad);
  void RegisterAppOpenHandlers(AppOpenAd& ad);
  void ListenToBannerEvents(BannerView& view);
  void ListenToRectangleEvents(BannerView& view);
  void HandleRectangleAdLoaded();
  void PrintStatus(const std::string& message);
  void dropEveryAd();
  AdRequest childDirectedRequest() const;
  // The unit at `index` of `list`, or the test unit; empty (and a log line) when none.
  std::string unitFor(const std::vector<std::string>& list, int index, const char* testUnit, const char* format);
  // Advances an index through a unit list; an empty list leaves it (and says so).
  void nextUnit(int& index, const std::vector<std::string>& list, const char* format);

  static inline Handle<AdManager> instance;
  std::unique_ptr<AdNetwork> network_;
  int appStateListener_ = 0;
  const RewardedAd* showingRewarded_ = nullptr;  // a rewarded ad on screen, until it goes
  bool adsWereOff_ = false;
  bool bannerUp_ = false;  // the banner view is made and not hidden or destroyed
  bool bannerDestroyed_ = false;
  AdSize bannerSize_{};
  AdPosition bannerPosition_ = AdPosition::Top;
};

}  // namespace kt

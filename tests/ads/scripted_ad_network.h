#pragma once
// An ad network for tests: each load succeeds or fails as the test says, the shown ad closes,
// grants or withholds its reward when the test says, and every event can be raised. Like a
// real network it answers on the main thread at the next frame.
#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_network.h"

namespace kt::test {

enum class Format { Interstitial = 0, Rewarded = 1, AppOpen = 2 };

struct LoadAnswer {
  enum class Kind { Ad, Error, Neither };
  Kind kind = Kind::Ad;
  std::string error;
  static LoadAnswer ad() { return {}; }
  static LoadAnswer fail(std::string e) { return {Kind::Error, std::move(e)}; }
  static LoadAnswer neither() { return {Kind::Neither, {}}; }
};

struct LoadRecord {
  Format format;
  std::string unit;
  AdRequest request;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
};

class ScriptedFullScreen {
 public:
  virtual ~ScriptedFullScreen() = default;
  virtual FullScreenAd& ad() = 0;
  std::string unit;
  bool destroyed = false;
  int shows = 0;
  std::function<void(Reward)> earned;
};

class ScriptedBanner : public BannerView {
 public:
  std::string unit;
  AdSize size;
  AdPosition position = AdPosition::Top;
  std::vector<AdRequest> loads;
  bool shown = true, destroyed = false;
  std::string loadError;  // empty: loads succeed
  class ScriptedAdNetwork* net = nullptr;
  void LoadAd(const AdRequest& r) override;
  void Show() override { shown = true; }
  void Hide() override { shown = false; }
  void Destroy() override { destroyed = true; }
};

class ScriptedAdNetwork : public AdNetwork {
 public:
  ScriptedAdNetwork();
  ~ScriptedAdNetwork() override;

  // Load answers per format, in order; with none queued, `usual[format]`.
  void answer(Format f, LoadAnswer a) { queued_[static_cast<std::size_t>(f)].push_back(std::move(a)); }
  std::array<LoadAnswer, 3> usual{};
  std::vector<LoadRecord> loads;
  std::size_t loadCount(Format f) const;

  // Initialisation and configuration.
  bool initFails = false;
  InitializationStatus status;
  int initCalls = 0;
  RequestConfiguration config;
  bool pausesOnIos = false, eventsOnMain = false;

  // Consent.
  std::string gatherError, privacyError;  // empty: success
  bool canRequestAds = true;
  int gatherCalls = 0, privacyForms = 0;

  // Showing: empty `showError` means a show opens.
  std::string showError;
  // Every full-screen ad made, and the one on the screen (until it closes).
  std::vector<std::shared_ptr<ScriptedFullScreen>> ads;
  ScriptedFullScreen* lastAd(Format f) const;
  ScriptedFullScreen* onScreen() const { return onScreen_.get(); }
  // The ad on the screen grants its reward / goes away (events at the next frame).
  void grantReward(double amount);
  void closeShown();
  // Raises an event of an ad at the next frame.
  void later(std::function<void()> fn) { runOnMainThread(std::move(fn)); }

  std::vector<std::shared_ptr<ScriptedBanner>> banners;
  std::string bannerLoadError;

  void Initialize(std::function<void(const InitializationStatus*)> done) override;
  void SetRequestConfiguration(const RequestConfiguration& c) override { config = c; }
  void SetiOSAppPauseOnBackground(bool p) override { pausesOnIos = p; }
  void SetRaiseAdEventsOnMainThread(bool m) override { eventsOnMain = m; }
  void LoadInterstitialAd(const std::string& unit, const AdRequest& r, LoadDone<InterstitialAd> done) override;
  void LoadRewardedAd(const std::string& unit, const AdRequest& r, LoadDone<RewardedAd> done) override;
  void LoadAppOpenAd(const std::string& unit, ScreenOrientation o, const AdRequest& r, LoadDone<AppOpenAd> done) override;
  std::shared_ptr<BannerView> CreateBannerView(const std::string& unit, AdSize size, AdPosition position) override;
  ConsentSource& consent() override;

  // Called by the scripted ads.
  void shown(std::shared_ptr<ScriptedFullScreen> ad);

 private:
  LoadAnswer next(Format f);
  class Consent;
  std::array<std::deque<LoadAnswer>, 3> queued_;
  std::shared_ptr<ScriptedFullScreen> onScreen_;
  std::unique_ptr<Consent> consent_;
};

}  // namespace kt::test

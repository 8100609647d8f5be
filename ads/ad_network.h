#pragma once
// The advertising network as the ad service sees it: initialisation, request configuration,
// loading and showing per format, banner views, consent, app-state notifications and a
// main-thread executor. Networks deliver every callback and event through `runOnMainThread`,
// so nothing of theirs runs inside the call that caused it, and no frame ever waits on them.
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ads/ad_event.h"

namespace kt {

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };
enum class AppState { Background, Foreground };
const char* appStateName(AppState s);

struct AdSize {
  enum class Kind { Banner, MediumRectangle, AnchoredAdaptive };
  Kind kind = Kind::Banner;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;  // adaptive sizes only
  static AdSize banner() { return {}; }
  static AdSize mediumRectangle() { return {Kind::MediumRectangle, {}}; }
  static AdSize fullWidthAdaptive(ScreenOrientation o) { return {Kind::AnchoredAdaptive, o}; }
};

struct AdError {
  std::string message;
};

struct AdValue {
  std::int64_t valueMicros = 0;
  std::string currencyCode;
};

struct Reward {
  std::string type;
  double amount = 0;
};

struct AdRequest {
  std::map<std::string, std::string> extras;
};

// What every request of the app asks for.
struct RequestConfiguration {
  enum class Tag { Unspecified, False, True };
  Tag tagForChildDirectedTreatment = Tag::Unspecified;
  Tag tagForUnderAgeOfConsent = Tag::Unspecified;
  std::string maxAdContentRating;  // "G", "PG", "T", "MA"; empty: the network's default
};

struct AdapterStatus {
  enum class State { NotReady, Ready };
  State state = State::NotReady;
  std::string description;
};
const char* adapterStateName(AdapterStatus::State s);
using InitializationStatus = std::map<std::string, AdapterStatus>;

// Events of an interstitial, rewarded or app-open ad.
struct FullScreenAdEvents {
  AdEvent<AdValue> OnAdPaid;
  AdEvent<> OnAdImpressionRecorded;
  AdEvent<> OnAdClicked;
  AdEvent<> OnAdFullScreenContentOpened;
  AdEvent<> OnAdFullScreenContentClosed;
  AdEvent<AdError> OnAdFullScreenContentFailed;
};

class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  virtual bool CanShowAd() const = 0;
  virtual std::string GetResponseInfo() const = 0;
  virtual void Destroy() = 0;
  FullScreenAdEvents events;
};

class InterstitialAd : public FullScreenAd {
 public:
  virtual void Show() = 0;
};

class RewardedAd : public FullScreenAd {
 public:
  // `earned` runs (on the main thread) when the ad grants its reward.
  virtual void Show(std::function<void(Reward)> earned) = 0;
};

class AppOpenAd : public FullScreenAd {
 public:
  virtual void Show() = 0;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  AdEvent<> OnBannerAdLoaded;
  AdEvent<AdError> OnBannerAdLoadFailed;
  AdEvent<AdValue> OnAdPaid;
  AdEvent<> OnAdImpressionRecorded;
  AdEvent<> OnAdClicked;
  AdEvent<> OnAdFullScreenContentOpened;
  AdEvent<> OnAdFullScreenContentClosed;
};

// The network's consent component. A null error means success.
class ConsentSource {
 public:
  virtual ~ConsentSource() = default;
  virtual void GatherConsent(std::function<void(const AdError*)> done) = 0;
  virtual bool CanRequestAds() const = 0;
  virtual void ShowPrivacyOptionsForm(std::function<void(const AdError*)> done) = 0;
};

class AdNetwork {
 public:
  template <class Ad>
  using LoadDone = std::function<void(std::shared_ptr<Ad> ad, const AdError* error)>;

  virtual ~AdNetwork() = default;

  // A null status means the initialisation failed.
  virtual void Initialize(std::function<void(const InitializationStatus* status)> done) = 0;
  virtual void SetRequestConfiguration(const RequestConfiguration& config) = 0;
  // Pause the app while a full-screen ad covers it (the iOS behaviour).
  virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
  virtual void SetRaiseAdEventsOnMainThread(bool onMain) = 0;

  virtual void LoadInterstitialAd(const std::string& unit, const AdRequest& request, LoadDone<InterstitialAd> done) = 0;
  virtual void LoadRewardedAd(const std::string& unit, const AdRequest& request, LoadDone<RewardedAd> done) = 0;
  virtual void LoadAppOpenAd(const std::string& unit, ScreenOrientation orientation, const AdRequest& request,
                             LoadDone<AppOpenAd> done) = 0;
  virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unit, AdSize size, AdPosition position) = 0;
  // How much of a 720-unit-high screen a banner of this size takes from its edge, its gap
  // included (a standard 50-point banner on a landscape phone, unless the network knows better).
  virtual float bannerBand(AdSize) const { return 90; }

  virtual ConsentSource& consent() = 0;

  // App going to the background or coming back.
  AdEvent<AppState> appStateChanged;

  // Runs `fn` on the main thread at the next frame.
  void runOnMainThread(std::function<void()> fn) { queue_.push_back({frame(), std::move(fn)}); }
  // Called once a frame by the ad service: runs what was queued in earlier frames.
  void pump() {
    long long now = clock_ ? clock_() : std::numeric_limits<long long>::max();
    while (!queue_.empty() && queue_.front().frame < now) {
      auto fn = std::move(queue_.front().fn);
      queue_.pop_front();
      fn();
    }
  }
  std::size_t queued() const { return queue_.size(); }
  // The frame counter that tells one frame from the next.
  void setFrameClock(std::function<long long()> clock) { clock_ = std::move(clock); }

 private:
  struct Queued {
    long long frame;
    std::function<void()> fn;
  };
  long long frame() const { return clock_ ? clock_() : 0; }
  std::deque<Queued> queue_;
  std::function<long long()> clock_;
};

// Units that always serve test ads, for checking a build without real traffic.
namespace test_units {
inline constexpr const char* kBanner = "test/banner";
inline constexpr const char* kInterstitial = "test/interstitial";
inline constexpr const char* kRewarded = "test/rewarded";
inline constexpr const char* kAppOpen = "test/app-open";
}  // namespace test_units

}  // namespace kt

/*
 * Answers each ad request with a failure and lets consent finish without an error while still
 * refusing ads. Initialisation and load callbacks go through runOnMainThread, but the consent
 * callbacks run inside the call itself, before it returns.
 */
#pragma once
// A network that never has an ad: what the ad service uses until it is given a real one.
#include "ads/ad_network.h"

namespace kt {

class NoAdNetwork : public AdNetwork {
 public:
  void Initialize(std::function<void(const InitializationStatus*)> done) override {
    // The status is null here, so a callback must check it before reading it.
    runOnMainThread([done] { done(nullptr); });
  }
  void SetRequestConfiguration(const RequestConfiguration&) override {}
  void SetiOSAppPauseOnBackground(bool) override {}
  void SetRaiseAdEventsOnMainThread(bool) override {}
  void LoadInterstitialAd(const std::string&, const AdRequest&, LoadDone<InterstitialAd> done) override { fail(done); }
  void LoadRewardedAd(const std::string&, const AdRequest&, LoadDone<RewardedAd> done) override { fail(done); }
  void LoadAppOpenAd(const std::string&, ScreenOrientation, const AdRequest&, LoadDone<AppOpenAd> done) override {
    fail(done);
  }
  std::shared_ptr<BannerView> CreateBannerView(const std::string&, AdSize, AdPosition) override { return nullptr; }
  ConsentSource& consent() override { return consent_; }

 private:
  struct NoConsent : ConsentSource {
    void GatherConsent(std::function<void(const AdError*)> done) override { done(nullptr); }
    bool CanRequestAds() const override { return false; }
    void ShowPrivacyOptionsForm(std::function<void(const AdError*)> done) override { done(nullptr); }
  };
  template <class Ad>
  void fail(LoadDone<Ad> done) {
    runOnMainThread([done] {
      // The error lives only while the callback runs; a receiver that needs it later has to copy
      // it, not keep the pointer.
      AdError e{"no ad network"};
      done(nullptr, &e);
    });
  }
  NoConsent consent_;
};

}  // namespace kt

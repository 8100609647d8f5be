#pragma once
// What the ad service needs from an advertising network. The network of a build without
// one never has an ad ready, which keeps every promise the screens rely on.
#include <functional>
#include <string>

namespace kt {

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual void loadInterstitial() {}
  virtual bool interstitialReady() const { return false; }
  // Shows the held interstitial; `closed` runs when it goes away.
  virtual void showInterstitial(std::function<void()> /*closed*/) {}
  virtual void loadRewarded() {}
  virtual bool rewardedReady() const { return false; }
  // Shows the held rewarded ad; `rewarded` runs (on the main thread) if it grants its
  // reward, `closed` when it goes away either way.
  virtual void showRewarded(std::function<void(int amount)> /*rewarded*/, std::function<void()> /*closed*/) {}
  virtual void loadBanner(const std::string& /*placement*/) {}
};

}  // namespace kt

#pragma once
// The one app-wide ad service. Screens call its operations through `Instance()` and learn
// of an earned reward through `onRewardedAdComplete`. It survives scene loads; a later
// copy removes itself.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_network.h"
#include "platform/core/behaviour.h"

namespace kt {

class AdManager : public Behaviour {
  KT_BEHAVIOUR(AdManager)
 public:
  AdManager();
  ~AdManager() override;
  static AdManager* Instance() { return instance_.get(); }

  // Scene values.
  std::string privacyPolicyLink;
  float toastSeconds = 3.5f;  // a long toast
  Handle<GameObject> toast;   // a text shown for a while, over everything

  void setNetwork(std::unique_ptr<AdNetwork> n) { network_ = std::move(n); }

  void RequestInterstitial();
  void CreateAndLoadRewardedAd();
  void RequestBannerAdMainMenu();
  void RequestBannerAdGamePlay();
  void ShowInterstitial();
  void ShowRewardedAd();
  void ShowPrivacy();

  // The reward event. A listener runs once per granted reward.
  using Listener = std::function<void()>;
  int addRewardListener(Listener l);
  void removeRewardListener(int id);
  std::size_t rewardListenerCount() const;

  void awake() override;
  void describe(Fields& f) override;

 private:
  void LoadRewardedAd();
  void showToast(const std::string& text);
  void raiseRewardedAdComplete(int amount);

  static inline Handle<AdManager> instance_;
  std::unique_ptr<AdNetwork> network_;
  struct Entry { int id; Listener fn; };
  std::vector<Entry> listeners_;
  int nextListener_ = 1;
  int interstitialShows_ = 0;
};

}  // namespace kt

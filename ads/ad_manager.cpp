#include "ads/ad_manager.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/ui.h"

namespace kt {

AdManager::AdManager() : network_(std::make_unique<AdNetwork>()) {}
AdManager::~AdManager() = default;

void AdManager::awake() {
  if (instance_ && instance_.get() != this) {
    scene().remove(gameObject());
    return;
  }
  instance_ = this;
  engine().keepAcrossScenes(gameObject());
}

void AdManager::RequestInterstitial() {
  engine().log().info("Loading interstitial ad.");
  network_->loadInterstitial();
}

void AdManager::CreateAndLoadRewardedAd() { LoadRewardedAd(); }

void AdManager::LoadRewardedAd() {
  engine().log().info("Loading rewarded ad.");
  network_->loadRewarded();
}

void AdManager::RequestBannerAdMainMenu() {
  engine().log().info("Creating banner view*********");
  network_->loadBanner("MainMenu");
}

void AdManager::RequestBannerAdGamePlay() {
  engine().log().info("Creating banner view*********");
  network_->loadBanner("GamePlay");
}

void AdManager::ShowInterstitial() {
  if (!network_->interstitialReady()) {
    engine().log().error("Interstitial ad is not ready yet.");
    return;
  }
  engine().log().info("Showing interstitial ad.");
  ++interstitialShows_;
  Handle<AdManager> self(this);
  network_->showInterstitial([self] {
    if (!self) return;
    self->engine().log().info("Interstitial Ad full screen content closed.");
    self->RequestInterstitial();
  });
}

void AdManager::ShowRewardedAd() {
  if (!network_->rewardedReady()) {
    showToast("Sorry! No Video is available. Kindly Try Again Later or Check Your Internet.");
    engine().log().info("Rewarded ad is not ready yet.");
    LoadRewardedAd();
    return;
  }
  Handle<AdManager> self(this);
  network_->showRewarded(
      [self](int amount) {
        if (self) self->raiseRewardedAdComplete(amount);
      },
      [self] {
        if (!self) return;
        self->engine().log().info("Rewarded Ad full screen content closed.");
        self->LoadRewardedAd();
      });
}

void AdManager::raiseRewardedAdComplete(int amount) {
  // A listener may remove itself (or others) while the event runs.
  std::vector<int> ids;
  for (auto& e : listeners_) ids.push_back(e.id);
  for (int id : ids) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; });
    if (it != listeners_.end()) {
      Listener fn = it->fn;
      fn();
    }
  }
  engine().log().info("Rewarded ad granted a reward: " + std::to_string(amount));
}

void AdManager::ShowPrivacy() {
  if (privacyPolicyLink.empty()) return;
  engine().app().openURL(privacyPolicyLink);
}

int AdManager::addRewardListener(Listener l) {
  listeners_.push_back({nextListener_, std::move(l)});
  return nextListener_++;
}

void AdManager::removeRewardListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; }),
                   listeners_.end());
}

std::size_t AdManager::rewardListenerCount() const { return listeners_.size(); }

void AdManager::showToast(const std::string& text) {
  GameObject* t = toast.get();
  if (!t) return;
  if (auto* label = t->getInChildren<Text>(true)) label->text = text;
  t->setActive(true);
  cancelInvoke("HideToast");
  invoke("HideToast", toastSeconds);
}

void AdManager::describe(Fields& f) {
  f.field("privacyPolicyLink", privacyPolicyLink);
  f.field("toast", toast);
  f.field("interstitialShows", interstitialShows_);
  f.op("RequestInterstitial", [this] { RequestInterstitial(); });
  f.op("CreateAndLoadRewardedAd", [this] { CreateAndLoadRewardedAd(); });
  f.op("RequestBannerAdMainMenu", [this] { RequestBannerAdMainMenu(); });
  f.op("RequestBannerAdGamePlay", [this] { RequestBannerAdGamePlay(); });
  f.op("ShowInterstitial", [this] { ShowInterstitial(); });
  f.op("ShowRewardedAd", [this] { ShowRewardedAd(); });
  f.op("ShowPrivacy", [this] { ShowPrivacy(); });
  f.op("HideToast", [this] {
    if (GameObject* t = toast.get()) t->setActive(false);
  });
}

}  // namespace kt

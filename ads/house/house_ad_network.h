#pragma once
// The desktop game's own ad network: it advertises the app's other games with cards drawn
// by the game on a canvas of the ad service (which survives scene loads). Loads answer on
// the next frame; a full-screen card pauses game time while it is up (as the app is paused
// under a full-screen ad on iOS) and puts the time scale back as it was when it goes.
#include <memory>
#include <string>

#include "ads/ad_network.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/math/math.h"

namespace kt {
class Engine;
class GameObject;
}  // namespace kt

namespace kt::house {

struct HouseAdLook {
  float closeAfter = 5;          // interstitial and app-open: seconds until the close button works
  float rewardedCloseAfter = 0;  // a grown-up may stop a video at once (and get nothing)
  float rewardedSeconds = 10;    // the video's length; the reward comes at its end
  double rewardAmount = 200;
  Vec2 bannerSize{420, 72};  // fits between the corner buttons of a 4:3 screen
  float adaptiveBannerHeight = 72;
  Vec2 rectangleSize{360, 300};
  float bannerGap = 8;           // from the screen's edge
  Vec2 closeSize{72, 72};        // small, as on ad cards, but a finger still fits
  Vec2 pictureSize{340, 340};
};

class HouseAdNetwork : public AdNetwork {
 public:
  // `canvas`: the ad service's canvas the cards and banners go on.
  HouseAdNetwork(GameObject& canvas, HouseAdLook look = {});
  ~HouseAdNetwork() override;

  void Initialize(std::function<void(const InitializationStatus*)> done) override;
  void SetRequestConfiguration(const RequestConfiguration& config) override { config_ = config; }
  void SetiOSAppPauseOnBackground(bool pause) override { pauseDuringAds_ = pause; }
  void SetRaiseAdEventsOnMainThread(bool) override {}  // always on the main thread

  void LoadInterstitialAd(const std::string& unit, const AdRequest& request, LoadDone<InterstitialAd> done) override;
  void LoadRewardedAd(const std::string& unit, const AdRequest& request, LoadDone<RewardedAd> done) override;
  void LoadAppOpenAd(const std::string& unit, ScreenOrientation orientation, const AdRequest& request,
                     LoadDone<AppOpenAd> done) override;
  std::shared_ptr<BannerView> CreateBannerView(const std::string& unit, AdSize size, AdPosition position) override;
  float bannerBand(AdSize size) const override;
  ConsentSource& consent() override;

  const RequestConfiguration& requestConfiguration() const { return config_; }
  const HouseAdLook& look() const { return look_; }

  // For the house ads: where they are drawn, and the pause while one covers the screen.
  GameObject* canvas() const;
  Engine* engine() const;
  void coverScreen();
  void uncoverScreen();
  // The next story to advertise, in turn, of the games this build holds (see storyAt).
  int nextStory();
  // Units this network serves: its own and the test units.
  static bool serves(const std::string& unit);

 private:
  class Consent;
  Handle<GameObject> canvas_;
  HouseAdLook look_;
  RequestConfiguration config_;
  bool pauseDuringAds_ = false;
  int covering_ = 0;
  float scaleBefore_ = 1;
  int story_ = 0;
  std::unique_ptr<Consent> consent_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Tells the network when the app goes to the background and comes back.
class AppStateRelay : public Behaviour {
  KT_BEHAVIOUR(AppStateRelay)
 public:
  void onApplicationPause(bool paused) override;
  HouseAdNetwork* network = nullptr;
  std::weak_ptr<bool> alive;
};

}  // namespace kt::house

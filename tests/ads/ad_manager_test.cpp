#include <gtest/gtest.h>

#include "ads/ad_manager.h"
#include "ads/ad_service_setup.h"
#include "platform/core/ui.h"
#include "tests/platform/core/test_engine.h"

namespace kt {
namespace {

// A network with one rewarded ad that the test can finish with or without a reward.
struct FakeNetwork : AdNetwork {
  bool ready = true;
  std::function<void(int)> rewarded;
  std::function<void()> closed;
  bool rewardedReady() const override { return ready; }
  void showRewarded(std::function<void(int)> r, std::function<void()> c) override {
    rewarded = std::move(r);
    closed = std::move(c);
    ready = false;
  }
  void loadRewarded() override { ready = true; }
};

struct Ads : ::testing::Test {
  std::unique_ptr<Engine> e = test::makeEngine();
  void SetUp() override {
    e->registerScene("Splash", [](Scene& s) { buildAdService(s); });
    e->registerScene("Menu", [](Scene& s) { s.create("Thing"); });
    e->loadSceneNow("Splash");
    e->tick(test::kFrame);
  }
};

TEST_F(Ads, OneServiceSurvivesSceneLoadsAndLaterCopiesGo) {
  AdManager* first = AdManager::Instance();
  ASSERT_NE(first, nullptr);
  e->loadScene("Menu");
  e->tick(test::kFrame);
  EXPECT_EQ(AdManager::Instance(), first);
  e->loadScene("Splash");
  e->tick(test::kFrame);
  e->tick(test::kFrame);
  EXPECT_EQ(AdManager::Instance(), first);
  EXPECT_EQ(e->scene().find("AdManager"), nullptr);
}

TEST_F(Ads, WithNoAdReadyNothingBlocksAndNoRewardIsGranted) {
  AdManager* ads = AdManager::Instance();
  int rewards = 0;
  ads->addRewardListener([&] { ++rewards; });
  ads->ShowInterstitial();
  EXPECT_TRUE(e->log().contains("Interstitial ad is not ready yet."));
  ads->ShowRewardedAd();
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(e->log().contains("Rewarded ad is not ready yet."));
  EXPECT_TRUE(e->log().contains("Loading rewarded ad."));
  GameObject* toast = ads->toast.get();
  ASSERT_TRUE(toast->activeInHierarchy());
  EXPECT_EQ(toast->getInChildren<Text>()->text,
            "Sorry! No Video is available. Kindly Try Again Later or Check Your Internet.");
  test::runSeconds(*e, 3.6);
  EXPECT_FALSE(toast->activeInHierarchy());
}

TEST_F(Ads, RewardEventReachesCurrentListenersOnceAndNeverRemovedOnes) {
  AdManager* ads = AdManager::Instance();
  auto net = std::make_unique<FakeNetwork>();
  FakeNetwork* fake = net.get();
  ads->setNetwork(std::move(net));
  int a = 0, b = 0;
  int idA = ads->addRewardListener([&] { ++a; });
  ads->addRewardListener([&] { ++b; });
  ads->ShowRewardedAd();
  fake->rewarded(200);
  fake->closed();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  ads->removeRewardListener(idA);
  ads->ShowRewardedAd();  // loaded again after the close
  fake->closed();         // closed early: no reward
  EXPECT_EQ(b, 1);
  ads->ShowRewardedAd();
  fake->rewarded(200);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
}

TEST_F(Ads, PrivacyOpensThePolicyThroughTheOpener) {
  AdManager::Instance()->ShowPrivacy();
  ASSERT_EQ(e->app().openedUrls().size(), 1u);
  EXPECT_EQ(e->app().openedUrls()[0], kPrivacyPolicyLink);
}

}  // namespace
}  // namespace kt

// The house ads drawn by the game: cards, countdowns, the pause under them, banners.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "ads/ad_service_setup.h"
#include "ads/house/house_ad_card.h"
#include "platform/core/engine.h"
#include "platform/core/ui.h"
#include "platform/prefs/preference_store.h"
#include "shell/scene_names.h"
#include "tests/ads/ads_fixture.h"

namespace kt::test {
namespace {

// Counts the presses that get past the ads to the screen below.
class Taps : public Behaviour {
  KT_BEHAVIOUR(Taps)
 public:
  int taps = 0;
  void describe(Fields& f) override { f.op("Tap", [this] { ++taps; }); }
};

struct HouseAds : ::testing::Test {
  std::unique_ptr<Engine> e = makeEngine();
  AdManager* ads = nullptr;
  Taps* under = nullptr;

  // The games this build holds, as far as the house ads can tell: their scenes.
  std::vector<const char*> games{scenes::kJigsawMainMenu, scenes::kCountingGamePlay, scenes::kAlphaMainMenu,
                                 scenes::kSpelling, scenes::kPictureMatching};

  void SetUp() override {
    for (const char* g : games) e->registerScene(g, [](Scene&) {});
    e->registerScene("Screen", [this](Scene& s) {
      ads = buildAdService(s).get<AdManager>();
      auto& canvas = s.create("Canvas");
      canvas.add<Canvas>();
      under = &canvas.add<Taps>();
      auto& b = s.create("Under", &canvas);
      auto& rt = b.add<RectTransform>();
      rt.anchorMin = {0, 0};
      rt.anchorMax = {1, 1};
      rt.sizeDelta = {0, 0};
      b.add<Image>();
      b.add<Button>().bind(*under, "Tap");
    });
    e->loadSceneNow("Screen");
    runFrames(*e, 4);  // started, initialised, loaded
  }
  GameObject* find(const std::string& path) { return e->find("AdManager/AdCanvas/" + path); }
  void tapAt(Vec2 p) { test::tapAt(*e, p); }
  void tap(GameObject& o) { tapAt(o.get<RectTransform>()->screenRect().center()); }
  void runUnscaled(double s) { runSeconds(*e, s); }
  std::string text(GameObject* o) { return o ? o->get<Text>()->text : "(none)"; }
};

TEST_F(HouseAds, TheInterstitialPausesTheGameAndCloses5SecondsOnOnly) {
  ASSERT_NE(ads->interstitial, nullptr);
  e->setTimeScale(0.5f);
  ads->ShowInterstitial();
  GameObject* card = find("InterstitialCard");
  ASSERT_NE(card, nullptr);
  EXPECT_FLOAT_EQ(e->timeScale(), 0);
  EXPECT_EQ(text(find("InterstitialCard/Title")), "Try the jigsaw!");
  e->tick(kFrame);
  EXPECT_EQ(text(find("InterstitialCard/CloseButton/Countdown")), "5");
  EXPECT_TRUE(e->log().contains("Interstitial ad full screen content opened."));
  // Taps anywhere reach the card, never the screen under it, and a tap on its picture or
  // anywhere else on it is no click on the ad: a child mashes the screen.
  for (Vec2 p : {Vec2{640, 360}, Vec2{640, 300}, Vec2{100, 600}, Vec2{640, 560}}) tapAt(p);
  e->tick(kFrame);
  EXPECT_EQ(under->taps, 0);
  EXPECT_FALSE(e->log().contains("Interstitial ad was clicked."));
  GameObject* close = find("InterstitialCard/CloseButton");
  runUnscaled(4.7);
  EXPECT_EQ(text(find("InterstitialCard/CloseButton/Countdown")), "1");
  tap(*close);
  EXPECT_NE(find("InterstitialCard"), nullptr);  // not yet
  runUnscaled(0.3);
  EXPECT_TRUE(find("InterstitialCard/CloseButton/Picture")->activeInHierarchy());
  tap(*close);
  e->tick(kFrame);
  EXPECT_EQ(find("InterstitialCard"), nullptr);
  EXPECT_FLOAT_EQ(e->timeScale(), 0.5f);  // as it was
  EXPECT_TRUE(e->log().contains("Interstitial Ad full screen content closed."));
  runFrames(*e, 2);
  EXPECT_NE(ads->interstitial, nullptr);  // the next one
  tapAt({640, 360});
  EXPECT_EQ(under->taps, 1);
}

TEST_F(HouseAds, TheRewardedCardCountsDownAndRewardsOnlyAtTheEnd) {
  // The test pays the coins itself, so the stored number counts reward events: 200 is one, 400
  // would be two.
  ads->onRewardedAdComplete.add([this] { e->prefs().setInt("coins", e->prefs().getInt("coins") + 200); });
  ads->ShowRewardedAd();
  ASSERT_NE(find("RewardedCard"), nullptr);
  e->tick(kFrame);
  EXPECT_EQ(text(find("RewardedCard/Countdown/Text")), "10");
  ads->ShowRewardedAd();  // a second press while it plays does nothing
  // With the tick above, less than 0.1 s of the 10 is left, which still shows as 1.
  runUnscaled(9.9);
  EXPECT_EQ(text(find("RewardedCard/Countdown/Text")), "1");
  EXPECT_EQ(e->prefs().getInt("coins"), 0);
  // Bounds the wait to 30 ticks, so a card that never closes ends in failed checks instead of a
  // hang.
  int guard = 0;
  while (find("RewardedCard") && guard++ < 30) e->tick(kFrame);  // the card goes at the end
  EXPECT_EQ(e->prefs().getInt("coins"), 0);
  e->tick(kFrame);  // the reward arrives on the next frame
  EXPECT_EQ(e->prefs().getInt("coins"), 200);
  EXPECT_FLOAT_EQ(e->timeScale(), 1);

  // Closed early: nothing.
  runFrames(*e, 2);
  ads->ShowRewardedAd();
  GameObject* close = find("RewardedCard/CloseButton");
  ASSERT_NE(close, nullptr);
  // 3 of the 10 seconds: this card can be closed during its countdown, unlike the interstitial, at
  // the price of the reward.
  runUnscaled(3);
  tap(*close);
  runFrames(*e, 3);
  EXPECT_EQ(find("RewardedCard"), nullptr);
  // Still the 200 from the first video.
  EXPECT_EQ(e->prefs().getInt("coins"), 200);
  EXPECT_TRUE(e->log().contains("Rewarded Ad full screen content closed."));
}

TEST_F(HouseAds, BannersAndTheRectangleSitWhereTheSettingsSayAndLetTapsThrough) {
  runFrames(*e, 2);
  GameObject* banner = find("Banner");
  ASSERT_NE(banner, nullptr);  // the menu banner from the initialisation
  Rect r = banner->get<RectTransform>()->screenRect();
  EXPECT_NEAR(r.center().x, 640, 1);
  EXPECT_LT(r.y, 20);  // at the top
  tap(*banner);
  EXPECT_EQ(under->taps, 1);

  ads->RequestBannerAdGamePlay();
  runFrames(*e, 3);
  // Looked up again because the new request replaces the banner and the earlier pointer may no
  // longer be valid; the count below checks that just one is left.
  banner = find("Banner");
  ASSERT_NE(banner, nullptr);
  EXPECT_GT(banner->get<RectTransform>()->screenRect().y, 600);  // at the bottom
  EXPECT_EQ(e->persistentScene().findAll("AdManager/AdCanvas/Banner").size(), 1u);

  ads->RequestRectangleAd();
  runFrames(*e, 2);
  GameObject* rect = find("Rectangle");
  ASSERT_NE(rect, nullptr);
  Rect rr = rect->get<RectTransform>()->screenRect();
  // Screen y grows downwards, so a small x and a lower edge beyond 700 mean the bottom left
  // corner.
  EXPECT_LT(rr.x, 20);
  EXPECT_GT(rr.y + rr.h, 700);
  ads->HideRectangle();
  EXPECT_FALSE(rect->activeInHierarchy());
  EXPECT_TRUE(e->log().contains("**************Rectangle Loaded*************"));
}

TEST_F(HouseAds, CardsAreBigTargetsBelowTheGrownUpsGate) {
  ads->ShowRewardedAd();
  ads->ShowInterstitial();
  auto* canvas = e->find("AdManager/AdCanvas")->get<Canvas>();
  EXPECT_GT(canvas->sortingOrder, 0);
  EXPECT_LT(canvas->sortingOrder, 500);
  int buttons = 0;
  for (Vec2 screen : {Vec2{960, 720}, Vec2{1280, 720}, Vec2{1600, 720}}) {
    e->setScreenSize(screen);
    for (Behaviour* b : e->persistentScene().behaviours()) {
      auto* button = dynamic_cast<Button*>(b);
      if (!button || !e->persistentScene().belongsHere(b)) continue;
      ++buttons;
      Rect r = button->get<RectTransform>()->screenRect();
      std::string at = button->gameObject().path();
      EXPECT_GE(r.w, 64.f) << at;
      EXPECT_GE(r.h, 64.f) << at;
      EXPECT_GE(r.x, 0.f) << at;
      EXPECT_LE(r.x + r.w, screen.x) << at;
    }
  }
  EXPECT_EQ(buttons, 6);  // two cards with a close button each (the picture is no button), three shapes
}

// Stories of games this build does not hold (the outdoor games here) are never shown; a build
// with none of the games advertises the app itself.
TEST(HouseAdStories, OnlyGamesThisBuildHolds) {
  struct Case {
    std::vector<const char*> registered;
    std::set<std::string> shown;
  };
  const Case cases[] = {
      {{scenes::kJigsawMainMenu, scenes::kCountingGamePlay, scenes::kAlphaMainMenu, scenes::kSpelling,
        scenes::kPictureMatching},
       {"Try the jigsaw!", "Pop the number balloons!", "Trace the letters!", "Spell a word!", "Match the pictures!"}},
      {{scenes::kKartDrive}, {"Race the karts!"}},
      {{}, {"Come and play in Kids Town!"}},
  };
  for (const Case& c : cases) {
    auto e = makeEngine();
    for (const char* g : c.registered) e->registerScene(g, [](Scene&) {});
    AdManager* ads = nullptr;
    e->registerScene("Screen", [&ads](Scene& s) { ads = buildAdService(s).get<AdManager>(); });
    e->loadSceneNow("Screen");
    runFrames(*e, 4);
    std::set<std::string> shown;
    for (int i = 0; i < 12; ++i) {  // more than one round of every story
      ads->ShowInterstitial();
      GameObject* title = e->find("AdManager/AdCanvas/InterstitialCard/Title");
      ASSERT_NE(title, nullptr) << i;
      shown.insert(title->get<Text>()->text);
      runSeconds(*e, 5.1);
      test::tapAt(*e, e->find("AdManager/AdCanvas/InterstitialCard/CloseButton")->get<RectTransform>()->screenRect().center());
      runFrames(*e, 3);  // closed, and the next one loaded
    }
    EXPECT_EQ(shown, c.shown) << c.registered.size() << " games";
  }
}

TEST_F(HouseAds, TestUnitsSayTheyAreTests) {
  ads->useTestAds = true;
  // The ad loaded during SetUp predates the flag, so a new one is requested before showing.
  ads->RequestInterstitial();
  runFrames(*e, 2);
  ads->ShowInterstitial();
  EXPECT_EQ(text(find("InterstitialCard/AdBadge/Text")), "Test ad");
}

TEST_F(HouseAds, AnUnknownUnitFailsToLoadAndIsRetried) {
  // Replaces the ids after SetUp has loaded its ad, so the one failure counted below comes from
  // this request.
  ads->interstitalAdIds = {"elsewhere/unit"};
  ads->RequestInterstitial();
  runFrames(*e, 2);
  EXPECT_TRUE(e->log().contains("Interstitial ad failed to load an ad with error : no house ad for unit 'elsewhere/unit'"));
  EXPECT_EQ(ads->interstitialFailedCounter, 1);
}

}  // namespace
}  // namespace kt::test

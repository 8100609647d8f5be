// The ad manager on the scripted network: start-up, loads and their retries, showing, the
// reward event, banners, the app-open flow, and every line it writes.
#include "ads/ad_manager.h"

#include <cmath>

#include "ads/toast_service.h"
#include "platform/core/ui.h"
#include "platform/prefs/preference_store.h"
#include "tests/ads/ads_fixture.h"

namespace kt::test {
namespace {

using Level = Log::Level;
constexpr Level kError = Level::Error;

// The empty fixtures only group the tests by subject; the engine, the scripted network and the
// helpers come from AdsFixture.
struct AdManagerStart : AdsFixture {};

TEST_F(AdManagerStart, AsksForChildDirectedAdsGathersConsentAndInitialisesOnce) {
  boot();
  EXPECT_TRUE(net->pausesOnIos);
  EXPECT_TRUE(net->eventsOnMain);
  EXPECT_EQ(net->config.tagForChildDirectedTreatment, RequestConfiguration::Tag::True);
  EXPECT_EQ(net->config.tagForUnderAgeOfConsent, RequestConfiguration::Tag::True);
  EXPECT_EQ(net->config.maxAdContentRating, "G");
  EXPECT_EQ(net->gatherCalls, 1);
  EXPECT_EQ(net->initCalls, 1);  // asked twice (ads allowed, then consent), done once
  EXPECT_TRUE(line("Adapter ScriptedAdapter is Ready"));
  EXPECT_TRUE(line("Adapter SleepyAdapter is NotReady"));
  EXPECT_TRUE(line("Consent updated."));
  // The optional holds true once initialised; after a failure it is empty again, as the next test
  // checks.
  EXPECT_EQ(AdManager::_isInitialized, std::optional<bool>(true));
  // Initialised: an interstitial, a rewarded ad and the menu banner.
  EXPECT_EQ(net->loadCount(Format::Interstitial), 1u);
  EXPECT_EQ(net->loadCount(Format::Rewarded), 1u);
  ASSERT_EQ(net->banners.size(), 1u);
  // The menu banner takes the first banner unit; the banner during play normally takes the second.
  EXPECT_EQ(net->banners[0]->unit, ads->bannerAdIds[0]);
  EXPECT_NE(ads->interstitial, nullptr);
  EXPECT_NE(ads->_rewardedAd, nullptr);
  // Every request is non-personalised.
  for (const auto& l : net->loads) EXPECT_EQ(l.request.extras.at("npa"), "1") << l.unit;
  // Banners keep their requests in lists of their own, apart from net->loads, so they need a
  // second loop.
  for (const auto& b : net->banners)
    for (const auto& r : b->loads) EXPECT_EQ(r.extras.at("npa"), "1");
}

TEST_F(AdManagerStart, AFailedInitialisationIsTriedAgainWhenConsentArrives) {
  // Set ahead of boot(), so that the network already fails when the manager first asks.
  configure = [](AdManager&, ScriptedAdNetwork& n) { n.initFails = true; };
  boot();
  // The first answer (a failure) comes before the consent answer, which initialises again.
  EXPECT_TRUE(line("Ad network initialization failed.", kError));
  // One call comes from ads being allowed and one from the consent answer; the failure in between
  // lets the second through.
  EXPECT_EQ(net->initCalls, 2);
  EXPECT_FALSE(AdManager::_isInitialized.has_value());  // failed twice: ready to try again
}

TEST_F(AdManagerStart, ConsentErrorsAreLoggedAndAdsStillStart) {
  configure = [](AdManager&, ScriptedAdNetwork& n) {
    n.gatherError = "form unavailable";
    // With requests not allowed yet, only the consent answer can start the network, which is why a
    // single call is expected below.
    n.canRequestAds = false;
  };
  boot();
  EXPECT_TRUE(line("Failed to gather consent with error: form unavailable", kError));
  EXPECT_EQ(net->initCalls, 1);  // initialised whatever the consent result
  EXPECT_EQ(net->loadCount(Format::Interstitial), 1u);
}

TEST_F(AdManagerStart, ASecondManagerRemovesItselfAndTheFirstKeepsServing) {
  boot();
  AdManager* first = AdManager::Instance();
  ASSERT_EQ(first, ads);
  // The second service gets a network of its own, so whatever it did would not show in net's
  // counts by way of a shared network.
  e->registerScene("Again", [](Scene& s) { buildAdService(s, std::make_unique<ScriptedAdNetwork>()); });
  e->loadScene("Again");
  frames(3);
  EXPECT_EQ(AdManager::Instance(), first);
  // The first manager is not in the loaded scene, so an object found here could only be the second
  // one.
  EXPECT_EQ(e->scene().find("AdManager"), nullptr);
  EXPECT_EQ(net->initCalls, 1);
  // One more scene change shows that the first manager and the ad it holds outlive the scenes.
  e->loadScene("Other");
  frames(2);
  first->ShowInterstitial();
  EXPECT_TRUE(line("Showing interstitial ad."));
}

struct Interstitials : AdsFixture {};

// Load times of the interstitial chain, in game seconds.
std::vector<double> interstitialLoadTimes(AdsFixture& f, double seconds) {
  std::vector<double> times;
  // Starts from the loads already made, so that only new ones get a time.
  std::size_t seen = f.net->loadCount(Format::Interstitial);
  // Steps one frame at a time, 60 to the second: 70 seconds are 4200 frames, and each time is
  // exact to a frame.
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    f.frames(1);
    // A loop and not a single test, so that two loads in the same frame would give two entries.
    while (f.net->loadCount(Format::Interstitial) > seen) {
      ++seen;
      times.push_back(f.e->time().time);
    }
  }
  return times;
}

TEST_F(Interstitials, FailuresRetryAfterOneToTenSecondsThroughTheUnitsThenStop) {
  configure = [](AdManager& a, ScriptedAdNetwork& n) {
    a.interstitalAdIds = {"unit/a", "unit/b", "unit/c"};
    // Index 0 holds the usual answer for interstitials and index 1 the one for rewarded ads; here
    // each interstitial load fails.
    n.usual[0] = LoadAnswer::fail("no fill");
  };
  boot();  // the first load has failed once
  ASSERT_EQ(ads->interstitialFailedCounter, 1);
  // The waits of 1 to 10 seconds add up to 55, so 70 seconds leave about 15 in which an eleventh
  // retry would show.
  std::vector<double> times = interstitialLoadTimes(*this, 70);
  ASSERT_EQ(times.size(), 10u);  // ten retries, then none
  double previous = 2 * kFrame;  // the first load went out in the second frame
  for (std::size_t k = 0; k < times.size(); ++k) {
    double delay = times[k] - previous;
    // Retry k + 1 waits k + 1 seconds and one frame more, counted from the load before it: the
    // third comes about 3.02 seconds after the second.
    EXPECT_NEAR(delay, static_cast<double>(k + 1) + kFrame, 0.03) << "retry " << k + 1;
    previous = times[k];
  }
  // The first load and the ten retries have each failed once.
  EXPECT_EQ(ads->interstitialFailedCounter, 11);
  const char* order[] = {"unit/a", "unit/b", "unit/c", "unit/a"};
  // Entry 1 of the list is the rewarded load made at start-up, so from the first retry on the
  // interstitials sit one place further: i = 1 reads loads[2]. The fourth load is back at the
  // first unit.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(net->loads[i == 0 ? 0 : i + 1].unit, order[i]) << i;
  EXPECT_EQ(countLines(e->log(), "Interstitial ad failed to load an ad with error : no fill"), 11);
}

TEST_F(Interstitials, ShowingWithNoLoadedAdLogsAndStartsNoLoad) {
  // The load ends with neither an ad nor an error, so nothing is held to show.
  configure = [](AdManager&, ScriptedAdNetwork& n) { n.usual[0] = LoadAnswer::neither(); };
  boot();
  EXPECT_TRUE(line("Unexpected error: Interstitial load event fired with null ad and null error.", kError));
  // Counts the loads of all formats, so a request of another kind after the press would fail the
  // test as well.
  std::size_t loads = net->loads.size();
  ads->ShowInterstitial();
  frames(30);
  EXPECT_TRUE(line("Interstitial ad is not ready yet."));  // an information line: ordinary play
  EXPECT_EQ(net->loads.size(), loads);
}

// The unit index steps on failed loads, not on shows, so the replacement for a closed ad asks for
// the first unit again.
TEST_F(Interstitials, AClosedOrFailedShowLoadsTheNextWithTheSameUnit) {
  configure = [](AdManager& a, ScriptedAdNetwork&) { a.interstitalAdIds = {"unit/a", "unit/b"}; };
  boot();
  ads->ShowInterstitial();
  EXPECT_TRUE(line("Showing interstitial ad."));
  frames(1);
  net->closeShown();
  frames(2);
  EXPECT_TRUE(line("Interstitial ad full screen content closed."));
  // One close writes two lines that differ only in the case of "ad", so both are looked for.
  EXPECT_TRUE(line("Interstitial Ad full screen content closed."));
  EXPECT_TRUE(line("Destroying interstitial ad."));
  // The first load was made at start-up, the second by the close.
  ASSERT_EQ(net->loadCount(Format::Interstitial), 2u);
  EXPECT_EQ(net->lastAd(Format::Interstitial)->unit, "unit/a");

  net->showError = "window lost";
  ads->ShowInterstitial();
  // The mark leaves out the loading lines written at start-up and after the close, which would
  // otherwise match below.
  std::size_t from = mark();
  frames(2);
  // One failed show writes this line twice.
  EXPECT_EQ(countLines(e->log(), "Interstitial ad failed to open full screen content with error : window lost"), 2);
  EXPECT_TRUE(line("Loading interstitial ad.", Level::Info, from));
  EXPECT_EQ(net->loadCount(Format::Interstitial), 3u);
}

struct Rewarded : AdsFixture {};

TEST_F(Rewarded, TheRewardReachesEachListenerOnceAndNeverARemovedOne) {
  boot();
  int a = 0, b = 0;
  // The id is kept because remove() below needs it to name the listener.
  int idA = ads->onRewardedAdComplete.add([&] { ++a; });
  ads->onRewardedAdComplete.add([&] { ++b; });
  ads->ShowRewardedAd();
  frames(1);
  // The reward is granted while the ad is still up, before the close that leads to its
  // replacement.
  net->grantReward(200);
  net->closeShown();
  frames(1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  frames(2);  // the closed ad is replaced
  EXPECT_TRUE(line("Rewarded ad granted a reward: 200"));
  EXPECT_TRUE(line("Rewarded Ad full screen content closed."));
  ads->onRewardedAdComplete.remove(idA);
  ads->ShowRewardedAd();
  frames(1);
  net->grantReward(200);
  frames(1);
  // After its removal the first listener stays at 1, while the other goes on to 2, which shows
  // that the second reward was raised at all.
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
}

// The ad is closed with no reward granted, so the close alone must not count as one.
TEST_F(Rewarded, AnAdClosedEarlyRaisesNothing) {
  boot();
  int rewards = 0;
  ads->addRewardListener([&] { ++rewards; });
  ads->ShowRewardedAd();
  frames(1);
  net->closeShown();
  frames(3);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(net->loadCount(Format::Rewarded), 2u);  // reloaded after the close
}

TEST_F(Rewarded, ASecondPressWhileTheAdIsUpDoesNothingAndTheRewardStillComes) {
  boot();
  int rewards = 0;
  ads->addRewardListener([&] { ++rewards; });
  ads->ShowRewardedAd();
  // Kept from before the close, because lastAd() gives the replacement once the next load is made.
  ScriptedFullScreen* shown = net->lastAd(Format::Rewarded);
  // The second press would have shown the same ad again; a failed second show would then
  // have destroyed the ad being watched.
  net->showError = "already showing";
  // This press comes in the same frame as the first, and the one below a frame later, when the ad
  // is up; neither may reach the ad.
  ads->ShowRewardedAd();
  frames(1);
  ads->ShowRewardedAd();
  EXPECT_EQ(shown->shows, 1);
  EXPECT_FALSE(shown->destroyed);
  // Cleared before the close, so that the show of the new ad at the end of the test can succeed.
  net->showError.clear();
  net->grantReward(200);
  net->closeShown();
  frames(2);
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(shown->destroyed);  // replaced after the close
  // A new ad can be shown again.
  frames(1);
  ads->ShowRewardedAd();
  // The count belongs to the new ad, so 1 means its first show and not a second one of the old ad.
  EXPECT_EQ(net->lastAd(Format::Rewarded)->shows, 1);
}

TEST_F(Rewarded, WithNoAdTheToastApologisesAndANewLoadStarts) {
  configure = [](AdManager&, ScriptedAdNetwork& n) { n.usual[1] = LoadAnswer::fail("offline"); };
  boot();
  EXPECT_TRUE(line("Rewarded ad failed to load an ad with error : offline", kError));
  // Unlike an interstitial, a failed rewarded ad is not asked for again until the player presses.
  EXPECT_EQ(net->loadCount(Format::Rewarded), 1u);  // no retry
  int rewards = 0;
  ads->addRewardListener([&] { ++rewards; });
  ads->ShowRewardedAd();
  frames(1);
  EXPECT_TRUE(line("Rewarded ad is not ready yet."));
  // The press itself starts the second load, which brings an ad for a later press if it succeeds.
  EXPECT_EQ(net->loadCount(Format::Rewarded), 2u);
  ToastService* toast = ads->toast.get();
  ASSERT_NE(toast, nullptr);
  EXPECT_TRUE(toast->band->activeInHierarchy());
  EXPECT_EQ(toast->band->getInChildren<Text>()->text,
            "Sorry! No Video is available. Kindly Try Again Later or Check Your Internet.");
  // A picture and a spoken line for a child who cannot read.
  EXPECT_TRUE(toast->band->find("Picture")->activeInHierarchy());
  ASSERT_FALSE(e->audioRecord().said().empty());
  EXPECT_EQ(e->audioRecord().said().back(), "No video right now. Let's play and win coins!");
  // With a time scale of 0 the game's time stands still, so a toast that counted game time would
  // never go away.
  e->setTimeScale(0);  // a toast goes by the clock on the wall
  runSeconds(*e, 3.6);
  EXPECT_FALSE(toast->band->activeInHierarchy());
  EXPECT_EQ(rewards, 0);
}

struct Units : AdsFixture {};

TEST_F(Units, TestModeUsesTheTestUnitsExceptForBanners) {
  configure = [](AdManager& a, ScriptedAdNetwork&) { a.useTestAds = true; };
  boot();
  ads->RequestRectangleAd();
  // The app-open operations are run by name here, through the table of operations the manager
  // describes.
  ads->callOperation("RequestAndLoadAppOpenAd");
  // Start-up loads the interstitial first and the rewarded ad second; the app-open ad was asked
  // for last.
  EXPECT_EQ(net->loads[0].unit, test_units::kInterstitial);
  EXPECT_EQ(net->loads[1].unit, test_units::kRewarded);
  EXPECT_EQ(net->loads.back().unit, test_units::kAppOpen);
  ASSERT_EQ(net->banners.size(), 2u);
  // The menu banner keeps its own unit in test mode, while the rectangle takes the test unit for
  // banners.
  EXPECT_EQ(net->banners[0]->unit, "house/banner-menu");
  EXPECT_EQ(net->banners[1]->unit, test_units::kBanner);
  EXPECT_EQ(net->banners[1]->size.kind, AdSize::Kind::MediumRectangle);
}

TEST_F(Units, TheGamePlayBannerNeedsASecondUnitExceptASmartBannerInTestMode) {
  // One row gives the settings before a request and the unit expected from it.
  struct Case {
    std::vector<std::string> ids;
    bool testAds;
    BannerAdType type;
    const char* unit;  // null: no banner
  };
  // A simple banner uses the second unit. A smart one uses the first, yet outside test mode it
  // still needs a second in the list: with only "menu" it loads in test mode alone.
  const Case cases[] = {
      {{"menu", "play"}, false, BannerAdType::SimpleBanner, "play"},
      {{"menu", "play"}, false, BannerAdType::SmartBanner, "menu"},
      {{"menu"}, false, BannerAdType::SimpleBanner, nullptr},
      {{"menu"}, false, BannerAdType::SmartBanner, nullptr},
      {{"menu"}, true, BannerAdType::SimpleBanner, nullptr},
      {{"menu"}, true, BannerAdType::SmartBanner, "menu"},
  };
  // The manager starts once for all rows, so each row begins with the banner the row before it
  // left.
  boot();
  for (const Case& c : cases) {
    ads->bannerAdIds = c.ids;
    ads->useTestAds = c.testAds;
    ads->gamePlayBannerType = c.type;
    ads->gamePlayBannerAdPosition = AdPosition::Bottom;
    std::size_t before = net->banners.size();
    // Holds the old banner itself, so that it can still be examined after the manager has let go
    // of it.
    auto held = ads->bannerView;
    ads->RequestBannerAdGamePlay();
    if (!c.unit) {
      EXPECT_EQ(net->banners.size(), before) << c.ids.size() << c.testAds;
      EXPECT_EQ(ads->bannerView, held);  // the banner before stays
      continue;
    }
    ASSERT_EQ(net->banners.size(), before + 1);
    const auto& b = net->banners.back();
    EXPECT_EQ(b->unit, c.unit);
    EXPECT_EQ(b->position, AdPosition::Bottom);
    EXPECT_EQ(b->size.kind, c.type == BannerAdType::SmartBanner ? AdSize::Kind::AnchoredAdaptive : AdSize::Kind::Banner);
    EXPECT_EQ(b->loads.size(), 1u);
    // A banner that gets a successor must be destroyed, or two would be alive at once; a row
    // without a unit never comes this far.
    if (held) {
      EXPECT_TRUE(std::static_pointer_cast<ScriptedBanner>(held)->destroyed);
    }
  }
}

TEST_F(Units, EmptyUnitListsLoadNothingAndLeaveTheIndex) {
  // The lists are emptied ahead of boot(), so that the loads of start-up already meet them.
  configure = [](AdManager& a, ScriptedAdNetwork&) {
    a.interstitalAdIds.clear();
    a.rewardedAdIds.clear();
    a.appOpenAdIds.clear();
  };
  boot();
  EXPECT_EQ(net->loads.size(), 0u);
  EXPECT_TRUE(line("No interstitial ad unit is set: nothing is loaded.", kError));
  EXPECT_TRUE(line("No rewarded ad unit is set: nothing is loaded.", kError));
  // In test mode the test unit loads; its failures cannot step through an empty list.
  ads->useTestAds = true;
  net->usual[0] = LoadAnswer::fail("no fill");
  // The test unit gives the load something to ask for; its failure then reaches the step to the
  // next unit, where the empty list has to be caught.
  ads->RequestInterstitial();
  frames(2);
  EXPECT_TRUE(line("No interstitial ad units are set: the unit index stays.", kError));
  EXPECT_EQ(ads->initAdIndex, 0);
  // No interstitial is involved here: the rewarded and app-open indexes are checked for the same
  // rule, that an empty list leaves them at 0.
  ads->RequestRewarded();
  EXPECT_EQ(ads->rewardedIndex, 0);
  ads->callOperation("LoadAppOpenAgain");
  EXPECT_EQ(ads->appOpenIndex, 0);
}

struct AppOpen : AdsFixture {};

TEST_F(AppOpen, ShowFailuresRetryAfterGrowingDelaysAndStopAfterTwenty) {
  configure = [](AdManager& a, ScriptedAdNetwork& n) {
    a.appOpenAdIds = {"open/a", "open/b"};
    // Loads succeed and only shows fail, so the delays measured below follow failed shows.
    n.showError = "cannot present";
  };
  boot();
  ads->callOperation("RequestAndLoadAppOpenAd");
  frames(2);
  EXPECT_TRUE(line("App Open ad loaded. Please background the app and return."));
  std::vector<double> delays;
  // Runs to 21 because the last failure is the one that must bring no further load.
  for (int failure = 1; failure <= 21; ++failure) {
    net->appStateChanged.raise(AppState::Foreground);
    frames(3);  // shown, failed, handled
    double failedAt = e->time().time;
    // Taken after the failure has been handled, so the next change in the count is the delayed
    // retry.
    std::size_t loads = net->loadCount(Format::AppOpen);
    // Limits the wait to 4200 frames, 70 seconds, which is longer than the longest delay of 64.
    int guard = 0;
    while (net->loadCount(Format::AppOpen) == loads && guard++ < 70 * 60) frames(1);
    // After failure 21 the count stays the same, and the loop ends with 20 delays noted.
    if (net->loadCount(Format::AppOpen) == loads) break;
    delays.push_back(e->time().time - failedAt);
    frames(2);  // loaded
  }
  // The delay doubles with each failure, from 2 seconds up to 64 at the sixth, and stays there.
  const double want[] = {2, 4, 8, 16, 32, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64};
  ASSERT_EQ(delays.size(), 20u);
  for (std::size_t i = 0; i < delays.size(); ++i) EXPECT_NEAR(delays[i], want[i], 0.05) << "failure " << i + 1;
  frames(2);
  EXPECT_TRUE(line("Appopen is not available Right Now"));
  EXPECT_TRUE(ads->appOpenStopped);
  EXPECT_EQ(ads->appOpenFailedToLoadCounter, 21);
  // The unit index steps on every retry (no ad was available).
  std::vector<std::string> units;
  for (const auto& l : net->loads)
    if (l.format == Format::AppOpen) units.push_back(l.unit);
  // The first request and the twenty retries make 21 loads.
  ASSERT_EQ(units.size(), 21u);
  // With two units the index alternates: even entries ask for "open/a" and odd ones for "open/b".
  for (std::size_t i = 0; i < units.size(); ++i) EXPECT_EQ(units[i], i % 2 ? "open/b" : "open/a") << i;
  EXPECT_EQ(net->loads.back().orientation, ScreenOrientation::LandscapeLeft);
}

TEST_F(AppOpen, ForegroundShowsAnAvailableAdUntilItExpires) {
  boot();
  ads->callOperation("RequestAndLoadAppOpenAd");
  frames(2);
  ASSERT_TRUE(ads->IsAppOpenAdAvailable());
  // Going to the background only writes a line; the ad must wait for the return to the foreground.
  net->appStateChanged.raise(AppState::Background);
  frames(2);
  EXPECT_TRUE(line("App State is Background"));
  EXPECT_EQ(net->lastAd(Format::AppOpen)->shows, 0);
  net->appStateChanged.raise(AppState::Foreground);
  frames(2);
  EXPECT_TRUE(line("App State is Foreground"));
  EXPECT_EQ(net->lastAd(Format::AppOpen)->shows, 1);
  net->closeShown();
  frames(3);
  EXPECT_TRUE(line("App open ad closed."));
  // Checked ahead of the long tick, so that the result after it can only come from the ad's age
  // and not from a missing ad.
  ASSERT_TRUE(ads->IsAppOpenAdAvailable());  // the next one
  // A single tick as long as the whole timeout makes the ad too old without stepping through the
  // frames in between.
  e->tick(static_cast<float>(AdManager::APPOPEN_TIMEOUT));
  EXPECT_FALSE(ads->IsAppOpenAdAvailable());
  net->appStateChanged.raise(AppState::Foreground);
  frames(2);
  // The latest ad is the replacement, which was never shown; the earlier count of 1 belongs to the
  // ad before it.
  EXPECT_EQ(net->lastAd(Format::AppOpen)->shows, 0);
}

struct AdLines : AdsFixture {};

// Every line the manager writes for an event, word for word.
TEST_F(AdLines, EveryEventWritesItsLine) {
  configure = [](AdManager& a, ScriptedAdNetwork&) { a.bannerAdIds = {"menu", "play"}; };
  boot();
  ads->RequestRectangleAd();
  ads->callOperation("RequestAndLoadAppOpenAd");
  frames(2);
  // The events are taken from the ads once and raised by hand, so no ad has to be shown. Later
  // rows use the same references even after a row has raised a close or a failure.
  FullScreenAdEvents& inter = net->lastAd(Format::Interstitial)->ad().events;
  FullScreenAdEvents& rew = net->lastAd(Format::Rewarded)->ad().events;
  FullScreenAdEvents& open = net->lastAd(Format::AppOpen)->ad().events;
  // The menu banner was made at start-up and the rectangle by the request above, hence their
  // places in the list.
  BannerView& banner = *net->banners[0];
  BannerView& rect = *net->banners[1];
  AdValue paid{1500, "EUR"};
  struct Case {
    std::function<void()> raise;
    const char* line;
    Level level;
  };
  // Failed shows of interstitial and rewarded ads are errors, while the failures of banners and
  // app-open ads are information lines. A failed rectangle load writes two lines, so it has two
  // rows.
  const Case cases[] = {
      {[&] { inter.OnAdPaid.raise(paid); }, "Interstitial ad paid 1500 EUR.", Level::Info},
      {[&] { inter.OnAdImpressionRecorded.raise(); }, "Interstitial ad recorded an impression.", Level::Info},
      {[&] { inter.OnAdClicked.raise(); }, "Interstitial ad was clicked.", Level::Info},
      {[&] { inter.OnAdFullScreenContentOpened.raise(); }, "Interstitial ad full screen content opened.", Level::Info},
      {[&] { inter.OnAdFullScreenContentClosed.raise(); }, "Interstitial ad full screen content closed.", Level::Info},
      {[&] { inter.OnAdFullScreenContentFailed.raise({"boom"}); },
       "Interstitial ad failed to open full screen content with error : boom", kError},
      {[&] { rew.OnAdPaid.raise(paid); }, "Rewarded ad paid 1500 EUR.", Level::Info},
      {[&] { rew.OnAdImpressionRecorded.raise(); }, "Rewarded ad recorded an impression.", Level::Info},
      {[&] { rew.OnAdClicked.raise(); }, "Rewarded ad was clicked.", Level::Info},
      {[&] { rew.OnAdFullScreenContentOpened.raise(); }, "Rewarded ad full screen content opened.", Level::Info},
      {[&] { rew.OnAdFullScreenContentClosed.raise(); }, "Rewarded ad full screen content closed.", Level::Info},
      {[&] { rew.OnAdFullScreenContentFailed.raise({"boom"}); },
       "Rewarded ad failed to open full screen content with error : boom", kError},
      {[&] { banner.OnBannerAdLoaded.raise(); }, "Banner ad loaded.", Level::Info},
      {[&] { banner.OnBannerAdLoadFailed.raise({"no fill"}); }, "Banner ad failed to load with error: no fill", Level::Info},
      {[&] { banner.OnAdImpressionRecorded.raise(); }, "Banner ad recorded an impression.", Level::Info},
      {[&] { banner.OnAdClicked.raise(); }, "Banner ad recorded a click.", Level::Info},
      {[&] { banner.OnAdFullScreenContentOpened.raise(); }, "Banner ad opening.", Level::Info},
      {[&] { banner.OnAdFullScreenContentClosed.raise(); }, "Banner ad closed.", Level::Info},
      {[&] { banner.OnAdPaid.raise(paid); }, "Banner ad received a paid event. (currency: EUR, value: 1500", Level::Info},
      {[&] { rect.OnBannerAdLoaded.raise(); }, "**************Rectangle Loaded*************", Level::Info},
      {[&] { rect.OnBannerAdLoadFailed.raise({"no fill"}); }, "Rectangle ad failed to load with error: no fill",
       Level::Info},
      {[&] { rect.OnBannerAdLoadFailed.raise({"no fill"}); }, "HandleFailedToReceiveAd event received with message: no fill",
       Level::Info},
      {[&] { rect.OnAdFullScreenContentOpened.raise(); }, "Rectangle ad opening.", Level::Info},
      {[&] { rect.OnAdFullScreenContentClosed.raise(); }, "Rectangle ad closed.", Level::Info},
      {[&] { rect.OnAdPaid.raise(paid); }, "Rectangle ad received a paid event. (currency: EUR, value: 1500",
       Level::Info},
      {[&] { open.OnAdFullScreenContentOpened.raise(); }, "App open ad opened.", Level::Info},
      {[&] { open.OnAdImpressionRecorded.raise(); }, "App open ad recorded an impression.", Level::Info},
      {[&] { open.OnAdClicked.raise(); }, "App open ad recorded a click.", Level::Info},
      {[&] { open.OnAdPaid.raise(paid); }, "App open ad received a paid event. (currency: EUR, value: 1500",
       Level::Info},
      {[&] { open.OnAdFullScreenContentFailed.raise({"gone"}); }, "App open ad failed to show with error: gone",
       Level::Info},
  };
  for (const Case& c : cases) {
    // Each row looks only at lines written after its own mark; "Banner ad loaded.", for one, is
    // already in the log from start-up.
    std::size_t from = mark();
    c.raise();
    frames(2);  // status lines come at the next frame
    EXPECT_TRUE(line(c.line, c.level, from)) << c.line;
  }
}

TEST_F(AdLines, LoadAndStatusLines) {
  boot();
  frames(2);
  struct Case {
    const char* line;
    Level level;
  };
  // These lines come from start-up alone, so they are looked for in the whole log before any
  // further request is made.
  for (Case c : {Case{"Initializing the ad network.", Level::Info}, Case{"Ad network initialization complete.", Level::Info},
                 Case{"Loading interstitial ad.", Level::Info},
                 Case{"Interstitial ad loaded with response : scripted response for house/interstitial", Level::Info},
                 Case{"Loading rewarded ad.", Level::Info},
                 Case{"Rewarded ad loaded with response : scripted response for house/rewarded", Level::Info},
                 Case{"Creating banner view*********", Level::Info}, Case{"Banner ad loaded.", Level::Info}})
    EXPECT_TRUE(line(c.line, c.level)) << c.line;

  // The answer has to be set before the request that it is meant for.
  net->answer(Format::Rewarded, LoadAnswer::neither());
  ads->CreateAndLoadRewardedAd();
  // Looked for before any frame has run: the held ad is dropped when the new request is made, not
  // when its answer comes.
  EXPECT_TRUE(line("Destroying rewarded ad."));
  frames(2);
  EXPECT_TRUE(line("Unexpected error: Rewarded load event fired with null ad and null error.", kError));

  net->answer(Format::AppOpen, LoadAnswer::fail("no fill"));
  ads->callOperation("RequestAndLoadAppOpenAd");
  frames(3);
  EXPECT_TRUE(line("App open ad failed to load with error: no fill"));
  // With no error to quote, the line expected for this answer is the shorter one without a reason.
  net->answer(Format::AppOpen, LoadAnswer::neither());
  ads->callOperation("RequestAndLoadAppOpenAd");
  frames(3);
  EXPECT_TRUE(line("App open ad failed to load."));
}

TEST_F(AdLines, PrivacyShowsTheFormAndOpensThePolicy) {
  boot();
  ads->ShowPrivacy();
  frames(1);
  EXPECT_EQ(net->privacyForms, 1);
  ASSERT_EQ(e->app().openedUrls().size(), 1u);
  EXPECT_EQ(e->app().openedUrls()[0], kPrivacyPolicyLink);
  // A form that fails is logged as an error, but the policy still opens, which makes the second
  // address in the list.
  net->privacyError = "no form";
  ads->ShowPrivacy();
  frames(2);
  EXPECT_TRUE(line("Failed to show consent privacy form with error: no form", kError));
  EXPECT_EQ(e->app().openedUrls().size(), 2u);
}

struct AdsOff : AdsFixture {};

TEST_F(AdsOff, TheGrownUpsPreferenceMeansNoAdIsEverReady) {
  // Written before boot(), so that the manager finds the preference when it starts.
  e->prefs().setInt(kNoAdsKey, 1);
  boot();
  EXPECT_TRUE(ads->adsOff());
  // With ads off the network is not even initialised, so there is nothing to load from.
  EXPECT_EQ(net->initCalls, 0);
  EXPECT_TRUE(net->loads.empty());
  EXPECT_TRUE(net->banners.empty());
  // Direct requests must come to nothing as well, not just the loads of start-up.
  ads->RequestBannerAdGamePlay();
  ads->RequestRectangleAd();
  ads->ShowInterstitial();
  EXPECT_TRUE(line("Interstitial ad is not ready yet."));  // an information line: ordinary play
  ads->ShowRewardedAd();
  frames(2);
  EXPECT_TRUE(line("Rewarded ad is not ready yet."));
  EXPECT_TRUE(net->loads.empty());
  EXPECT_TRUE(net->banners.empty());
  // Turned back on: the ads start.
  e->prefs().setInt(kNoAdsKey, 0);
  // The manager does not follow the preference by itself here: this call makes it read the new
  // value and start the network for the first time.
  ads->ApplyAdsSetting();
  frames(3);
  EXPECT_EQ(net->initCalls, 1);
  EXPECT_NE(ads->interstitial, nullptr);
}

TEST_F(AdsOff, TurningAdsOffDropsEveryHeldAd) {
  boot();
  // Adds a second banner beside the one for the menu, so that both kinds are seen to go.
  ads->RequestRectangleAd();
  // Keeps the banner alive for the check below, as the manager's own pointer is null by then.
  auto banner = std::static_pointer_cast<ScriptedBanner>(ads->bannerView);
  e->prefs().setInt(kNoAdsKey, 1);
  ads->ApplyAdsSetting();
  // Holds as soon as the call returns, with no frame in between.
  EXPECT_EQ(ads->interstitial, nullptr);
  EXPECT_EQ(ads->_rewardedAd, nullptr);
  EXPECT_EQ(ads->bannerView, nullptr);
  EXPECT_TRUE(banner->destroyed);
  EXPECT_TRUE(net->banners[1]->destroyed);
}

TEST_F(AdsOff, TheRunOptionWins) {
  // The option is a static of the class, so it can be set before there is a manager. The
  // preference is left alone, so the option by itself keeps the network from starting.
  AdManager::noAdsOption = true;
  boot();
  EXPECT_EQ(net->initCalls, 0);
  EXPECT_TRUE(net->loads.empty());
}

}  // namespace
}  // namespace kt::test

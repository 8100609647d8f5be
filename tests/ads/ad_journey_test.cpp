// Journeys of the ads through the game's real scenes, played as scripts of the scripted mode.
// A stand-in scene plays the coin warning until the town and the hub exist.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "ads/ad_manager.h"
#include "ads/ad_service_setup.h"
#include "app/game_scenes.h"
#include "platform/core/engine.h"
#include "platform/core/script_runner.h"
#include "tests/ads/coin_warning_stand_in.h"
#include "tests/platform/core/test_engine.h"

namespace kt::test {
namespace {

int playJourney(const std::string& file, bool noAds, std::string& out) {
  std::ifstream in(std::string(KT_ADS_JOURNEYS) + "/" + file);
  std::stringstream text;
  text << in.rdbuf();
  AdManager::noAdsOption = noAds;
  auto e = makeEngine();
  registerGameScenes(*e);
  e->registerScene("CoinWarning", buildCoinWarningScene);
  // The ad service belongs to the app: it is there before the first scene.
  buildAdService(e->persistentScene());
  e->loadSceneNow(kFirstScene);
  std::stringstream report;
  ScriptRunner script(*e, text.str(), report);
  if (!script.syntaxErrors().empty()) {
    for (const auto& err : script.syntaxErrors()) out += err + "\n";
    return script.exitCode();
  }
  for (long long i = 0; i < 60LL * 60 * 10; ++i) {
    script.advance();
    if (script.finished()) break;
    e->tick(kFrame);
  }
  AdManager::noAdsOption = false;
  out = report.str();
  return script.finished() ? script.exitCode() : -1;
}

TEST(AdJourney, InterstitialOnTheSecondPlayAndTheRewardedVideoToItsEnd) {
  std::string out;
  EXPECT_EQ(playJourney("ads_journey.txt", false, out), 0) << out;
  EXPECT_NE(out.find("0 failed"), std::string::npos) << out;
  if (std::getenv("KT_SHOW_JOURNEY")) std::cout << out;
}

TEST(AdJourney, WithAdsOffNothingShowsAndNoVideoIsOffered) {
  std::string out;
  EXPECT_EQ(playJourney("no_ads_journey.txt", true, out), 0) << out;
  EXPECT_NE(out.find("0 failed"), std::string::npos) << out;
}

}  // namespace
}  // namespace kt::test

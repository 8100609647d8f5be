// What the ads cost a frame of logic: the main menu with no ad views, and with the house
// banner and medium rectangle up (headless: the frame loop only, no drawing).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ads/ad_manager.h"
#include "ads/ad_service_setup.h"
#include "app/game_scenes.h"
#include "platform/core/engine.h"

namespace kt {
namespace {

constexpr float kFrame = 1.f / 60;

void menuFrames(benchmark::State& state, bool withAds) {
  std::string templ = "/tmp/kt-ads-XXXXXX";
  std::filesystem::path dir = mkdtemp(templ.data());
  {
    EngineOptions o;
    o.dataDir = dir;
    o.seed = 1;
    o.echoLog = false;
    Engine e(o);
    registerGameScenes(e);
    buildAdService(e.persistentScene());
    e.loadSceneNow("MainMenu");
    for (int i = 0; i < 10; ++i) e.tick(kFrame);  // initialised, loaded, the menu banner up
    AdManager* ads = AdManager::Instance();
    if (withAds) {
      ads->RequestRectangleAd();
    } else {
      ads->DestroyBanner();
      ads->bannerView.reset();
    }
    for (int i = 0; i < 10; ++i) e.tick(kFrame);
    for (auto _ : state) e.tick(kFrame);
    state.counters["persistentObjects"] = static_cast<double>(e.persistentScene().objectCount());
  }
  std::filesystem::remove_all(dir);
}

void BM_MenuFrameWithoutAdViews(benchmark::State& state) { menuFrames(state, false); }
void BM_MenuFrameWithBannerAndRectangle(benchmark::State& state) { menuFrames(state, true); }
BENCHMARK(BM_MenuFrameWithoutAdViews)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuFrameWithBannerAndRectangle)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kt

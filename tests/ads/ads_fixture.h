#pragma once
// An engine whose first scene builds the ad service on the scripted network.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "ads/ad_manager.h"
#include "ads/ad_service_setup.h"
#include "tests/ads/scripted_ad_network.h"
#include "tests/platform/core/test_engine.h"

namespace kt::test {

// Exactly this line, at this level, since line `from`.
inline bool hasLine(const Log& log, const std::string& text, Log::Level level = Log::Level::Info, std::size_t from = 0) {
  const auto lines = log.since(from);
  return std::any_of(lines.begin(), lines.end(), [&](const Log::Line& l) { return l.text == text && l.level == level; });
}

inline int countLines(const Log& log, const std::string& text) {
  return static_cast<int>(
      std::count_if(log.lines().begin(), log.lines().end(), [&](const Log::Line& l) { return l.text == text; }));
}

struct AdsFixture : ::testing::Test {
  std::unique_ptr<Engine> e = makeEngine();
  ScriptedAdNetwork* net = nullptr;
  AdManager* ads = nullptr;
  // Settings applied before the first frame.
  std::function<void(AdManager&, ScriptedAdNetwork&)> configure;

  void boot() {
    e->registerScene("Boot", [this](Scene& s) {
      auto n = std::make_unique<ScriptedAdNetwork>();
      net = n.get();
      GameObject& root = buildAdService(s, std::move(n));
      ads = root.get<AdManager>();
      if (configure) configure(*ads, *net);
    });
    e->registerScene("Other", [](Scene& s) { s.create("Thing"); });
    e->loadSceneNow("Boot");
    e->tick(kFrame);  // start: consent and initialisation asked for
    e->tick(kFrame);  // initialised: first loads asked for
    e->tick(kFrame);  // loads answered
  }
  void frames(int n = 1) { runFrames(*e, n); }
  std::size_t mark() const { return e->log().mark(); }
  bool line(const std::string& t, Log::Level l = Log::Level::Info, std::size_t from = 0) const {
    return hasLine(e->log(), t, l, from);
  }
  void TearDown() override { AdManager::noAdsOption = false; }
};

}  // namespace kt::test

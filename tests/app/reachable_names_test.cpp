// Every class, field, operation and class-wide value of the built games is reachable by its
// own name in the scripted mode: reachable_names.txt lists them scene by scene, and each scene
// is loaded and every name resolved as `Class.name` would be.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ads/no_ad_network.h"
#include "app/game_scenes.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/script_runner.h"
#include "platform/prefs/preference_store.h"
#include "shell/app_services.h"
#include "tests/platform/core/test_engine.h"

namespace kt {
namespace {

constexpr double kSettleSeconds = 1.2;  // the first balloons, pieces and tiles are out by then

// Lines: `pref KEY VALUE` and `set Class.value VALUE` set up the next scene; `scene NAME`
// loads it; `Class name name ...` lists what must resolve there.
TEST(ReachableNames, EveryListedNameResolvesInItsScene) {
  auto e = test::makeEngine();
  registerGameScenes(*e);
  createAppServices(*e, std::make_unique<NoAdNetwork>());
  std::ifstream in(KT_REACHABLE_NAMES);
  ASSERT_TRUE(in) << KT_REACHABLE_NAMES;
  std::string text, scene;
  int number = 0, resolved = 0;
  std::ostringstream missing;
  while (std::getline(in, text)) {
    ++number;
    bool ok;
    auto w = splitScriptWords(text, ok);
    if (w.empty() || w[0][0] == '#') continue;
    ASSERT_TRUE(ok) << "line " << number;
    if (w[0] == "pref") {
      e->prefs().setInt(w.at(1), std::stoi(w.at(2)));
    } else if (w[0] == "set") {
      std::size_t dot = w.at(1).find('.');
      const FieldAccess* fa = e->statics().find(w[1].substr(0, dot), w[1].substr(dot + 1));
      ASSERT_TRUE(fa && fa->set && fa->set(parseScriptValue(w.at(2)))) << "line " << number;
    } else if (w[0] == "scene") {
      scene = w.at(1);
      ASSERT_TRUE(e->loadSceneNow(scene)) << scene;
      test::runSeconds(*e, kSettleSeconds);
    } else {
      const std::string& cls = w[0];
      Behaviour* b = e->findByClass(cls);
      if (!b && !e->statics().hasClass(cls)) {
        missing << scene << ": no " << cls << "\n";
        continue;
      }
      for (std::size_t k = 1; k < w.size(); ++k) {
        bool found = (b && (b->fields().findField(w[k]) || b->fields().findOp(w[k]))) || e->statics().find(cls, w[k]);
        if (found) ++resolved;
        else missing << scene << ": " << cls << "." << w[k] << "\n";
      }
    }
  }
  EXPECT_TRUE(missing.str().empty()) << "not reachable:\n" << missing.str();
  EXPECT_GT(resolved, 0);
}

}  // namespace
}  // namespace kt

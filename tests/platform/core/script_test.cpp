/*
 * Runs short text scripts against toy scenes and checks the exit code, the printed report and the
 * state left in the engine. The fixture's play() alternates the runner's advance() with engine
 * ticks until the script ends. The exit code is 0 when all went well, 1 when a line failed while
 * running and 2 when the script could not be parsed. Scripts name things by object path, by
 * Class.field as listed in describe(), or by a static registered with the engine. The drag tests
 * swap the menu for a 2D scene with its own picker.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "platform/core/components.h"
#include "platform/core/engine.h"
#include "platform/core/script_runner.h"
#include "platform/core/ui.h"
#include "platform/prefs/preference_store.h"
#include "tests/platform/core/test_engine.h"

namespace kt {
namespace {

// A menu whose Play leaves one trace for each kind of check: volume, an active flag, a preference,
// a static, speech and a delayed call. A script can reach only the names that describe() gives, so
// renaming one there breaks the scripts below.
class TestMenu : public Behaviour {
  KT_BEHAVIOUR(TestMenu)
 public:
  // Belongs to the class, so describe() leaves it out; the fixture registers it with the engine's
  // statics and resets it for each test.
  static inline int sceneNum = 0;
  Handle<GameObject> loadigImg;
  Handle<GameObject> coinsTxt;
  std::vector<Handle<GameObject>> panels;
  int currrentNum = 0;

  void describe(Fields& f) override {
    f.field("loadigImg", loadigImg);
    f.field("coinsTxt", coinsTxt);
    f.field("panels", panels);
    f.field("currrentNum", currrentNum);
    f.op("Play", [this] { Play(); });
    // std::get throws unless the argument holds an int, so the script has to pass a whole number.
    f.opWithArg("Add", [this](const Value& v) { currrentNum += std::get<int>(v); });
  }
  void Play() {
    engine().setGlobalVolume(0);
    loadigImg->setActive(true);
    engine().prefs().setInt("coins", engine().prefs().getInt("coins") + 10);
    sceneNum = 3;
    engine().speak("Let's play!");
    // describe() lists no Leave operation; the journey script looks for this name in the log.
    invoke("Leave", 2);
  }
  // The text is filled once, at start, so the journey script sets the preference to 40 before it
  // loads the scene. Play later raises the stored number to 50 without touching the text.
  void start() override { coinsTxt->get<Text>()->text = std::to_string(engine().prefs().getInt("coins")); }
};

void buildMenu(Scene& s) {
  auto& canvas = s.create("Canvas");
  canvas.add<Canvas>();
  auto& menu = canvas.add<TestMenu>();
  auto& play = s.create("PlayButton", &canvas);
  auto& rt = play.add<RectTransform>();
  // With no anchors or position set, the button's centre is at (640, 360), the point that the
  // failure messages below quote.
  rt.sizeDelta = {300, 120};
  play.add<Image>();
  play.add<Button>().bind(menu, "Play");
  auto& coins = s.create("Coins", &canvas);
  coins.add<RectTransform>();
  coins.add<Text>();
  // Created after the button, so it lies on top of it once it is shown and has an Image.
  auto& loading = s.create("Loading", &canvas);
  loading.add<RectTransform>();
  loading.setActive(false);
  s.create("Bar", &loading);
  menu.loadigImg = &loading;
  menu.coinsTxt = &coins;
  // The order matters: scripts use panels[1] for Coins, and panels[5] is out of range.
  menu.panels = {&loading, &coins};
}

// Follows the pointer in world space but keeps its own z. The count of drag events tells the tests
// how many steps a scripted drag took.
struct Draggable : Behaviour {
  KT_BEHAVIOUR(Draggable)
 public:
  int drags = 0;
  bool released = false;
  void describe(Fields& f) override { f.field("drags", drags); }
  void onDrag(const PointerEvent& ev) override {
    ++drags;
    transform().setPosition({ev.world.x, ev.world.y, transform().position().z});
  }
  void onPointerUp(const PointerEvent&) override { released = true; }
};

struct Script : ::testing::Test {
  std::unique_ptr<Engine> e = test::makeEngine();
  std::ostringstream out;
  void SetUp() override {
    TestMenu::sceneNum = 0;
    e->registerScene("TestMenu", buildMenu);
    e->registerScene("Other", [](Scene& s) { s.create("Thing"); });
    e->statics().add("TestMenu", "sceneNum", TestMenu::sceneNum);
    e->loadSceneNow("TestMenu");
  }
  // Ticks only while the script is unfinished, so no game time passes after its last line. The
  // limit of 100000 rounds keeps a script that never ends from hanging the run. The report is
  // appended to `out`, so a test that plays several scripts must clear it when older messages
  // could match.
  int play(const std::string& script) {
    ScriptRunner r(*e, script, out);
    for (int i = 0; i < 100000 && !r.finished(); ++i) {
      r.advance();
      if (!r.finished()) e->tick(test::kFrame);
    }
    return r.exitCode();
  }
};

TEST_F(Script, PassingJourney) {
  int code = play(R"(# a comment
set pref coins 40
load TestMenu
wait 0.1
expect scene testmenu
expect text Canvas/Coins "40"
expect hidden TestMenu.loadigImg
tap Canvas/PlayButton
expect shown TestMenu.loadigImg
expect shown TestMenu.loadigImg/Bar
expect shown TestMenu.panels[1]
expect value TestMenu.sceneNum 3
expect value TestMenu.currrentNum 0
call TestMenu.Add 5
expect value TestMenu.currrentNum 5
expect value TestMenu.loadigImg Loading
expect pref coins 50
expect volume 0
expect timescale 1
expect said "Let's play!"
expect log "Leave"
expect nolog "Nothing like this"
key space down
frames 3
key space up
load Other
wait 0.1
expect scene Other
)");
  EXPECT_EQ(code, 0) << out.str();
  // Only the 17 expect lines count as passed; commands such as set, load, tap and call do not add
  // to the total.
  EXPECT_NE(out.str().find("17 passed, 0 failed"), std::string::npos) << out.str();
}

TEST_F(Script, FailingExpectAndUnknownNamesAreReportedWithTheirLines) {
  int code = play("expect pref coins 7\nexpect shown Canvas/Nowhere\nexpect value TestMenu.nothing 1\n"
                  "expect value TestMenu.panels[5] 1\nexpect shown Canvas/Coins\n");
  EXPECT_EQ(code, 1);
  const std::string s = out.str();
  EXPECT_NE(s.find("FAIL line 1: expect pref coins 7 (saw 0)"), std::string::npos) << s;
  EXPECT_NE(s.find("error line 2: no object at Canvas/Nowhere"), std::string::npos) << s;
  EXPECT_NE(s.find("error line 3: TestMenu has no field nothing"), std::string::npos) << s;
  EXPECT_NE(s.find("error line 4"), std::string::npos) << s;
  EXPECT_NE(s.find("ok line 5"), std::string::npos) << s;
  EXPECT_NE(s.find("1 passed, 4 failed"), std::string::npos) << s;
}

TEST_F(Script, MalformedLinesStopTheScriptBeforeItRuns) {
  // The first line is valid on purpose: had it run, sceneNum would be 3. The whole script is
  // parsed before anything runs, and each bad line is reported, not just the first.
  int code = play("tap Canvas/PlayButton\nwait soon\nexpect text Canvas/Coins \"unclosed\njump 3\n");
  EXPECT_EQ(code, 2);
  const std::string s = out.str();
  EXPECT_NE(s.find("line 2"), std::string::npos);
  EXPECT_NE(s.find("line 3"), std::string::npos);
  EXPECT_NE(s.find("line 4: unknown command 'jump'"), std::string::npos) << s;
  EXPECT_EQ(TestMenu::sceneNum, 0) << "nothing ran";
}

TEST_F(Script, WaitCountsUnscaledTimeAtSixtyFramesASecond) {
  // Game time stands still, yet the wait must end: 2 seconds at 60 frames each is 120 frames, give
  // or take one.
  e->setTimeScale(0);
  long long before = e->time().frameCount;
  EXPECT_EQ(play("wait 2\n"), 0);
  EXPECT_NEAR(static_cast<double>(e->time().frameCount - before), 120, 1);
}

// A press on an object may land on one of its own children: that is not covered.
TEST_F(Script, APressMayLandOnAChildOfTheObject) {
  Scene& sc = e->scene();
  auto& label = sc.create("Label", sc.find("Canvas/PlayButton"));
  // Smaller than the 300 by 120 button and lying on its middle, so the tap at the button's centre
  // meets the label first.
  label.add<RectTransform>().sizeDelta = {100, 40};
  label.add<Image>();
  EXPECT_EQ(play("tap Canvas/PlayButton\n"), 0) << out.str();
  EXPECT_EQ(out.str().find("error"), std::string::npos) << out.str();
}

TEST_F(Script, CoveredOrHiddenTargetsFailAndPressNothing) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> setUp;
    const char* message;
  };
  // Each case spoils the target in one way and names the message expected for it. For the button
  // off the screen, the shift of 2000 is added to the centre's 640, which gives 2640.
  const Case cases[] = {
      {"under a panel",
       [](Scene& sc) {
         GameObject* loading = sc.find("Canvas/Loading");
         loading->get<RectTransform>()->sizeDelta = {800, 600};
         // The panel has no Image until now, and it needs one to catch the press.
         loading->add<Image>();
         loading->setActive(true);
       },
       "error line 1: Canvas/PlayButton is covered by Canvas/Loading: tap Canvas/PlayButton"},
      {"hidden", [](Scene& sc) { sc.find("Canvas/PlayButton")->setActive(false); },
       "error line 1: Canvas/PlayButton is hidden: tap Canvas/PlayButton"},
      {"hidden parent", [](Scene& sc) { sc.find("Canvas")->setActive(false); }, "Canvas/PlayButton is hidden"},
      {"off the screen", [](Scene& sc) { sc.find("Canvas/PlayButton")->get<RectTransform>()->anchoredPosition = {2000, 0}; },
       "Canvas/PlayButton is off the screen at (2640, 360)"},
      {"not a target", [](Scene& sc) { sc.find("Canvas/PlayButton")->get<Image>()->raycastTarget = false; },
       "nothing to press at (640, 360) where Canvas/PlayButton is"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    out.str("");
    // A fresh scene undoes the previous case's change, just as emptying the report keeps its
    // messages from matching here.
    e->loadSceneNow("TestMenu");
    c.setUp(e->scene());
    // The script carries on after the failed tap, and the two frames give a click that got through
    // time to run Play, which the sceneNum check would reveal.
    EXPECT_EQ(play("tap Canvas/PlayButton\nframes 2\npress TestMenu.panels[1]\nrelease\n"), 1);
    const std::string s = out.str();
    EXPECT_NE(s.find(c.message), std::string::npos) << s;
    EXPECT_NE(s.find("0 passed, 2 failed"), std::string::npos) << s;
    EXPECT_EQ(TestMenu::sceneNum, 0) << "the button ran";
  }
}

// Picks objects within a few pixels of their position through the main camera, as a 2D
// collider would.
class DiscPicker : public SceneSystem {
 public:
  DiscPicker(Engine& e, float radius) : engine_(e), radius_(radius) {}
  // List order is stacking order, with the last entry on top.
  std::vector<Handle<GameObject>> objects;
  GameObject* pick(Vec2 screen) override {
    Camera* cam = engine_.mainCamera();
    // Searches from the top down, so the later of two overlapping objects is returned. Handles
    // whose object has gone and hidden objects are passed over.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
      if (GameObject* o = it->get(); o && o->activeInHierarchy()) {
        Vec2 d = cam->worldToScreen(o->transform().position(), engine_.screenSize()) - screen;
        // Compares squares to avoid a root. With a radius of 20, an offset of (12, 16) gives 144 +
        // 256 = 400 and still counts.
        if (d.x * d.x + d.y * d.y <= radius_ * radius_) return o;
      }
    return nullptr;
  }

 private:
  Engine& engine_;
  float radius_;
};

struct ScriptDrag : Script {
  void SetUp() override {
    // The base fixture has to run first, as it registers the menu scenes and the static; the Drag
    // scene then replaces the loaded menu.
    Script::SetUp();
    e->registerScene("Drag", [this](Scene& s) {
      auto& cam = s.create("Main Camera");
      // The picker projects positions through the engine's main camera, so the scene must provide
      // one.
      cam.tag = "MainCamera";
      cam.transform().localPosition = {0, 0, -10};
      cam.add<Camera>().orthographic = true;
      auto& tile = s.create("Tile");
      tile.add<Draggable>();
      auto& slot = s.create("Slot");
      slot.transform().localPosition = {-3, 2, 0};
      auto& cover = s.create("Cover");
      cover.transform().localPosition = {-3, 2, 0};
      // Shares the slot's position and would win every pick there, so it stays hidden until a test
      // shows it.
      cover.setActive(false);
      auto& picker = s.addSystem<DiscPicker>(*e, 20.f);
      picker.objects = {Handle<GameObject>(&tile), Handle<GameObject>(&slot), Handle<GameObject>(&cover)};
    });
    e->loadSceneNow("Drag");
  }
  Vec3 tileAt() { return e->scene().find("Tile")->transform().position(); }
};

TEST_F(ScriptDrag, DragsTheObjectToAWorldPointAndOntoAnother) {
  // One straight drag is 12 drag events. The tile goes where the pointer is, so its final position
  // shows where the last event landed.
  EXPECT_EQ(play("drag Tile 3 -1\nexpect value Draggable.drags 12\n"), 0) << out.str();
  EXPECT_NEAR(tileAt().x, 3, 1e-3);
  EXPECT_NEAR(tileAt().y, -1, 1e-3);
  EXPECT_EQ(play("drag Tile to Slot\n"), 0) << out.str();
  EXPECT_NEAR(tileAt().x, -3, 1e-3);
  EXPECT_NEAR(tileAt().y, 2, 1e-3);
  EXPECT_TRUE(e->scene().find("Tile")->get<Draggable>()->released);
}

TEST_F(ScriptDrag, DragsThroughWorldPointsInOrderAndLiftsAtTheLast) {
  // Two legs of 12 events each, first to (3, -1) and then to (-2, 2), make 24.
  EXPECT_EQ(play("drag Tile through 3 -1 -2 2\nexpect value Draggable.drags 24\n"), 0) << out.str();
  EXPECT_NEAR(tileAt().x, -2, 1e-3);
  EXPECT_NEAR(tileAt().y, 2, 1e-3);
  EXPECT_TRUE(e->scene().find("Tile")->get<Draggable>()->released);
  // A single number is no point, so the command is refused and the report shows its usage.
  EXPECT_NE(play("drag Tile through 3\n"), 0);
  EXPECT_NE(out.str().find("NAME through X Y [X Y ...]"), std::string::npos) << out.str();
}

TEST_F(ScriptDrag, ADragStartsOnlyWhereAFingerReachesTheObject) {
  // The tile lies on the slot, under the cover that was just shown.
  EXPECT_EQ(play("drag Tile to Slot\n"), 0) << out.str();
  e->scene().find("Cover")->setActive(true);
  EXPECT_EQ(play("drag Tile 3 -1\n"), 1);
  EXPECT_NE(out.str().find("error line 1: Tile is covered by Cover: drag Tile 3 -1"), std::string::npos) << out.str();
  // Still at the slot's x: the refused drag moved nothing.
  EXPECT_NEAR(tileAt().x, -3, 1e-3);
}

TEST(ScriptWords, QuotesAndEscapes) {
  bool ok;
  auto w = splitScriptWords(R"(expect text A/B "REWARD: 20 COINS" x)", ok);
  ASSERT_TRUE(ok);
  // Stops before w[3] is read if the split went wrong. The quoted text counts as one word, without
  // its quotes, which makes five.
  ASSERT_EQ(w.size(), 5u);
  EXPECT_EQ(w[3], "REWARD: 20 COINS");
  // The raw string passes the backslashes through, and the splitter turns each \" into a plain
  // quote inside the word.
  w = splitScriptWords(R"(expect said "say \"hi\"")", ok);
  EXPECT_EQ(w[2], "say \"hi\"");
  // An unclosed quote is reported through ok alone, so callers have to check it before using the
  // words.
  splitScriptWords("expect said \"open", ok);
  EXPECT_FALSE(ok);
}

}  // namespace
}  // namespace kt

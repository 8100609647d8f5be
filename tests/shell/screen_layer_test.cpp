/*
 * Tests what the screens share: the start-up steps, buttons bound to named operations, pause
 * panels, recovery from a failed scene load, and the services that outlive scenes. Small screens
 * made for the tests exercise the common base, while the real menu and room show the same rules in
 * use. Scenes are registered by name with a builder that runs on loading, so leaving one
 * unregistered is how a missing scene is staged. The last test sweeps the menu and the room at
 * three widths for covered or overlapping buttons.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/ad_manager.h"
#include "ads/ad_service_setup.h"
#include "platform/prefs/preference_store.h"
#include "progress/data_management.h"
#include "shell/final_main_menu.h"
#include "shell/keys.h"
#include "shell/parental_gate.h"
#include "shell/room_scene_controller.h"
#include "tests/shell/shell_fixture.h"
#include "tests/shell/three_button_screen.h"

namespace kt {
namespace {

// Searches the whole record of the run, so it tells that a clip has played at some time, not that
// it was the latest.
bool played(Engine& e, const std::string& clip) {
  auto& p = e.audioRecord().played();
  return std::any_of(p.begin(), p.end(), [&](auto& x) { return x.clip == clip; });
}

// Counts requests, whether or not an ad was ready: either log line adds one. The log covers the
// whole run, so the result is a running total across scene loads.
std::size_t interstitialsAsked(Engine& e) {
  std::size_t n = 0;
  for (auto& l : e.log().lines())
    n += l.text.find("Interstitial ad is not ready yet.") != std::string::npos ||
         l.text.find("Showing interstitial ad.") != std::string::npos;
  return n;
}

struct ThreeButtons : ::testing::Test {
  test::ShellGame g;
  TrioScreen* trio() { return g.e->scene().findBehaviour<TrioScreen>(); }
  // The scene must be registered before it is loaded; the tick afterwards lets the screen's start
  // code run.
  void open() {
    g.e->registerScene("Trio", buildTrioScreen);
    g.e->loadSceneNow("Trio");
    g.e->tick(test::kFrame);
  }
};

TEST_F(ThreeButtons, StartsWithTheSharedPrologue) {
  // The screen reads the mute flag when it starts, so it is written before open(), and the scene
  // is loaded again after the flag changes back.
  g.e->prefs().setInt(keys::kSound, 1);
  open();
  EXPECT_FLOAT_EQ(g.e->globalVolume(), 0) << "this screen honours the mute switch";
  EXPECT_FALSE(trio()->loadingImg->activeSelf());
  EXPECT_TRUE(g.e->find("Music")->get<AudioSource>()->isPlaying());
  g.e->prefs().setInt(keys::kSound, 0);
  g.e->loadSceneNow("Trio");
  g.e->tick(test::kFrame);
  EXPECT_FLOAT_EQ(g.e->globalVolume(), 1);
}

TEST_F(ThreeButtons, EachButtonRunsItsOperationThroughAFinger) {
  open();
  for (const char* b : {"Canvas/RoomButton", "Canvas/HomeButton", "Canvas/HelloButton"}) {
    auto* button = g.e->find(b)->get<Button>();
    // Operations are looked up by name at run time; this catches a misspelt one, which the
    // compiler would not.
    EXPECT_TRUE(button->resolves()) << b;
  }
  EXPECT_EQ(g.e->find("Canvas/HomeButton")->get<Button>()->operation, "Home");

  g.tap("Canvas/HelloButton");
  EXPECT_EQ(g.e->audioRecord().said().back(), "Hello!");
  EXPECT_TRUE(played(*g.e, "click"));

  g.tap("Canvas/RoomButton");
  // Must stay at 0 here, because the check after Home expects a total of exactly 1 from the same
  // log.
  EXPECT_EQ(interstitialsAsked(*g.e), 0u);
  EXPECT_TRUE(trio()->loadingImg->activeInHierarchy());
  EXPECT_FLOAT_EQ(g.e->globalVolume(), 0);
  test::runSeconds(*g.e, 2.1);
  EXPECT_EQ(g.e->scene().name(), "RoomScene");

  g.e->loadSceneNow("Trio");
  g.e->tick(test::kFrame);
  g.tap("Canvas/HomeButton");
  EXPECT_EQ(interstitialsAsked(*g.e), 1u) << "Home asks for an interstitial, Room does not";
  test::runSeconds(*g.e, 2.1);
  EXPECT_EQ(g.e->scene().name(), "MainMenu");
}

// A screen with the three panels of the pause pattern.
class PausingScreen : public Screen {
  KT_BEHAVIOUR(PausingScreen)
 public:
  Handle<GameObject> pausePanel, menuPanel, instructionPanel;
  // The base receives the addresses of the handles before they are constructed, since C++ builds
  // bases first. It may keep the addresses but must not read through them until the constructor
  // has finished; the scene builder fills the handles later.
  PausingScreen()
      : Screen({.pausePanel = &pausePanel, .menuPanel = &menuPanel, .instructionPanel = &instructionPanel}) {}
};

TEST(ScreenLayer, PauseResumeMenuAndOkOverTheScreensPanels) {
  auto e = test::makeEngine();
  PausingScreen* screen = nullptr;
  // The builder runs inside loadSceneNow, so screen stays null until then. It is captured by
  // reference to bring the pointer out.
  e->registerScene("Paused", [&](Scene& s) {
    screen = &buildScreen<PausingScreen>(s);
    auto& canvas = screen->gameObject();
    screen->pausePanel = &ui::panel(s, canvas, {.name = "PausePanel"});
    screen->menuPanel = &ui::panel(s, canvas, {.name = "MenuPanel"});
    screen->instructionPanel = &ui::panel(s, canvas, {.name = "InstructionPanel"});
    // The instruction panel is left showing, so that OK has something to hide.
    screen->pausePanel->setActive(false);
    screen->menuPanel->setActive(false);
    // Bound by name, as scene data binds them, and by member pointer.
    ui::button(s, screen->gameObject(), {.name = "PauseButton", .onClick = {*screen, "Pause"}});
    ui::button(s, screen->gameObject(), {.name = "OKButton", .onClick = {*screen, &Screen::OK}});
  });
  e->loadSceneNow("Paused");
  e->tick(test::kFrame);
  EXPECT_TRUE(e->find("Canvas/PauseButton")->get<Button>()->resolves());
  // A button bound by member pointer still ends up with the operation's name, just like one bound
  // by text.
  EXPECT_EQ(e->find("Canvas/OKButton")->get<Button>()->operation, "OK");

  e->find("Canvas/PauseButton")->get<Button>()->click();
  EXPECT_FLOAT_EQ(e->timeScale(), 0);
  EXPECT_TRUE(screen->pausePanel->activeSelf());
  // Menu swaps the pause panel for the menu panel while the game stays frozen; Resume then hides
  // both and restarts time.
  screen->callOperation("Menu");
  EXPECT_FALSE(screen->pausePanel->activeSelf());
  EXPECT_TRUE(screen->menuPanel->activeSelf());
  EXPECT_FLOAT_EQ(e->timeScale(), 0) << "Menu leaves the time scale alone";
  screen->callOperation("Resume");
  EXPECT_FLOAT_EQ(e->timeScale(), 1);
  EXPECT_FALSE(screen->menuPanel->activeSelf());
  EXPECT_FALSE(screen->pausePanel->activeSelf());
  e->find("Canvas/OKButton")->get<Button>()->click();
  EXPECT_FALSE(screen->instructionPanel->activeSelf());

  // A screen without the panels offers none of the operations.
  test::ShellGame g;
  // The main menu gives the base none of these panels, so looking up their operations must return
  // null rather than an operation with nothing to act on.
  g.e->loadSceneNow("MainMenu");
  for (const char* op : {"Pause", "Resume", "Menu", "OK"})
    EXPECT_EQ(g.e->scene().findBehaviour<FinalMainMenu>()->fields().findOp(op), nullptr) << op;
}

// No dead ends: when the next scene cannot be loaded, the child stays where they were, with
// the overlay gone and the sound as the screen keeps it, and can press again.
TEST(NoDeadEnds, TheMainMenuStaysMutedAndPlayableWhenTheRoomIsMissing) {
  auto e = test::makeEngine();
  // An engine made this way gets its app-wide services here, with a network that offers no ads.
  // RoomScene is left unregistered, so the load that Play asks for must fail.
  createAppServices(*e, std::make_unique<NoAdNetwork>());
  e->registerScene("MainMenu", buildMainMenuScene);
  // Starting muted makes the check meaningful: Play silences the game, and recovery must leave it
  // at 0, not raise it to 1.
  e->prefs().setInt(keys::kSound, 1);
  e->loadSceneNow("MainMenu");
  e->tick(test::kFrame);
  auto* menu = e->scene().findBehaviour<FinalMainMenu>();
  menu->Play();
  Vec2 play = e->find("Canvas/PlayButton")->get<RectTransform>()->screenRect().center();
  ASSERT_NE(e->hitTest(play), nullptr);
  // The topmost hit may be a child of the overlay, so only the start of its path is compared.
  EXPECT_EQ(e->hitTest(play)->path().rfind("Canvas/LoadigImg", 0), 0u) << "the overlay covers the menu while it waits";
  test::runSeconds(*e, 2.1);
  EXPECT_EQ(e->scene().name(), "MainMenu");
  EXPECT_TRUE(e->log().contains("\"RoomScene\" cannot be loaded"));
  EXPECT_FALSE(menu->loadigImg->activeSelf());
  EXPECT_FLOAT_EQ(e->globalVolume(), 0) << "the menu honours the mute switch";
  // Once the room is registered, the same menu object must manage a second Play, which shows that
  // the failed one left no blocking state behind.
  e->registerScene("RoomScene", buildRoomScene);
  menu->Play();
  test::runSeconds(*e, 2.1);
  EXPECT_EQ(e->scene().name(), "RoomScene");
}

TEST(NoDeadEnds, TheRoomAsksAgainWhenTheTownIsMissing) {
  test::ShellGame g;
  g.e->loadSceneNow("RoomScene");
  test::runSeconds(*g.e, 6.1);
  auto* room = g.e->scene().findBehaviour<RoomSceneController>();
  g.tap("Canvas/AskDialogue/Card/IndoorButton");
  // The overlay comes at two seconds and the load attempt at four, so the two waits of 2.05 s stop
  // just after each. The failed load then takes the overlay away and shows the question again.
  test::runSeconds(*g.e, 2.05);
  EXPECT_TRUE(room->loadingImg->activeSelf());
  test::runSeconds(*g.e, 2.05);
  EXPECT_EQ(g.e->scene().name(), "RoomScene");
  EXPECT_FALSE(room->loadingImg->activeSelf());
  EXPECT_FLOAT_EQ(g.e->globalVolume(), 1);
  EXPECT_TRUE(room->askDialogue->activeSelf());
  EXPECT_FALSE(room->popupDialogue->activeSelf());
  // Answering once more proves the buttons work again: the ground flag is set and the outdoor
  // reply, child 1, takes the place of the indoor one.
  g.tap("Canvas/AskDialogue/Card/OutdoorButton");
  EXPECT_EQ(g.e->prefs().getInt(keys::kIsGoingToGround), 1);
  EXPECT_TRUE(room->popupDialogue->child(1)->activeInHierarchy());
}

// The app-wide objects are there whichever scene comes first, and stay the same ones.
TEST(AppServices, ExistBeforeAnySceneAndOutliveSceneLoads) {
  test::ShellGame g;
  g.e->loadSceneNow("RoomScene");
  test::runFrames(*g.e, 2);  // the ad service reports on the frame after a request
  AdManager* ads = AdManager::Instance();
  DataManagement* save = DataManagement::instance();
  ASSERT_NE(ads, nullptr);
  ASSERT_NE(save, nullptr);
  auto record = save->Load();
  ASSERT_TRUE(record);
  // A first run already has a record with one entry for each level, and the flag in each is false.
  EXPECT_EQ(record->levels, std::vector<LevelsData>(level::kCount, LevelsData{false}));
  EXPECT_TRUE(g.e->log().contains("Creating banner view")) << "the room's banner request reached the ad service";

  // A scene that carries its own copies: they remove themselves.
  g.e->registerScene("Carrier", [](Scene& s) {
    s.create("DataManagement").add<DataManagement>();
    buildAdService(s);
  });
  g.e->loadSceneNow("Carrier");
  // Gives the duplicates time to start, notice the existing instance and be removed.
  test::runFrames(*g.e, 2);
  EXPECT_EQ(AdManager::Instance(), ads);
  EXPECT_EQ(DataManagement::instance(), save);
  // The search covers just the loaded scene. Finding nothing there while the instances are
  // unchanged shows that the copies went and the originals live outside it.
  EXPECT_EQ(g.e->scene().find("AdManager"), nullptr);
  EXPECT_EQ(g.e->scene().find("DataManagement"), nullptr);
  g.e->loadSceneNow("MainMenu");
  g.e->tick(test::kFrame);
  EXPECT_EQ(AdManager::Instance(), ads);
  EXPECT_EQ(DataManagement::instance(), save);
}

// Nothing shown covers a button a child may press: the middle of each is that button, and no
// two shown buttons overlap.
TEST(ShellScreens, EveryShownButtonIsTheTopmostThingAtItsMiddle) {
  test::ShellGame g;
  // bringUp runs after the scene is loaded and ticked, because it needs the scene's behaviours to
  // exist. The four states at three widths make twelve layouts.
  struct State { const char* scene; std::function<void(Engine&)> bringUp; };
  const State states[] = {
      {"MainMenu", [](Engine&) {}},
      {"MainMenu", [](Engine& e) { e.scene().findBehaviour<FinalMainMenu>()->gate->Ask([] { return true; }); }},
      {"RoomScene", [](Engine&) {}},
      {"RoomScene", [](Engine& e) { e.scene().findBehaviour<RoomSceneController>()->Skip(); }},
  };
  for (const State& st : states)
    for (Vec2 screen : {Vec2{960, 720}, Vec2{1280, 720}, Vec2{1600, 720}}) {
      // The size is set before loading, so that the scene is laid out for it from the start.
      g.e->setScreenSize(screen);
      g.e->loadSceneNow(st.scene);
      g.e->tick(test::kFrame);
      st.bringUp(*g.e);
      test::runSeconds(*g.e, 0.6);  // appear animations done
      // The room has no gate, so the object is tested for null before its state is read.
      bool gateUp = g.e->find("Canvas/ParentalGate/Shade") && g.e->find("Canvas/ParentalGate/Shade")->activeInHierarchy();
      std::vector<std::pair<Rect, std::string>> seen;
      for (auto* b : g.e->scene().behaviours()) {
        auto* button = dynamic_cast<Button*>(b);
        if (!button || !button->gameObject().activeInHierarchy()) continue;
        bool inGate = button->gameObject().path().find("ParentalGate") != std::string::npos;
        if (gateUp && !inGate) continue;  // the gate covers the menu on purpose
        Vec2 middle = button->get<RectTransform>()->screenRect().center();
        std::string where = std::string(st.scene) + " " + button->gameObject().path() + " at " +
                            std::to_string(static_cast<int>(screen.x)) + " wide";
        // The hit must be the button object itself; a label or picture on top that caught the
        // touch would fail as well.
        EXPECT_EQ(g.e->hitTest(middle), &button->gameObject()) << where;
        Rect r = button->get<RectTransform>()->screenRect();
        // Compares the button with those already gathered, so each pair is tested once. The
        // comparisons are strict: one button ending at x 100 and another starting at 100 only
        // touch, and pass.
        for (auto& [other, name] : seen)
          EXPECT_FALSE(r.x < other.x + other.w && other.x < r.x + r.w && r.y < other.y + other.h && other.y < r.y + r.h)
              << where << " overlaps " << name;
        seen.emplace_back(r, button->gameObject().path());
      }
      // With no shown buttons the loop above would check nothing and still pass.
      EXPECT_FALSE(seen.empty()) << st.scene;
    }
}

}  // namespace
}  // namespace kt

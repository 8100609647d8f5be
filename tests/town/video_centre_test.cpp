/*
 * Plays the video centre's screen frame by frame and checks what is shown, spoken, stored and
 * loaded. The Hall fixture owns the game and points at the scene's controller: open loads the
 * scene, and enterHall must come after it where a test needs the walking figure. Tests act through
 * arrow keys, taps on canvas paths or direct calls on the controller. They then read active
 * objects, static flags, preferences, the audio record and the log. sceneNum and the zone flags
 * are static, so they outlive a scene.
 */
#include <gtest/gtest.h>

#include "platform/world/figure_pose.h"
#include "platform/world/third_person.h"
#include "town/driving_game_controller.h"
#include "tests/town/indoor_fixture.h"
#include "town/character_move_in_studio.h"
#include "town/own_character_controller.h"
#include "town/video_centre_controller.h"

namespace kt {
namespace {

using V = VideoCentreGameController;
// Must match the spoken line letter for letter, since saidCount compares whole strings.
constexpr const char* kInstruction = "Walk to a picture on the floor to choose your games!";

// The hall pointer belongs to the loaded scene, so once another scene is in place the tests ask
// the engine and leave hall alone.
struct Hall : ::testing::Test {
  test::IndoorGame t;
  V* hall = nullptr;

  void open() {
    t.open("VideoGameCentre");
    hall = t.e().scene().findBehaviour<V>();
    ASSERT_NE(hall, nullptr);
  }
  // Runs the intro to the hall: the walkers arrive, the fade, then the walking figure.
  void enterHall() {
    // The figure becomes active only when the fade is over, so this one condition covers the walk
    // and the fade.
    ASSERT_TRUE(runUntil([&] { return hall->playerBoy->activeInHierarchy(); }, 8)) << "the intro never ended";
    test::runSeconds(t.e(), 1.2);  // the repeated calls of the arrival are over
  }
  // Ticks before it asks, so at least one frame passes even when the condition already holds.
  // Seconds are counted as 60 frames each: a limit of 8 gives at most 480 ticks.
  bool runUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      t.e().tick(test::kFrame);
      if (done()) return true;
    }
    return false;
  }
  // Dereferences without a check, so the scene must be open and the figure must carry the
  // component.
  ThirdPersonCharacter& figure() { return *hall->playerBoy->get<ThirdPersonCharacter>(); }
  // Walks the figure with the arrow key until `done`, then lets go.
  bool walk(const char* key, const std::function<bool()>& done, double seconds = 6) {
    // The key stays down across all the frames of runUntil, as a held arrow key would.
    t.e().input().keyDown(key);
    bool ok = runUntil(done, seconds);
    t.e().input().keyUp(key);
    // One more frame with the key up, so that the release is taken in before the caller presses
    // another key.
    t.e().tick(test::kFrame);
    return ok;
  }
  // An empty handle counts as not shown, and so does an object whose parent is hidden.
  bool shown(const Handle<GameObject>& h) { return h && h->activeInHierarchy(); }
  int saidCount(const std::string& line) {
    int n = 0;
    for (const auto& s : t.e().audioRecord().said()) n += s == line;
    return n;
  }
};

// Sets up a stale scene number and a stopped clock before opening, so the values checked below can
// only come from the screen's own start.
TEST_F(Hall, StartsWithTheIntroAndTheBalanceSetOnce) {
  DrivingGameController::sceneNum = 2;
  t.setCoins(75);
  t.e().setTimeScale(0);
  open();
  EXPECT_EQ(DrivingGameController::sceneNum, 0);
  EXPECT_FLOAT_EQ(t.e().timeScale(), 1);
  EXPECT_FLOAT_EQ(t.e().globalVolume(), 1);
  EXPECT_EQ(hall->coinsTxt->text, "75");
  for (auto* h : {&hall->instructionPanel, &hall->loadingImg, &hall->pausePanel, &hall->sisKid, &hall->stickRig,
                  &hall->playPanel, &hall->playerBoy, &hall->menuPanel})
    EXPECT_FALSE(shown(*h));
  EXPECT_TRUE(hall->cam->enabled());
  EXPECT_FALSE(hall->playerCam->enabled());
  // Changes the stored balance behind the open screen; the label must keep the 75 it started with.
  t.setCoins(500);
  test::runSeconds(t.e(), 1);
  EXPECT_EQ(hall->coinsTxt->text, "75") << "set once when the screen starts";
}

TEST_F(Hall, TheIntroEndsInTheHallWithTheInstructionShownAndSpoken) {
  open();
  GameObject* walkers = hall->movingCharacters.get();
  // Proves that the handle was filled at the start, so that finding it empty further down means
  // the walkers were removed.
  ASSERT_NE(walkers, nullptr);
  ASSERT_TRUE(runUntil([&] { return shown(hall->fadeImg); }, 8));
  EXPECT_FALSE(shown(hall->playerBoy)) << "one second of fade first";
  // The limit leaves 0.2 seconds, or 12 frames, over the one second of fade.
  ASSERT_TRUE(runUntil([&] { return shown(hall->playerBoy); }, 1.2));
  EXPECT_TRUE(shown(hall->instructionPanel));
  EXPECT_TRUE(shown(hall->sisKid));
  EXPECT_TRUE(shown(hall->stickRig));
  EXPECT_FALSE(shown(hall->fadeImg));
  EXPECT_FALSE(hall->cam->enabled());
  EXPECT_TRUE(hall->playerCam->enabled());
  // The walkers' handle is read only after another frame, which gives their removal time to take
  // effect.
  t.e().tick(test::kFrame);
  EXPECT_FALSE(hall->movingCharacters) << "the walkers are gone";
  // The arrival's repeated calls bring the instruction back for about a second after OK.
  t.g.tap("Canvas/InstructionPanel/OKButton");
  test::runSeconds(t.e(), 1.2);
  if (shown(hall->instructionPanel)) t.g.tap("Canvas/InstructionPanel/OKButton");
  test::runSeconds(t.e(), 1);
  EXPECT_FALSE(shown(hall->instructionPanel));
  EXPECT_EQ(saidCount(kInstruction), 1) << "spoken once, however often it comes back";
}

TEST_F(Hall, AWalkerThatDoesNotWalkNeverEndsTheIntro) {
  open();
  // Speed 0 makes each step 0, so the walker stays short of its mark and does not ask the hall to
  // fade.
  for (GameObject* w : hall->movingCharacters->children()) w->get<CharacterMoveInStudio>()->speed = 0;
  // Longer than the 8 seconds in which the other tests expect the intro to end.
  test::runSeconds(t.e(), 10);
  EXPECT_FALSE(shown(hall->fadeImg));
  EXPECT_FALSE(shown(hall->playerBoy));
}

// The journey's core: walk into the indoor zone, out again, in again, and play.
TEST_F(Hall, WalkingIntoTheIndoorZoneOffersTheGamesAndPlayLoadsTheHub) {
  open();
  enterHall();
  // The instruction is closed first, as a child would do before walking.
  t.g.tap("Canvas/InstructionPanel/OKButton");
  ASSERT_TRUE(walk("up", [&] { return shown(hall->playPanel); }));
  EXPECT_TRUE(V::gamesEnter);
  EXPECT_FALSE(V::groundEnter);
  EXPECT_TRUE(shown(hall->description[0]));
  EXPECT_FALSE(shown(hall->description[1]));
  EXPECT_FALSE(shown(hall->stickRig)) << "no walking while the panel is up";
  EXPECT_EQ(t.e().audioRecord().said().back(), "Indoor games! Play with letters, numbers, balloons and puzzles.");

  // Walking back out must undo what entering did: panel and description hidden, stick shown again.
  ASSERT_TRUE(walk("down", [&] { return !shown(hall->playPanel); }));
  EXPECT_TRUE(shown(hall->stickRig));
  EXPECT_FALSE(shown(hall->description[0]));

  ASSERT_TRUE(walk("up", [&] { return shown(hall->playPanel); }));
  t.g.tap("Canvas/PlayPanel/PlayButton");
  EXPECT_TRUE(shown(hall->loadingImg));
  EXPECT_FLOAT_EQ(t.e().globalVolume(), 0);
  // The scene changes some time after the tap, so frames are run before its name is read.
  test::runSeconds(t.e(), 2.1);
  EXPECT_EQ(t.e().scene().name(), "Games2D");
}

TEST_F(Hall, TheOutdoorZoneOffersTheSportsGroundByCar) {
  open();
  enterHall();
  // Puts the figure straight into the outdoor zone instead of walking it there.
  figure().teleport({3, 0, 3});
  ASSERT_TRUE(runUntil([&] { return shown(hall->playPanel); }, 1));
  EXPECT_FALSE(V::gamesEnter);
  EXPECT_TRUE(V::groundEnter);
  EXPECT_TRUE(shown(hall->description[1]));
  EXPECT_FALSE(shown(hall->description[0]));
  t.g.tap("Canvas/PlayPanel/CloseButton");
  EXPECT_FALSE(shown(hall->playPanel));
  EXPECT_TRUE(shown(hall->stickRig)) << "closed, the child walks on";
  // Brings the panel back by a direct call, without walking the figure out of the zone and in
  // again.
  hall->ActivatePlayPanel();
  // A value other than 0, so that the 0 expected below proves that Play wrote it.
  DrivingGameController::sceneNum = 3;
  t.g.tap("Canvas/PlayPanel/PlayButton");
  EXPECT_EQ(t.e().prefs().getInt(keys::kIsGoingToGround), 1);
  EXPECT_EQ(t.e().prefs().getInt(keys::kIsGoingToGameCentre), 0);
  EXPECT_EQ(DrivingGameController::sceneNum, 0);
  test::runSeconds(t.e(), 2.1);
  EXPECT_TRUE(t.e().log().contains("Scene \"DrivingGamePlay\""));
}

// Every way out restores the time scale first, so that a paused hall never leaves the child
// on a loading screen that waits for ever.
TEST_F(Hall, EveryExitFromAPausedHallGetsThere) {
  // sceneNum is what the town reads when it loads: 0 starts it at home with the walk to the car, 2
  // starts the drive home from the first destination.
  struct Exit { const char* what; void (V::*op)(); int sceneNum; const char* scene; };
  for (const Exit& x : {Exit{"play indoors", &V::OpenGameScene, 0, "Games2D"},
                        Exit{"outdoor games from the menu", &V::OpenOutDoorGames, 0, "DrivingGamePlay"},
                        Exit{"home from the menu", &V::Home, 2, "DrivingGamePlay"}}) {
    SCOPED_TRACE(x.what);
    // A new game for each row, because the row before has left its hall for another scene.
    test::IndoorGame fresh;
    fresh.open("VideoGameCentre");
    auto* h = fresh.e().scene().findBehaviour<V>();
    // Sets by hand the flag that walking into the indoor zone would set.
    V::gamesEnter = true;
    fresh.g.tap("Canvas/PauseButton");
    EXPECT_FLOAT_EQ(fresh.e().timeScale(), 0);
    EXPECT_TRUE(h->pausePanel->activeSelf());
    fresh.g.tap("Canvas/PausePanel/Card/MenuButton");
    EXPECT_TRUE(h->menuPanel->activeSelf());
    (h->*x.op)();
    // Checked before another frame runs, so it is the exit call itself that must restart the
    // clock.
    EXPECT_FLOAT_EQ(fresh.e().timeScale(), 1);
    EXPECT_EQ(DrivingGameController::sceneNum, x.sceneNum);
    test::runSeconds(fresh.e(), 2.1);
    if (std::string(x.scene) == "Games2D") EXPECT_EQ(fresh.e().scene().name(), "Games2D");
    else EXPECT_TRUE(fresh.e().log().contains(std::string("Scene \"") + x.scene + "\""));
  }
}

TEST_F(Hall, BumpingIntoAJumpObstacleTripsTheFigureForASecond) {
  open();
  enterHall();
  auto* own = hall->playerBoy->get<OwnCharacterController>();
  auto* anim = hall->playerBoy->get<Animator>();
  // A bare object with the tag is enough, since the collision handler is called directly and no
  // physics contact is needed.
  GameObject& obstacle = t.e().scene().create("Hurdle");
  obstacle.tag = "Jump";
  own->onCollisionEnter(obstacle);
  EXPECT_TRUE(anim->getBool("isfalling"));
  test::runSeconds(t.e(), 0.5);
  EXPECT_EQ(hall->playerBoy->get<FigurePose>()->stateName(), "fall");
  // Together with the half second above this makes 1.1 seconds, just past the one-second fall.
  test::runSeconds(t.e(), 0.6);
  EXPECT_FALSE(anim->getBool("isfalling"));
}

}  // namespace
}  // namespace kt

// The football penalty played through the engine loop: what a swipe is, where the keeper
// dives, how goals, misses and saves are counted, the end of the game and the ways out.
#include <gtest/gtest.h>

#include <cmath>

#include "outdoor/football/football_scene.h"
#include "outdoor/football/swipe_trail.h"
#include "platform/core/audio.h"
#include "platform/core/ui.h"
#include "platform/prefs/preference_store.h"
#include "shell/keys.h"
#include "tests/outdoor/football/football_fixture.h"
#include "town/driving_game_controller.h"

namespace kt {
namespace {

using test::Football;

// The same reference length is tried on two window heights, scaled by the window's height over
// kReferenceHeight. If that is 1080, 100 reference pixels are 100 window pixels at 1080 high but
// 50 at 540, and both must shoot, while 99 must not on either.
TEST(FootballTest, TheShortestSwipeIsAHundredPixelsOfAFullHdScreenOnEveryWindow) {
  struct Case { const char* name; Vec2 window; float refPixels; bool shoots; };
  for (Case c : {Case{"99 at 1080", {1920, 1080}, 99, false}, Case{"100 at 1080", {1920, 1080}, 100, true},
                 Case{"99 at 540", {960, 540}, 99, false}, Case{"100 at 540", {960, 540}, 100, true}}) {
    SCOPED_TRACE(c.name);
    Football f(c.window);
    // Straight up from below the ball, in window pixels.
    float px = c.refPixels * c.window.y / FootballMovement::kReferenceHeight;
    Vec2 from{c.window.x / 2, c.window.y * 0.9f};
    f.swipePixels(from, from - Vec2{0, px}, 0.3);
    EXPECT_EQ(!f.kinematic(), c.shoots);
    // A shot leaves `direction` normalised to length 1. A swipe that was too short leaves it as
    // the raw vector in reference pixels, so 99 is expected in the 540 window too, not the
    // window's 49.5.
    EXPECT_NEAR(f.movement()->direction.length(), c.shoots ? 1.f : c.refPixels, 0.01f);
    // The kick itself costs no turn; the other tests see the count fall only once the shot has
    // ended as a goal, miss or save.
    EXPECT_EQ(FootBallGameController::turns, 30);
  }
}

TEST(FootballTest, AChildsShortSlowSwipeOnATabletShootsAndATapDoesNot) {
  // A tablet window 2048×1536 of 20 × 15 cm: 102 pixels a centimetre.
  const float perCm = 1536 / 15.f;
  struct Case { const char* name; float cm; double seconds; bool shoots; };
  for (Case c : {Case{"2 cm in half a second", 2, 0.5, true}, Case{"3 cm in half a second", 3, 0.5, true},
                 Case{"a tap that rolls 3 mm under a 7 mm finger", 0.3f, 0.15, false}}) {
    SCOPED_TRACE(c.name);
    Football f({2048, 1536});
    Vec2 from{1024, 1300};
    // The slant makes the path about 1.02 times `cm`: 2 cm is some 209 window pixels, or about 147
    // on a screen 1080 high, over the limit of 100. The 3 mm tap is about 31 window pixels, or 22,
    // and stays under it.
    f.swipePixels(from, from + Vec2{0.2f, -1} * (c.cm * perCm), c.seconds);
    EXPECT_EQ(!f.kinematic(), c.shoots);
    if (!c.shoots) continue;
    for (int i = 0; i < 240 && f.ball() && f.ball()->transform().position().z < 9; ++i) f.e->tick(test::kFrame);
    EXPECT_EQ(f.game().missedTxt->gameObject().activeSelf(), false);
    // A ball that is already gone has no position to read, so 11 stands for it and counts as
    // having passed 9.
    EXPECT_GT(f.ball() ? f.ball()->transform().position().z : 11.f, 9) << "the slow shot reaches the goal";
  }
}

// A swipe whose normalised x is exactly `x` (window 1080 high: window pixels are screen pixels).
void swipeWithX(Football& f, float x) {
  const float len = 300;
  Vec2 from{960, 900};
  // The upward part is chosen so that the whole swipe is 300 pixels long whatever `x` is. For 0.3
  // that is 90 across and about 286 up. A positive `x` moves the finger left, because the sign of
  // `direction.x` is opposite to that of window x.
  float dy = std::sqrt(len * len - (x * len) * (x * len));
  f.swipePixels(from, from + Vec2{-x * len, -dy}, 0.25);
}

// The two limits are not symmetrical. Above 0.3 the keeper dives left, and from -0.3 downwards he
// dives right; between them he stays, except that exactly 0.3 also goes right. So 0.31 gives
// moveLeft, 0.3 moveRight, and 0.2 and -0.29 noDive.
TEST(FootballTest, TheKeeperDivesBySideOfTheSwipeAndANormalisedXOfExactlyPointThreeDivesRight) {
  struct Case { float x; const char* move; float dx; float timeScale; const char* camera; };
  for (Case c : {Case{0.3f, "moveRight", 0.5f, 0.7f, "RightDiveCamera"},
                 Case{-0.3f, "moveRight", 0.5f, 0.7f, "RightDiveCamera"},
                 Case{0.2f, "noDive", 0, 1, "Main Camera"}, Case{-0.29f, "noDive", 0, 1, "Main Camera"},
                 Case{0.31f, "moveLeft", -0.5f, 0.7f, "LeftDiveCamera"},
                 Case{-0.6f, "moveRight", 0.5f, 0.7f, "RightDiveCamera"}}) {
    SCOPED_TRACE(c.x);
    Football f({1920, 1080});
    float home = f.keeper().transform().position().x;
    swipeWithX(f, c.x);
    ASSERT_FALSE(f.kinematic());
    if (std::fabs(c.x) == 0.3f) {
      // Compared without tolerance, since a rounding step away from 0.3 could fall into another
      // branch and the case would no longer test the limit.
      EXPECT_EQ(f.movement()->direction.x, c.x) << "exactly";
    }
    EXPECT_TRUE(f.animBool(c.move));
    EXPECT_NEAR(f.keeper().transform().position().x - home, c.dx, 1e-4f);
    EXPECT_FLOAT_EQ(f.e->timeScale(), c.timeScale);
    // All the keeper's cameras are checked, so a dive must switch its own on and the others off.
    for (auto& cam : f.keeper().cameras) EXPECT_EQ(cam->enabled(), cam->gameObject().name == c.camera);
  }
}

// A dive moves the keeper 0.5 from where he stands, not from his home, so two to the left put him
// at -1. NoDive and PlayForNextBall must therefore return to the stored home instead of undoing a
// single step.
TEST(FootballTest, TwoDivesInARowAddUpAndNoDiveOrTheNextBallBringTheKeeperHome) {
  Football f;
  FootballKeeper& k = f.keeper();
  Vec3 home = k.transform().position();
  k.DiveLeft();
  k.DiveLeft();
  EXPECT_NEAR(k.transform().position().x, home.x - 1, 1e-4f);
  k.NoDive();
  EXPECT_NEAR(k.transform().position().x, home.x, 1e-4f);
  k.DiveRight();
  k.DiveRight();
  k.PlayForNextBall();
  EXPECT_NEAR(k.transform().position().x, home.x, 1e-4f);
  EXPECT_TRUE(f.animBool("noDive"));
}

TEST(FootballTest, NoShotWhileTheGameIsPausedAndTheKeeperStaysStill) {
  Football f;
  f.game().Pause();
  ASSERT_EQ(f.e->timeScale(), 0);
  f.swipe({0.5f, 0.9f}, {0.2f, 0.4f}, 0.3);
  EXPECT_TRUE(f.kinematic());
  EXPECT_EQ(f.e->timeScale(), 0) << "the keeper's reaction would have set the time scale";
  EXPECT_TRUE(f.animBool("noDive"));
  // Let go at the moment of the press, in the same game-time instant: no speed, no shot.
  f.game().Resume();
  // The three events come before the next tick, so no game time lies between press and release.
  // The finger covers about 525 pixels, far more than the shortest swipe, so only the missing
  // duration can stop the shot.
  f.e->input().pointerDown({640, 600});
  f.e->input().pointerMove({300, 200});
  f.e->input().pointerUp({300, 200});
  f.e->tick(test::kFrame);
  f.e->tick(test::kFrame);
  EXPECT_TRUE(f.kinematic());
  EXPECT_EQ(FootBallGameController::turns, 30);
}

TEST(FootballTest, ASaveShowsTheBallInTheKeepersHandsThenTheNextBallAndTwoInARowGiveAHint) {
  Football f;
  f.swipe({0.5f, 0.9f}, {0.5f, 0.38f});
  test::runSeconds(*f.e, 1.5);
  EXPECT_EQ(FootBallGameController::turns, 29);
  EXPECT_TRUE(f.keeper().isNotAGoal);
  EXPECT_TRUE(f.animBool("catchBall"));
  EXPECT_TRUE(f.keeper().gameObject().children().front()->activeSelf()) << "the held ball";
  // After a save the controller holds no ball until the next one is set out, so code that uses
  // `footBall` in this interval must expect an empty handle.
  EXPECT_EQ(f.ball(), nullptr);
  f.untilNextBall();
  ASSERT_NE(f.ball(), nullptr);
  EXPECT_FALSE(f.keeper().gameObject().children().front()->activeSelf());
  EXPECT_FALSE(f.keeper().isNotAGoal);
  EXPECT_EQ(f.e->timeScale(), 1);
  EXPECT_FALSE(f.game().hintTxt->gameObject().activeSelf());
  f.swipe({0.5f, 0.9f}, {0.5f, 0.38f});
  f.untilNextBall();
  EXPECT_EQ(FootBallGameController::turns, 28);
  // The spoken record is searched instead of the hint text, as it keeps the line however long
  // untilNextBall has run.
  EXPECT_TRUE(f.said("Swipe to a side!"));
}

TEST(FootballTest, ASaveInADiveShowsTheBallInTheDivingHand) {
  Football f;
  // A fast swipe a little to the left: the keeper dives left, into the ball's way.
  f.swipe({0.5f, 0.9f}, {0.38f, 0.38f}, 0.15, 1.f / 30);
  // The swipe goes about 154 pixels left and 374 up, a normalised x of about 0.38, which is over
  // the 0.3 limit for a left dive.
  ASSERT_TRUE(f.animBool("moveLeft"));
  test::runSeconds(*f.e, 2);
  ASSERT_TRUE(f.keeper().isNotAGoal) << "saved";
  EXPECT_TRUE(f.keeper().footballLeft->activeSelf());
  EXPECT_FALSE(f.keeper().gameObject().children().front()->activeSelf());
  EXPECT_FALSE(f.animBool("moveLeft"));
}

// Into the right-hand corner: a goal.
void scoreAGoal(Football& f) { f.swipe({0.5f, 0.9f}, {0.58f, 0.38f}, 0.25, 1.f / 30); }

TEST(FootballTest, AfterAGoalTheGameRunsAtHalfSpeedUntilTheKeepersNextReaction) {
  Football f;
  // This swipe goes about 102 pixels right and 374 up, a normalised x of about -0.26. That is
  // still inside the no-dive range, so the keeper stays in the middle while the ball goes past
  // him.
  scoreAGoal(f);
  for (int i = 0; i < 300 && f.game().noOfGoals == 0; ++i) f.e->tick(test::kFrame);
  ASSERT_EQ(f.game().noOfGoals, 1);
  EXPECT_EQ(FootBallGameController::turns, 29);
  EXPECT_TRUE(f.game().hvGoalTxt->gameObject().activeSelf());
  test::runSeconds(*f.e, 1.1);
  EXPECT_FLOAT_EQ(f.e->timeScale(), 0.5f);
  EXPECT_TRUE(f.game().players->activeSelf());
  f.untilNextBall();
  test::runSeconds(*f.e, 1);
  EXPECT_FLOAT_EQ(f.e->timeScale(), 0.5f) << "also while the next ball waits";
  EXPECT_FALSE(f.game().players->activeSelf());
  f.swipe({0.5f, 0.9f}, {0.5f, 0.38f});
  // The straight swipe makes the keeper react with no dive, and that reaction sets the time scale
  // back to 1. Neither the end of the celebration nor the new ball does so.
  EXPECT_FLOAT_EQ(f.e->timeScale(), 1);
}

TEST(FootballTest, ABallThatScoredAndThenTouchesTheKeeperIsNoSave) {
  Football f;
  scoreAGoal(f);
  for (int i = 0; i < 300 && f.game().noOfGoals == 0; ++i) f.e->tick(test::kFrame);
  ASSERT_EQ(f.game().noOfGoals, 1);
  GameObject* b = f.ball();
  ASSERT_NE(b, nullptr);
  // The tag changes once the ball has scored, which tells it apart from a ball still in play when
  // it meets the keeper.
  EXPECT_EQ(b->tag, "Fill");
  // Back out of the net and straight into the keeper's chest.
  b->transform().setPosition(f.keeper().transform().position() + Vec3{0, 0.8f, -0.6f});
  // Positive z leads towards the goal, so the ball flies at the keeper from 0.6 in front of him.
  // At 6 a second it needs 0.1 s of game time, so the 0.3 s below are enough even at half speed.
  b->get<Rigidbody>()->setVelocity({0, 0, 6});
  test::runSeconds(*f.e, 0.3);
  EXPECT_FALSE(f.keeper().isNotAGoal);
  EXPECT_EQ(FootBallGameController::turns, 29);
  EXPECT_EQ(f.game().noOfGoals, 1);
}

// The ball is put into both zones in either order, and the first one entered decides: goal area
// first is a goal without the missed text, side zone first is a miss that the goal area can't turn
// into a goal. One turn is spent in both cases.
TEST(FootballTest, ABallCountsOnceThoughItEntersTheGoalAreaAndASideZone) {
  struct Case { const char* first; const char* second; };
  for (Case c : {Case{"Goal/GoalArea", "Goal/BesideGoalR"}, Case{"Goal/BesideGoalR", "Goal/GoalArea"}}) {
    SCOPED_TRACE(c.first);
    Football f;
    f.swipe({0.5f, 0.9f}, {0.5f, 0.38f});
    GameObject* b = f.ball();
    for (const char* zone : {c.first, c.second}) {
      b->transform().setPosition(f.e->find(zone)->transform().position());
      f.e->tick(test::kFrame);
      f.e->tick(test::kFrame);
    }
    EXPECT_EQ(FootBallGameController::turns, 29);
    bool goal = std::string(c.first) == "Goal/GoalArea";
    EXPECT_EQ(f.game().noOfGoals, goal ? 1 : 0);
    EXPECT_EQ(f.game().missedTxt->gameObject().activeSelf(), !goal);
  }
}

TEST(FootballTest, TheLastShotEndsTheGameOnceWithTheWinnerOrLoserSceneAndCoinsFrom15Goals) {
  struct Case { int goalsBefore; bool won; };
  for (Case c : {Case{14, true}, Case{13, false}}) {
    SCOPED_TRACE(c.goalsBefore);
    Football f;
    f.e->prefs().setInt(keys::kCoins, 100);
    // Set after the fixture has opened the scene, because a new game starts with 30 turns. With
    // one left, the next shot is the last.
    FootBallGameController::turns = 1;
    f.game().noOfGoals = c.goalsBefore;
    scoreAGoal(f);
    f.untilNextBall(10);
    ASSERT_TRUE(f.game().lvlCmpPanel->activeSelf());
    EXPECT_EQ(FootBallGameController::turns, 0);
    EXPECT_EQ(f.game().noOfGoals, c.goalsBefore + 1);
    EXPECT_EQ(f.game().winnerPoint->activeSelf(), c.won);
    EXPECT_EQ(f.game().loserPoint->activeSelf(), !c.won);
    EXPECT_FALSE(f.game().keeper->activeSelf());
    EXPECT_TRUE(f.played("complete"));
    int coins = f.e->prefs().getInt(keys::kCoins);
    if (c.won) {
      // The reward is between 3 and 9 times 10 coins, so the balance ends between 130 and 190. The
      // panel's text is then checked against the amount really added.
      EXPECT_GE(coins, 100 + 3 * 10);
      EXPECT_LE(coins, 100 + 9 * 10);
      EXPECT_EQ(f.game().rewardTxt->text, "REWARD: " + std::to_string(coins - 100) + " COINS");
    } else {
      EXPECT_EQ(coins, 100);
    }
    // A late call changes nothing: the reward and the tune came once.
    f.game().NextTry();
    test::runSeconds(*f.e, 6);
    EXPECT_EQ(f.e->prefs().getInt(keys::kCoins), coins);
    EXPECT_EQ(FootBallGameController::turns, 0);
    EXPECT_EQ(f.game().turnsTxt->text, "0");
  }
}

// Back and Next share code 1 and the same route state, but Next neither mutes the sound nor shows
// the loading picture. Replay leaves the route values as they were.
TEST(FootballTest, EachWayOutLeavesWithItsCodeAndRouteState) {
  struct Case { const char* op; int code; int sceneNum; bool inGround; int toGround; const char* scene; bool silent; };
  for (Case c : {Case{"Home", 0, 3, false, 0, "DrivingGamePlay", true}, Case{"Back", 1, 0, true, 1, "DrivingGamePlay", true},
                 Case{"Next", 1, 0, true, 1, "DrivingGamePlay", false},
                 Case{"Replay", 2, 7, false, 5, "FootBallGamePlay", true}}) {
    SCOPED_TRACE(c.op);
    Football f;
    // The starting values 7, 5 and 1 differ from those that Home and Back write, so a value left
    // alone can be told from one written.
    DrivingGameController::sceneNum = 7;
    DrivingGameController::isAlreadyInGround = false;
    f.e->prefs().setInt(keys::kIsGoingToGround, 5);
    f.e->prefs().setInt(keys::kIsGoingToGameCentre, 1);
    f.game().Pause();
    f.game().callOperation(c.op);
    EXPECT_EQ(f.game().check, c.code);
    EXPECT_EQ(f.e->timeScale(), 1);
    EXPECT_EQ(f.e->globalVolume(), c.silent ? 0.f : 1.f);
    EXPECT_EQ(f.game().loadingImg->activeSelf(), c.silent);
    test::runSeconds(*f.e, 1.9);
    EXPECT_EQ(DrivingGameController::sceneNum, 7) << "written when the wait is over";
    // Stops at the first frame in the town, when the route state has just been written. Running on
    // could lose it: the bicycle test, which waits longer, finds isAlreadyInGround false again.
    for (int i = 0; i < 30 && f.e->scene().name() == "FootBallGamePlay" && c.code != 2; ++i) f.e->tick(test::kFrame);
    // Replay loads a scene of the same name, so a change of name can't show that the wait is over;
    // a fixed time takes it past 2 s instead.
    if (c.code == 2) test::runSeconds(*f.e, 0.3);
    EXPECT_EQ(f.e->scene().name(), c.scene);
    EXPECT_EQ(DrivingGameController::sceneNum, c.sceneNum);
    EXPECT_EQ(DrivingGameController::isAlreadyInGround, c.inGround);
    EXPECT_EQ(f.e->prefs().getInt(keys::kIsGoingToGround), c.toGround);
    EXPECT_EQ(f.e->prefs().getInt(keys::kIsGoingToGameCentre), c.code == 2 ? 1 : 0);
  }
}

TEST(FootballTest, ATrailFollowsTheFingerWhileItSwipesAndFadesAfter) {
  Football f;
  auto* trail = f.e->find("Canvas/SwipeTrail")->get<SwipeTrail>();
  ASSERT_NE(trail, nullptr);
  auto shown = [&] {
    int n = 0;
    for (auto& d : trail->dots) n += d->activeSelf();
    return n;
  };
  EXPECT_EQ(shown(), 0);
  f.e->input().pointerDown({640, 650});
  for (int i = 1; i <= 8; ++i) {
    f.e->input().pointerMove({640, 650 - 30.f * static_cast<float>(i)});
    f.e->tick(test::kFrame);
  }
  EXPECT_GE(shown(), 6);
  // The newest dot is under the finger (canvas units: 720 high, so the window's pixels here).
  Rect r = trail->dots.front()->get<RectTransform>()->screenRect();
  EXPECT_NEAR(r.center().x, 640, 2);
  // The finger moves 30 pixels a frame, so a tolerance of 32 allows the newest dot to be one frame
  // behind it.
  EXPECT_NEAR(r.center().y, 650 - 30 * 8, 32);
  f.e->input().pointerUp({640, 410});
  test::runSeconds(*f.e, 0.5);
  EXPECT_EQ(shown(), 0);
}

}  // namespace
}  // namespace kt

// The kart race's rules through the real scene: the countdown, the finish line after 29 and 30
// checkpoints, the wrong way, equal progress, the waypoint zones, the time limit and the way out
// of it, the pause and menu, and a stuck kart put back.
#include "tests/outdoor/kart_fixture.h"

#include <algorithm>

#include "kit/rescue.h"
#include "platform/core/components.h"
#include "platform/world/ai_car_controller.h"
#include "town/driving_game_controller.h"

namespace kt::test {
namespace {

// Disabling the AI controller keeps both computer karts from driving on, so they cannot end the
// race in the middle of a test. The setting lasts until a test enables the controller again.
void holdRivals(KartRace& r) {
  for (int i : {0, 1}) r.rival(i).get<AiCarController>()->setEnabled(false);
}

// The pedal held by the script for `seconds`.
void throttle(KartRace& r, double seconds) {
  // The driver stays on Script after this returns, and only the throttle is let go, so the kart
  // may still be rolling. Steering is held at zero, so callers first place the kart facing the way
  // it should travel.
  r.drive().driver = CarDriver::Script;
  r.drive().throttle = 1;
  r.drive().steer = 0;
  runSeconds(*r.e, seconds);
  r.drive().throttle = 0;
}

// Matches a whole spoken line exactly, anywhere in what has been said since the engine was made.
bool said(KartRace& r, const std::string& line) {
  const auto& s = r.e->audioRecord().said();
  return std::find(s.begin(), s.end(), line) != s.end();
}

TEST(KartRules, CountsDownFromTheFirstSecondAndStartsAtTheFifth) {
  KartRace r;
  // The waits stop 0.1 s to either side of the countdown's whole seconds, so a frame more or less
  // does not matter: 0.9 shows nothing, 1.1 shows 3, 2.1 shows 2, 4.1 shows GO! and 5.1 has
  // started.
  runSeconds(*r.e, 0.9);
  EXPECT_FALSE(r.shown(r.race->countDownImg));
  EXPECT_FALSE(r.shown(r.race->controllBtns[0]));
  // The kart's first child is its place label, hidden until the race starts.
  EXPECT_FALSE(r.player().children().front()->activeSelf());
  runSeconds(*r.e, 0.2);
  EXPECT_TRUE(r.shown(r.race->countDownImg));
  EXPECT_TRUE(said(r, "Three, two, one, go!"));
  // Looks the text up afresh on each call, so it reads the digit of that moment.
  auto digit = [&] { return r.e->find("Canvas/CountDownImg/Ring/CountDownTxt")->get<Text>()->text; };
  EXPECT_EQ(digit(), "3");
  runSeconds(*r.e, 1);
  EXPECT_EQ(digit(), "2");
  runSeconds(*r.e, 2);
  EXPECT_EQ(digit(), "GO!");
  EXPECT_FALSE(r.race->raceStarted);
  EXPECT_LT(std::fabs(r.drive().currentSpeed()), 0.1f);
  runSeconds(*r.e, 1);
  EXPECT_TRUE(r.race->raceStarted);
  EXPECT_FALSE(r.shown(r.race->countDownImg));
  for (auto& b : r.race->controllBtns) EXPECT_TRUE(r.shown(b));
  for (GameObject* k : {&r.player(), &r.rival(0), &r.rival(1)}) EXPECT_TRUE(k->children().front()->activeSelf());
  // Only the first checkpoint is shown, and the arrow points at it.
  const auto& cps = r.race->destinations->children();
  EXPECT_TRUE(cps[0]->activeSelf());
  EXPECT_EQ(std::count_if(cps.begin(), cps.end(), [](GameObject* c) { return c->activeSelf(); }), 1);
}

TEST(KartRules, TwoFingersSteerAndGoAtOnceAndEachTouchIsAnswered) {
  KartRace r;
  r.toStart();
  holdRivals(r);
  // Takes the touch point from the button's own rectangle, so the test still hits it if the layout
  // moves.
  auto centre = [&](const char* name) {
    return r.e->find(std::string("Canvas/ControllBtns/") + name)->get<RectTransform>()->screenRect().center();
  };
  Input& in = r.e->input();
  // Two different finger numbers, so the second touch adds to the first instead of replacing it.
  in.pointerDown(1, centre("GasButton"));
  in.pointerDown(2, centre("LeftButton"));
  runSeconds(*r.e, 1.5);
  EXPECT_TRUE(r.drive().gasHeld);
  EXPECT_TRUE(r.drive().leftHeld);
  EXPECT_GT(r.drive().currentSpeed(), 3);
  in.pointerUp(2, centre("LeftButton"));
  in.pointerUp(1, centre("GasButton"));
  // One frame lets the lifted fingers reach the held flags.
  r.e->tick(kFrame);
  EXPECT_FALSE(r.drive().gasHeld);
  EXPECT_FALSE(r.drive().leftHeld);
  // Counts over the whole record: two presses give two pops, so lifting a finger must add none.
  int pops = 0;
  for (const auto& p : r.e->audioRecord().played()) pops += p.clip == "pop";
  EXPECT_EQ(pops, 2);
}

TEST(KartRules, TheFinishLineEndsTheRaceAfterThirtyCheckpointsAndIsTheWrongWayBefore) {
  struct Case {
    int count;
    bool ends;
  };
  for (Case c : {Case{29, false}, Case{30, true}}) {
    KartRace r;
    r.toStart();
    holdRivals(r);
    // Ten metres short of the line, near enough to cross it from a standstill within the 2.5 s of
    // throttle below.
    r.placeAt(r.course().length() - 10);
    // Written directly in place of driving the whole course; the line looks at this count to tell
    // a finish from a wrong way.
    r.own().count = c.count;
    throttle(r, 2.5);
    EXPECT_EQ(r.race->isLevelCmp, c.ends) << c.count;
    EXPECT_EQ(r.shown(r.race->wrongWayPanel), !c.ends) << c.count;
    EXPECT_FALSE(r.shown(r.race->controllBtns[0])) << c.count;
    if (c.ends) {
      EXPECT_EQ(r.race->winnerNumber, 2);
      EXPECT_FLOAT_EQ(r.e->timeScale(), 0.5f);
    } else {
      // Not an end: the clock goes on under the panel.
      std::string before = r.race->TimerText->get<Text>()->text;
      // The clock shows whole seconds, so two seconds are enough to change its text.
      runSeconds(*r.e, 2);
      EXPECT_NE(r.race->TimerText->get<Text>()->text, before);
      EXPECT_TRUE(said(r, "Wrong way! Try again!"));
    }
  }
}

TEST(KartRules, TurningRoundAtTheStartAndCrossingTheLineIsTheWrongWay) {
  KartRace r;
  r.toStart();
  // Three metres past the start and facing back, so the kart meets the line with no checkpoints
  // counted.
  r.placeAt(3, 0, true);
  throttle(r, 2);
  EXPECT_TRUE(r.shown(r.race->wrongWayPanel));
  EXPECT_FALSE(r.race->isLevelCmp);
  EXPECT_EQ(r.coins(), 0);
}

TEST(KartRules, KartsLevelOnProgressShareAPlaceOnThePodiumAndNobodyStandsOnTheNext) {
  KartRace r;
  r.toStart();
  holdRivals(r);
  for (int i : {0, 1}) {
    Car& c = r.car(r.rival(i));
    c.currentWaypoint = 20;
    c.lastWaypoint = &r.rival(i);  // measured from where it stands: exactly level
  }
  // Long enough for a standings pass to renew the labels.
  runSeconds(*r.e, 0.6);
  EXPECT_EQ(r.label(r.rival(0)), "1");
  EXPECT_EQ(r.label(r.rival(1)), "1");
  // Two karts share first, so the next place is 3 and place 2 stays empty.
  EXPECT_EQ(r.label(r.player()), "3");
  // Index 2 is the child, named as winner although it is third: the podium must go by the places
  // and not by this argument.
  r.race->GetWinner(2);
  // The fade takes 2 s of game time at half speed, which is 4 s of running, plus a margin.
  runSeconds(*r.e, 4.1);
  ASSERT_TRUE(r.shown(r.race->winnerPoint));
  for (int i : {0, 1}) {
    GameObject& f = *r.race->players[static_cast<std::size_t>(i)];
    EXPECT_EQ(f.transform().position(), r.race->positions[0]) << i;
    EXPECT_TRUE(f.get<Animator>()->getBool("haveToWave")) << i;
  }
  EXPECT_EQ(r.race->players[2]->transform().position(), r.race->positions[2]);
  EXPECT_TRUE(r.race->players[2]->get<Animator>()->getBool("isSad"));
  for (auto& f : r.race->players) EXPECT_NE(f->transform().position(), r.race->positions[1]);
}

TEST(KartRules, APhotoFinishReadsThePositionsOfTheMomentItEnds) {
  KartRace r;
  r.toStart();
  holdRivals(r);
  runSeconds(*r.e, 0.6);
  ASSERT_EQ(r.label(r.player()), "3");
  // Ahead of both between two standings passes, and over the line at once.
  r.car(r.player()).currentLap = 1;
  r.own().count = 30;
  r.race->GetWinner(2);
  // Only a fresh standings pass inside GetWinner can give 1 here; the last regular pass left the
  // child at 3.
  EXPECT_EQ(r.race->player2Text, 1);
  EXPECT_EQ(r.label(r.player()), "1");
  runSeconds(*r.e, 4.1 + 1.6);
  EXPECT_TRUE(r.shown(r.race->levelCmpPanel));
}

TEST(KartRules, WaypointZonesCountByTheNumberInTheirNameAndIgnoreOthers) {
  KartRace r;
  r.toStart();
  holdRivals(r);
  struct Case {
    const char* name;
    bool computer;
    int waypoint;  // afterwards
    int lap;
    bool ends;
  };
  // The case that ends the race stands last, because isLevelCmp would stay true for the cases
  // after it.
  const Case cases[] = {
      {"word 12", false, 12, 0, false}, {"word x", false, 0, 0, false}, {"word", false, 0, 0, false},
      {"word 12x", false, 0, 0, false}, {"word 80", false, 80, 1, false}, {"word 79", false, 79, 0, false},
      {"word 79", true, 79, 0, true},
  };
  for (const Case& c : cases) {
    GameObject& zone = r.e->scene().create(c.name);
    zone.tag = "waypoint";
    Car& car = r.car(c.computer ? r.rival(1) : r.player());
    // Clears the waypoint and lap of the case before; otherwise "word x" would still show the 12
    // left by "word 12".
    car.Initialize();
    car.onTriggerEnter(zone);
    EXPECT_EQ(car.currentWaypoint, c.waypoint) << c.name;
    EXPECT_EQ(car.currentLap, c.lap) << c.name;
    EXPECT_EQ(r.race->isLevelCmp, c.ends) << c.name;
    if (c.ends) {
      EXPECT_EQ(r.race->winnerNumber, 1);
    }
  }
}

TEST(KartRules, WaypointSeventyNineWithNoKartRaceInTheSceneCallsNothing) {
  auto e = makeEngine();
  Car* car = nullptr;
  GameObject* zone = nullptr;
  e->registerScene("Bare", [&](Scene& s) {
    car = &s.create("Runner").add<Car>();
    zone = &s.create("word 79");
    zone->tag = "waypoint";
  });
  e->loadSceneNow("Bare");
  e->tick(kFrame);
  ASSERT_EQ(KartGameController::instance(), nullptr);
  car->onTriggerEnter(*zone);
  EXPECT_EQ(car->currentWaypoint, 79);
  // The log line proves that the end-of-route branch ran, so the test covers the absent controller
  // and not a zone that was ignored.
  EXPECT_TRUE(e->log().contains("in is fail"));
}

TEST(KartRules, TimeRunsOutWhenTheClockReachesTheLimitAndEveryWayOutStillLeaves) {
  using D = DrivingGameController;
  struct Case {
    const char* button;
    const char* scene;
    int sceneNum;
    bool inGround;
    int toGround;
  };
  for (Case c : {Case{"HomeButton", "DrivingGamePlay", 3, false, 0}, Case{"BackButton", "DrivingGamePlay", 1, true, 1},
                 Case{"RetryButton", "KartDrive", -1, false, -1}}) {
    // These statics outlive a scene and an engine, so one case would leak into the next without
    // the reset.
    D::sceneNum = -1;
    D::isAlreadyInGround = false;
    KartRace r;
    // Seeded with -1 so that a 0 written on the way out can be told from a value nobody touched.
    r.e->prefs().setInt("isGoingToGround", -1);
    r.race->targetTimeMins = "1";
    r.toStart();
    holdRivals(r);
    // The race started 0.1 s ago.
    runSeconds(*r.e, 59.8);
    EXPECT_EQ(r.race->TimerText->get<Text>()->text, "0 : 59");
    EXPECT_FALSE(r.shown(r.race->gameOverPanel));
    // From 59.9 s to 60.1 s of race time, across the one-minute limit set above.
    runSeconds(*r.e, 0.2);
    EXPECT_EQ(r.race->TimerText->get<Text>()->text, "1 : 0");
    ASSERT_TRUE(r.shown(r.race->gameOverPanel)) << c.button;
    EXPECT_EQ(r.e->timeScale(), 0);
    EXPECT_TRUE(r.race->isLevelCmp);
    // The tap has to work while game time stands still.
    tapUi(*r.e, *r.e->find(std::string("Canvas/GameOverPanel/Card/") + c.button));
    EXPECT_EQ(r.e->timeScale(), 1) << c.button;
    runSeconds(*r.e, 2.2);
    const auto* want = r.e->scenes().find(c.scene);
    EXPECT_TRUE(want && want->name == r.e->scene().name()) << c.button << " reached " << r.e->scene().name();
    if (c.sceneNum >= 0) {
      // Home: the town starts the drive home; Back: it opens on the sports ground at once (and
      // clears the flag, its own story 0 from then on).
      ASSERT_NE(D::instance(), nullptr);
      EXPECT_EQ(D::sceneNum, c.inGround ? 0 : c.sceneNum) << c.button;
      EXPECT_EQ(D::instance()->groundActive, c.inGround) << c.button;
      EXPECT_FALSE(D::isAlreadyInGround) << c.button;
      EXPECT_EQ(r.e->prefs().getInt("isGoingToGround"), c.toGround) << c.button;
      EXPECT_EQ(r.e->prefs().getInt("isGoingToGameCentre"), 0) << c.button;
    } else {
      ASSERT_NE(KartGameController::instance(), nullptr);
      EXPECT_FALSE(KartGameController::instance()->isTimeUp);
      EXPECT_FALSE(KartGameController::instance()->raceStarted);
      EXPECT_EQ(D::sceneNum, -1) << "a new race writes no route";
    }
    EXPECT_EQ(r.coins(), 0);
  }
}

TEST(KartRules, PauseStopsTheRaceAndTheMenuRestoresTimeBeforeItsChoices) {
  KartRace r;
  r.toStart();
  tapUi(*r.e, *r.e->find("Canvas/PauseButton"));
  EXPECT_EQ(r.e->timeScale(), 0);
  EXPECT_TRUE(r.shown(r.race->pausePanel));
  tapUi(*r.e, *r.e->find("Canvas/PausePanel/Card/MenuButton"));
  // Time runs again as soon as the menu opens, not when Resume is tapped.
  EXPECT_EQ(r.e->timeScale(), 1);
  EXPECT_FALSE(r.shown(r.race->pausePanel));
  EXPECT_TRUE(r.shown(r.race->menuPanel));
  tapUi(*r.e, *r.e->find("Canvas/MenuPanel/Card/ResumeButton"));
  EXPECT_FALSE(r.shown(r.race->menuPanel));
  EXPECT_EQ(r.e->timeScale(), 1);
  int clicks = 0;
  for (const auto& p : r.e->audioRecord().played()) clicks += p.clip == "click";
  // One click for each of the three taps: pause, menu and resume.
  EXPECT_EQ(clicks, 3);
}

TEST(KartRules, AStuckKartIsPutBackBehindItsLastCheckpointAndNeverBehindTheLine) {
  struct Case {
    int passed;  // checkpoints passed before it got stuck
  };
  for (Case c : {Case{0}, Case{5}}) {
    KartRace r;
    r.toStart();
    holdRivals(r);
    if (c.passed > 0) {
      // Through the checkpoints one by one, as the finish line needs.
      for (int k = 0; k < c.passed; ++k) {
        // Starts 3 m before the checkpoint, so one second of throttle carries the kart through it.
        r.placeAt(r.course().checkpointDistances()[static_cast<std::size_t>(k)] - 3);
        throttle(r, 1);
      }
      ASSERT_EQ(r.own().count, c.passed);
    }
    auto* rescue = r.player().get<kit::Rescue>();
    // Calls the rescue directly, without waiting for the kart to be found stuck.
    rescue->rescueNow(kit::RescueReason::Stuck);
    kit::CourseSpot spot = r.course().locate(r.player().transform().position());
    EXPECT_TRUE(spot.onRoad()) << c.passed;
    if (c.passed > 0) {
      float cp = r.course().checkpointDistances()[static_cast<std::size_t>(c.passed - 1)];
      // The distance runs forward from the kart to the checkpoint: above 0 and below 10 means up
      // to ten metres behind it. After five passed, that checkpoint has index 4.
      EXPECT_GT(r.course().ahead(spot.s, cp), 0) << "behind the last checkpoint passed";
      EXPECT_LT(r.course().ahead(spot.s, cp), 10);
    }
    // A computer kart put back before its first checkpoint counts no lap for it.
    if (c.passed == 0) {
      r.rival(0).get<kit::Rescue>()->rescueNow(kit::RescueReason::Stuck);
      // holdRivals switched this kart off; it has to drive for a false lap to show.
      r.rival(0).get<AiCarController>()->setEnabled(true);
      runSeconds(*r.e, 4);
      EXPECT_EQ(r.car(r.rival(0)).currentLap, 0);
    }
    // Driving on from there reaches the next checkpoint, not the wrong-way panel.
    r.drive().driver = CarDriver::Player;
    throttle(r, 3);
    // A kart put back behind the line would cross it with fewer than 30 checkpoints and bring up
    // this panel.
    EXPECT_FALSE(r.shown(r.race->wrongWayPanel)) << c.passed;
    EXPECT_GT(r.own().count, c.passed) << c.passed;
  }
}

}  // namespace
}  // namespace kt::test

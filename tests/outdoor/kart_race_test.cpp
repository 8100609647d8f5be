// Whole kart races on the real physics, the child's kart driven through its on-screen pedals by
// a bot: how hard the race is for a child, how it ends, what it pays and what the podium shows.
#include "tests/outdoor/kart_fixture.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/components.h"
#include "platform/world/ai_car_controller.h"
#include "progress/coin_rules.h"

namespace kt::test {
namespace {

struct Outcome {
  float driven = 0;  // seconds from the start to the end of the race
  int place = 0;     // the child's, from its label at the end
  float behind = 0;  // seconds the nearest computer kart was behind the child at the end (negative: ahead)
};

// The nearest computer kart's gap to the child, in seconds at that kart's pace.
float nearestGap(KartRace& r) {
  float mine = r.player().get<kit::OnCourse>()->distance;
  float best = 1e9f;
  for (int i : {0, 1}) {
    GameObject& k = r.rival(i);
    float gap = (mine - k.get<kit::OnCourse>()->distance) / std::max(1.f, k.get<KartPace>()->pace);
    if (std::fabs(gap) < std::fabs(best)) best = gap;
  }
  return best;
}

Outcome race(KartRace& r, PedalBot& bot) {
  Outcome o;
  while (o.driven < 200 && !r.race->isLevelCmp && bot.step()) {
    o.driven += kFrame;
    o.behind = nearestGap(r);
  }
  bot.lift();
  o.place = std::atoi(r.label(r.player()).c_str());
  std::printf("driven %.1f s, place %d, nearest computer kart %.2f s behind, %d checkpoints\n", o.driven, o.place,
              o.behind, r.own().count);
  return o;
}

std::string animationOf(GameObject& figure) {
  auto* a = figure.get<Animator>();
  for (const char* k : {"haveToWave", "nowClap", "isSad"})
    if (a->getBool(k)) return k;
  return "";
}

bool said(KartRace& r, const std::string& line) {
  const auto& s = r.e->audioRecord().said();
  return std::find(s.begin(), s.end(), line) != s.end();
}

TEST(KartRace, AChildAtFourFifthsOfTopSpeedWinsCloselyAndIsPaidOnceOnTheWinnersPanel) {
  KartRace r;
  r.toStart();
  PedalBot bot(r, 0.8f);
  Outcome o = race(r, bot);
  EXPECT_EQ(o.place, 1);
  EXPECT_EQ(r.race->winnerNumber, 2);
  EXPECT_EQ(r.own().count, 30);
  EXPECT_GE(o.behind, 1.f);
  EXPECT_LE(o.behind, 3.f);
  // Each checkpoint paid 3 to 9 times its value.
  int perCheck = r.race->energyBy1CheckPass;
  int checkpoints = r.coins();
  EXPECT_GE(checkpoints, 30 * 3 * perCheck);
  EXPECT_LE(checkpoints, 30 * 9 * perCheck);
  // Half speed for 2 s of game time under the fade, then the podium; 1.5 s later the panel.
  EXPECT_FLOAT_EQ(r.e->timeScale(), 0.5f);
  EXPECT_TRUE(r.shown(r.race->fadeImg));
  runSeconds(*r.e, 4.1);
  EXPECT_TRUE(r.shown(r.race->winnerPoint));
  EXPECT_FLOAT_EQ(r.e->timeScale(), 1.f);
  EXPECT_EQ(animationOf(*r.race->players[2]), "haveToWave");
  EXPECT_EQ(r.race->players[2]->transform().position(), r.race->positions[0]);
  EXPECT_FALSE(r.shown(r.race->levelCmpPanel));
  EXPECT_EQ(r.coins(), checkpoints);
  runSeconds(*r.e, 1.6);
  EXPECT_TRUE(r.shown(r.race->levelCmpPanel));
  EXPECT_EQ(r.coins(), checkpoints + r.race->energyByLevelCmplete);
  EXPECT_EQ(r.race->rewardTxt->get<Text>()->text, "REWARD: " + std::to_string(r.race->energyByLevelCmplete) + " COINS");
  EXPECT_TRUE(said(r, "You came first!"));
  runSeconds(*r.e, 5);
  EXPECT_EQ(r.coins(), checkpoints + r.race->energyByLevelCmplete);
}

TEST(KartRace, AChildAtHalfSpeedComesSecondOrThirdAndKeepsOnlyItsCheckpointCoins) {
  KartRace r;
  r.toStart();
  PedalBot bot(r, 0.5f);
  Outcome o = race(r, bot);
  EXPECT_GE(o.place, 2);
  EXPECT_NE(r.race->winnerNumber, 2);
  int checkpoints = r.coins();
  runSeconds(*r.e, 4.1 + 1.6);
  EXPECT_TRUE(r.shown(r.race->failPanel));
  EXPECT_FALSE(r.shown(r.race->levelCmpPanel));
  EXPECT_EQ(r.race->positionTxt->get<Text>()->text, "POSITION " + std::to_string(o.place));
  EXPECT_EQ(animationOf(*r.race->players[2]), o.place == 2 ? "nowClap" : "isSad");
  EXPECT_EQ(r.coins(), checkpoints);
  EXPECT_TRUE(said(r, "Try again!"));
}

TEST(KartRace, AChildWhoSteersBadlyStillGetsRoundInTime) {
  // Computer karts held on the grid: the race ends only when the child gets there.
  for (unsigned seed : {1u, 2u, 3u}) {
    KartRace r;
    r.toStart();
    for (int i : {0, 1}) r.rival(i).get<AiCarController>()->setEnabled(false);
    PedalBot bot(r, 0.8f, 30, seed);
    Outcome o = race(r, bot);
    EXPECT_EQ(r.own().count, 30) << seed;
    EXPECT_EQ(r.race->winnerNumber, 2) << seed;
    EXPECT_LT(o.driven, 120) << seed;
    EXPECT_FALSE(r.shown(r.race->wrongWayPanel)) << seed;
  }
}

TEST(KartRace, AComputerKartAtTheEndOfItsRouteEndsTheRaceOnceForAll) {
  KartRace r;
  r.toStart();
  // The child sits on the grid: a computer kart reaches waypoint 79.
  double waited = 0;
  while (!r.race->isLevelCmp && waited < 90) runSeconds(*r.e, 0.1), waited += 0.1;
  ASSERT_TRUE(r.race->isLevelCmp);
  std::printf("a computer kart ended the race %.1f s after the start\n", waited);
  EXPECT_TRUE(r.e->log().contains("in is fail"));
  int winner = r.race->winnerNumber;
  ASSERT_TRUE(winner == 0 || winner == 1);
  EXPECT_EQ(r.race->player2Text, 3);
  EXPECT_EQ(r.race->player0Text + r.race->player1Text, 3);  // the two karts 1st and 2nd
  runSeconds(*r.e, 4.1 + 1.6);
  EXPECT_TRUE(r.shown(r.race->failPanel));
  EXPECT_EQ(r.race->positionTxt->get<Text>()->text, "POSITION 3");
  EXPECT_EQ(animationOf(*r.race->players[2]), "isSad");
  EXPECT_EQ(animationOf(*r.race->players[static_cast<std::size_t>(winner)]), "haveToWave");
  EXPECT_EQ(r.coins(), 0);
  // Later the child gets ahead of everyone and crosses the line after 30 checkpoints, and the
  // other kart ends its route too: the result stands, nothing is paid.
  r.player().setActive(true);
  r.car(r.player()).currentLap = 2;
  runSeconds(*r.e, 0.6);
  EXPECT_EQ(r.label(r.player()), "1");
  r.own().count = 30;
  r.race->GetWinner(2);
  r.race->GetWinner(1 - winner);
  runSeconds(*r.e, 6);
  EXPECT_TRUE(r.shown(r.race->failPanel));
  EXPECT_FALSE(r.shown(r.race->levelCmpPanel));
  EXPECT_EQ(r.race->winnerNumber, winner);
  EXPECT_EQ(r.coins(), 0);
}

}  // namespace
}  // namespace kt::test

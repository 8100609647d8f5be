// Whole kart races on the real physics, the child's kart driven through its on-screen pedals by
// a bot: how hard the race is for a child, and how it ends.
#include "tests/outdoor/kart_fixture.h"

#include <cstdio>

#include "kit/rescue.h"

namespace kt::test {
namespace {

struct Outcome {
  float driven = 0;     // seconds from the start to the end of the race
  int place = 0;        // the child's, from its label at the end
  float behind = 0;     // seconds the nearest computer kart was behind the child (negative: ahead)
};

// The nearest computer kart's gap to the child, in seconds at its own pace.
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

Outcome race(KartRace& r, float share, float noise = 0, unsigned seed = 3) {
  r.toStart();
  PedalBot bot(r, share, noise, seed);
  Outcome o;
  while (o.driven < 200 && !r.race->isLevelCmp && bot.step()) {
    o.driven += kFrame;
    o.behind = nearestGap(r);
  }
  bot.lift();
  o.place = std::atoi(r.label(r.player()).c_str());
  return o;
}

TEST(KartRace, Probe) {
  const char* env = std::getenv("KART_AI");
  float top = env ? std::strtof(env, nullptr) : 0;
  for (float share : {1.f, 0.8f, 0.5f}) {
    KartRace r;
    if (top > 0)
      for (int i : {0, 1}) r.rival(i).get<KartPace>()->evenSpeed = top;
    Outcome o = race(r, share);
    std::printf("share %.1f: driven %.1f s, place %d, behind %.2f s, count %d, winner %d\n", share, o.driven, o.place,
                o.behind, r.own().count, r.race->winnerNumber);
  }
}

}  // namespace
}  // namespace kt::test
namespace kt::test {
TEST(KartRace, Trace) {
  KartRace r;
  r.toStart();
  PedalBot bot(r, 0.8f);
  for (int i = 0; i < 60 * 30 && bot.step(); ++i)
    if (i % 60 == 0) {
      Vec3 p = r.player().transform().position();
      kit::CourseSpot sp = r.course().locate(p);
      std::printf("t %d s %.1f lat %.1f speed %.1f steer %.2f thr %.2f count %d rescues %d\n", i / 60, sp.s, sp.lateral,
                  r.drive().currentSpeed(), r.drive().steer, r.drive().throttle, r.own().count,
                  r.player().get<kit::Rescue>()->rescues);
    }
  std::printf("length %.1f\n", r.course().length());
}
}

/*
 * Steps particle emitters by hand and checks how many particles live and what quads they give,
 * without drawing anything. Particles come from burst, or from the rate once play is called;
 * update moves time on and appendQuads lists the living ones.
 */
#include "platform/render/particles.h"

#include <gtest/gtest.h>

namespace kt::gfx {
namespace {

TEST(Particles, BurstLivesItsLifetimeThenEnds) {
  for (ParticlePreset p : {ParticlePreset::Stars, ParticlePreset::Confetti, ParticlePreset::Bubbles, ParticlePreset::Sparks}) {
    ParticleEmitter e(presetSettings(p), 7);
    e.burst(40);
    EXPECT_EQ(e.alive(), 40u);
    std::vector<ParticleQuad> quads;
    e.update(0.1f);
    e.appendQuads(quads);
    ASSERT_EQ(quads.size(), 40u);
    for (const ParticleQuad& q : quads) {
      EXPECT_GT(q.size, 0);
      EXPECT_GT(q.color.a, 0);
      EXPECT_EQ(q.shape, e.settings.shape);
    }
    for (int i = 0; i < 40; ++i) e.update(0.1f);  // 4 s: longer than every preset's life
    EXPECT_EQ(e.alive(), 0u);
  }
}

TEST(Particles, ContinuousEmitterFollowsItsRateAndStops) {
  EmitterSettings s = presetSettings(ParticlePreset::Bubbles);
  s.rate = 20;
  // Ten seconds outlasts the test, so nothing dies and the rate alone sets the count: 20 a second
  // for 0.5 s gives 10.
  s.lifetime = 10;
  ParticleEmitter e(s, 3);
  e.play();
  for (int i = 0; i < 10; ++i) e.update(0.05f);  // half a second
  EXPECT_NEAR(static_cast<double>(e.alive()), 10.0, 1.0);
  e.stop();
  std::size_t n = e.alive();
  // Stopping ends the supply but must not remove particles already alive.
  e.update(0.2f);
  EXPECT_EQ(e.alive(), n);
}

TEST(Particles, ScreenSpaceRisesUpTheScreenInPixels) {
  EmitterSettings s = presetSettings(ParticlePreset::Bubbles);
  s.spread = 0;
  s.wobble = 0;
  ParticleEmitter e(s, 5);
  e.screenSpace = true;
  e.unitScale = 100;
  e.position = {400, 300, 0};
  e.burst(1);
  e.update(0.2f);
  std::vector<ParticleQuad> q;
  e.appendQuads(q);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_LT(q[0].position.y, 300) << "up is -y on screen";
  EXPECT_GT(q[0].size, 10) << "size is scaled to pixels";
}

TEST(Particles, BadTimeStepsAndCapsAreHarmless) {
  EmitterSettings s = presetSettings(ParticlePreset::Sparks);
  s.maxParticles = 10;
  ParticleEmitter e(s, 0);
  e.burst(50);
  EXPECT_EQ(e.alive(), 10u);
  // NaN compares false with everything, so a plain check for a negative step would let it through.
  e.update(std::nanf(""));
  e.update(-1);
  EXPECT_EQ(e.alive(), 10u);
}

}  // namespace
}  // namespace kt::gfx

/*
 * Tests values animated over time by a player that is moved on by explicit update() calls, so no
 * clock is involved. The first half covers single tweens: loops, delay, owners, refused settings
 * and callbacks that reach back into the player. The second half plays named sequences on a fake
 * object through getter and setter functions. Setters write into locals of the test, and
 * completion counters show that callbacks ran once and not twice. Stopping works by id or by
 * owner.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/motion/tween_player.h"

namespace kt::motion {
namespace {

TEST(Tween, PingPongLoopsGoThereAndBackAndCompleteOnce) {
  TweenPlayer player;
  float value = -1;
  int completed = 0;
  Started s = player.play(Tween::ofFloat(0, 10, 1, [&](float v) { value = v; })
                              .withLoops(3, LoopMode::PingPong)
                              .whenComplete([&] { ++completed; }));
  ASSERT_TRUE(s.ok()) << s.error;
  EXPECT_EQ(value, 0);  // start value applied at once
  // The total time runs 0.5, 1, 1.25, 2, 2.5 over passes of one second: up to 10, back down to 0,
  // then up again. At 1.25 the value is a quarter of the way back, 7.5.
  struct Step { float dt, want; } steps[] = {{0.5f, 5}, {0.5f, 10}, {0.25f, 7.5f}, {0.75f, 0}, {0.5f, 5}};
  for (const Step& st : steps) {
    player.update(st.dt);
    EXPECT_NEAR(value, st.want, 1e-4f);
  }
  EXPECT_TRUE(player.isPlaying(s.id));
  // This goes to 3.1 seconds, past the end at 3. The value must be exactly 10 and not run on or
  // turn round.
  player.update(0.6f);  // third pass ends at `to`
  EXPECT_EQ(value, 10);
  EXPECT_FALSE(player.isPlaying(s.id));
  player.update(1);
  EXPECT_EQ(completed, 1);
}

TEST(Tween, EvenPingPongEndsAtStartAndRestartJumpsBack) {
  // Sampling long after the end gives the final value. Two passes of ping-pong end where they
  // began, at 2.
  EXPECT_EQ(std::get<float>(sampleTween(Tween::ofFloat(2, 4, 1, {}).withLoops(2, LoopMode::PingPong), 5).value), 2);
  Tween restart = Tween::ofFloat(2, 4, 1, {}).withLoops(2);
  // In the default mode each pass starts over: 1.25 is a quarter into the second one, 2 + 0.25 * 2
  // = 2.5.
  EXPECT_NEAR(std::get<float>(sampleTween(restart, 1.25).value), 2.5f, 1e-5f);
  // Exactly at the end the value is the target. Taking the remainder of the time alone would wrap
  // it back to 2.
  EXPECT_EQ(std::get<float>(sampleTween(restart, 2).value), 4);
}

TEST(Tween, DelayHoldsFromThenEasesVec3AndColor) {
  TweenPlayer player;
  Vec3 pos{};
  Color col{};
  player.play(Tween::ofVec3({0, 0, 0}, {2, 4, 6}, 1, [&](Vec3 v) { pos = v; }).withDelay(1));
  player.play(Tween::ofColor({1, 1, 1, 1}, {0, 0, 0, 0}, 2, [&](Color c) { col = c; }).withEase(Ease::InQuad));
  player.update(0.9f);
  EXPECT_EQ(pos, (Vec3{0, 0, 0}));
  player.update(0.6f);
  EXPECT_NEAR(pos.y, 2.f, 1e-4f);
  // At 1.5 of 2 seconds the time is 0.75, squared by the ease, so alpha has fallen by 0.5625 to
  // 0.4375.
  EXPECT_NEAR(col.a, 1.f - 0.75f * 0.75f, 1e-4f);
}

TEST(Tween, ForeverLoopsSurviveHugeStepsAndStopByOwner) {
  TweenPlayer player;
  float v = 0;
  player.play(Tween::ofFloat(0, 1, 0.5f, [&](float x) { v = x; }).withLoops(kLoopForever, LoopMode::PingPong).withOwner(7));
  player.play(Tween::ofFloat(0, 1, 5, {}).withOwner(8));
  // That is two billion passes, so the place within a pass must be calculated and not reached by
  // stepping through them. A float this large has no fractions of a second left, which is why only
  // the range is checked.
  player.update(1e9f);
  EXPECT_TRUE(player.isOwnerPlaying(7));
  EXPECT_GE(v, 0.f);
  EXPECT_LE(v, 1.f);
  player.stopOwner(7);
  EXPECT_FALSE(player.isOwnerPlaying(7));
  EXPECT_EQ(player.activeCount(), 0u);  // owner 8 finished within the huge step
}

TEST(Tween, BadTweensAreRefusedWithAReason) {
  TweenPlayer player;
  Tween mixed = Tween::ofFloat(0, 1, 1, {});
  // The start is a float and the end a vector, so there is nothing sensible to blend between.
  mixed.to = Vec3{1, 1, 1};
  // A zero duration is allowed by itself but not with endless loops, where passes would take no
  // time and never finish.
  Tween cases[] = {Tween::ofFloat(0, 1, -1, {}), Tween::ofFloat(0, 1, NAN, {}), Tween::ofFloat(0, NAN, 1, {}),
                   Tween::ofFloat(0, 1, 1, {}).withDelay(-2), Tween::ofFloat(0, 1, 1, {}).withLoops(0),
                   Tween::ofFloat(0, 1, 0, {}).withLoops(kLoopForever), mixed};
  for (Tween& t : cases) {
    Started s = player.play(t);
    EXPECT_FALSE(s.ok());
    EXPECT_FALSE(s.error.empty());
  }
  EXPECT_EQ(player.activeCount(), 0u);
  player.update(NAN);  // ignored, no crash
}

TEST(Tween, ZeroDurationCompletesOnFirstUpdate) {
  TweenPlayer player;
  float v = 0;
  int done = 0;
  player.play(Tween::ofFloat(0, 3, 0, [&](float x) { v = x; }).whenComplete([&] { ++done; }));
  // Even a step of zero completes it, but it takes that update: the end value and the callback do
  // not depend on time passing.
  player.update(0);
  EXPECT_EQ(v, 3);
  EXPECT_EQ(done, 1);
}

TEST(Tween, CallbacksMayStartAndStopTweensDuringUpdate) {
  TweenPlayer player;
  TweenId second = 0;
  int chained = 0;
  // One tween stops another mid-update and starts a new one from its completion.
  Started victim = player.play(Tween::ofFloat(0, 1, 10, {}).withOwner(2));
  // The callbacks change the set of running tweens while update() is working through it, so the
  // player must not hold on to places that such a change moves.
  player.play(Tween::ofFloat(0, 1, 0.1f, [&](float) { player.stopOwner(2); })
                  .whenComplete([&] {
                    second = player.play(Tween::ofFloat(0, 1, 0.1f, {}).whenComplete([&] { ++chained; })).id;
                  }));
  player.update(0.2f);
  EXPECT_FALSE(player.isPlaying(victim.id));
  // The first tween used 0.1 of the 0.2 step. The new one must not receive the rest, or it would
  // already be finished here.
  EXPECT_TRUE(player.isPlaying(second));
  player.update(0.2f);
  EXPECT_EQ(chained, 1);
  EXPECT_EQ(player.activeCount(), 0u);
}

TEST(Tween, StopWithCompleteJumpsToEndAndRunsOnComplete) {
  TweenPlayer player;
  float v = 0;
  int done = 0;
  Started s = player.play(Tween::ofFloat(0, 8, 4, [&](float x) { v = x; }).whenComplete([&] { ++done; }));
  player.update(1);
  player.stop(s.id, true);
  // The tween stood at 2 after one of four seconds; stopping with completion jumps to the target
  // before the callback counts.
  EXPECT_EQ(v, 8);
  EXPECT_EQ(done, 1);
  player.stop(s.id, true);  // already stopped: nothing more
  EXPECT_EQ(done, 1);
}

// An object with the four animatable properties, as the engine would bind them.
struct FakeObject {
  Vec3 pos{}, scale{1, 1, 1}, rot{};
  float alpha = 1;
  // The functions hold a pointer to this object, so it has to outlive their use and must not be
  // moved meanwhile.
  TweenTarget target() {
    return {[this] { return pos; }, [this](Vec3 v) { pos = v; }, [this] { return scale; },
            [this](Vec3 v) { scale = v; }, [this] { return rot; }, [this](Vec3 v) { rot = v; },
            [this] { return alpha; }, [this](float a) { alpha = a; }};
  }
};

// The last flag of a step lets it run together with the one before. So "appear" sets scale 0 at
// once, grows and fades until 0.3, then moves after a delay from 0.4 to 0.9 while the scale
// settles to 1. The tests below pick their times from this schedule.
std::vector<PreparedTween> appearTweens() {
  PreparedTween appear{"appear", {}, 1};
  appear.steps.push_back({StepKind::Scale, {0, 0, 0}, std::nullopt, false, 0.f, 0.f, Ease::Linear, false});
  appear.steps.push_back({StepKind::Scale, {1.2f, 1.2f, 1.2f}, std::nullopt, false, 0.3f, 0.f, Ease::OutBack, false});
  // A fade uses only the x of the vector, here an alpha of 0.5.
  appear.steps.push_back({StepKind::Fade, {0.5f, 0, 0}, std::nullopt, false, 0.3f, 0.f, Ease::Linear, true});
  // The flag set to true makes the move relative, so it adds 2 to the height the object had.
  appear.steps.push_back({StepKind::Move, {0, 2, 0}, std::nullopt, true, 0.5f, 0.1f, Ease::Linear, false});
  appear.steps.push_back({StepKind::Scale, {1, 1, 1}, std::nullopt, false, 0.2f, 0.f, Ease::InOutQuad, true});
  PreparedTween shake{"shake", {}, kLoopForever};
  // With a start value given, the shake swings from -10 to 10 whatever the rotation was before.
  shake.steps.push_back({StepKind::Rotate, {0, 0, 10}, Vec3{0, 0, -10}, false, 0.1f, 0.f, Ease::Linear, false});
  return {appear, shake};
}

TEST(PreparedTweenPlay, SequenceEndsAtTheLastStepsValues) {
  TweenPlayer player;
  FakeObject obj;
  obj.pos = {5, 0, 0};
  auto list = appearTweens();
  int done = 0;
  Started s = player.playPrepared(1, list, "appear", obj.target(), [&] { ++done; });
  ASSERT_TRUE(s.ok()) << s.error;
  player.update(0.15f);  // inside the scale-up, fade running together with it
  EXPECT_GT(obj.scale.x, 0.f);
  EXPECT_LT(obj.alpha, 1.f);
  EXPECT_EQ(obj.pos, (Vec3{5, 0, 0}));  // the move waits for the group before it
  // Together with the first step this reaches 1.15 seconds, past the end of the sequence at 0.9.
  for (int i = 0; i < 20; ++i) player.update(0.05f);
  EXPECT_EQ(obj.scale, (Vec3{1, 1, 1}));
  EXPECT_FLOAT_EQ(obj.alpha, 0.5f);
  EXPECT_EQ(obj.pos, (Vec3{5, 2, 0}));  // relative move from where the object stood
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(player.isOwnerPlaying(1));
}

TEST(PreparedTweenPlay, OneBigStepRunsTheWholeSequence) {
  TweenPlayer player;
  FakeObject obj;
  auto list = appearTweens();
  player.playPrepared(1, list, "appear", obj.target());
  // Time left over from one group has to pass to the next within the same update, and the relative
  // move must still start from the right place.
  player.update(100);
  EXPECT_EQ(obj.scale, (Vec3{1, 1, 1}));
  EXPECT_EQ(obj.pos, (Vec3{0, 2, 0}));
}

TEST(PreparedTweenPlay, PlayingAgainRestartsFromTheBeginning) {
  TweenPlayer player;
  FakeObject obj;
  auto list = appearTweens();
  Started a = player.playPrepared(3, list, "appear", obj.target());
  // The move began at 0.4 and takes 0.5, so at 0.7 it is 60 percent done and y stands at 1.2.
  player.update(0.7f);  // part-way through the relative move
  Started b = player.playPrepared(3, list, "appear", obj.target());
  EXPECT_EQ(a.id, b.id);
  // Playing again applies the first step at once, before any update.
  EXPECT_EQ(obj.scale, (Vec3{0, 0, 0}));
  player.update(100);
  // Taking the half-moved height as the new start would end at 3.2 and not at 2.
  EXPECT_EQ(obj.pos, (Vec3{0, 2, 0}));  // same start values, not moved twice
}

TEST(PreparedTweenPlay, ForeverShakeKeepsRunningUntilStopped) {
  TweenPlayer player;
  FakeObject obj;
  auto list = appearTweens();
  player.playPrepared(4, list, "shake", obj.target());
  player.update(12.345f);
  EXPECT_TRUE(player.isOwnerPlaying(4));
  // The time is arbitrary, so only the limits of the swing can be checked.
  EXPECT_GE(obj.rot.z, -10.f);
  EXPECT_LE(obj.rot.z, 10.f);
  player.stopOwner(4);
  EXPECT_FALSE(player.isOwnerPlaying(4));
}

TEST(PreparedTweenPlay, UnknownNamesAndMissingAccessorsAreRefused) {
  TweenPlayer player;
  FakeObject obj;
  auto list = appearTweens();
  EXPECT_FALSE(player.playPrepared(1, list, "vanish", obj.target()).ok());
  TweenTarget noAlpha = obj.target();
  // Only the fade step needs this setter, but the whole sequence is refused before it starts, not
  // halfway through.
  noAlpha.setAlpha = nullptr;
  Started s = player.playPrepared(1, list, "appear", noAlpha);
  EXPECT_FALSE(s.ok());
  // The message has to name the kind of step that cannot run.
  EXPECT_NE(s.error.find("fade"), std::string::npos);
  // A known name with no steps is refused as well, since there is nothing to play.
  std::vector<PreparedTween> empty{{"nothing", {}, 1}};
  EXPECT_FALSE(player.playPrepared(1, empty, "nothing", obj.target()).ok());
  EXPECT_EQ(player.activeCount(), 0u);
}

}  // namespace
}  // namespace kt::motion

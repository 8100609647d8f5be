/*
 * Renders the clip catalogue once at 44100 Hz and checks the finished samples, then tests the
 * synth and PCM functions on small inputs. The catalogue tests share one vector and judge each
 * clip by length, loudness, finite values and how it ends or loops. The later tests cover pitch,
 * the envelope, tails that run past the end of a signal, and the conversion and resampling of
 * 16-bit samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/clip_catalogue.h"
#include "platform/audio/pcm.h"
#include "platform/audio/synth.h"

namespace kt {
namespace {

constexpr int kRate = 44100;

class Catalogue : public ::testing::Test {
 protected:
  // Rendering happens once for the suite and the tests share the result, so a test that changed a
  // clip would alter what later tests see.
  static void SetUpTestSuite() { clips_ = new std::vector<ClipPcm>(renderCatalogue(kRate)); }
  static void TearDownTestSuite() { delete clips_; }
  static const ClipPcm& clip(std::string_view name) {
    auto it = std::find_if(clips_->begin(), clips_->end(), [&](const ClipPcm& c) { return c.name == name; });
    EXPECT_NE(it, clips_->end()) << name;
    return *it;
  }
  static std::vector<ClipPcm>* clips_;
};
std::vector<ClipPcm>* Catalogue::clips_ = nullptr;

TEST_F(Catalogue, HoldsEveryNameScenesUse) {
  const char* names[] = {"click", "pop", "chime", "checkpoint", "coin", "success", "complete",
                         "fail", "wrong", "whoosh", "cheer", "bounce", "kick", "whistle",
                         "jingle", "engine", "music_menu", "music_town", "music_game"};
  // With the size fixed at 19 and 19 different names looked up below, an extra or duplicate clip
  // fails here. A new clip needs its name in this list.
  ASSERT_EQ(clips_->size(), std::size(names));
  for (const char* n : names) EXPECT_EQ(clip(n).name, n);
}

TEST_F(Catalogue, LengthsSuitTheirUse) {
  struct Case { const char* name; double minSeconds, maxSeconds; bool loop; };
  const Case cases[] = {
      {"click", 0.02, 0.2, false},  {"pop", 0.05, 0.4, false},      {"chime", 0.3, 1.5, false},
      {"checkpoint", 0.2, 1, false}, {"coin", 0.2, 1, false},        {"success", 0.5, 2, false},
      {"complete", 1, 3, false},    {"fail", 0.3, 1.5, false},      {"wrong", 0.15, 0.8, false},
      {"whoosh", 0.2, 1, false},    {"cheer", 0.5, 2.5, false},     {"bounce", 0.1, 0.6, false},
      {"kick", 0.05, 0.5, false},   {"whistle", 0.2, 1, false},     {"engine", 0.5, 3, true},
      {"jingle", 1, 2.5, false},
      {"music_menu", 8, 16, true},  {"music_town", 8, 16, true},    {"music_game", 8, 16, true},
  };
  // A clip is checked only if it has a row in the table, so a new clip needs one with its own
  // bounds and loop flag.
  for (const Case& c : cases) {
    const ClipPcm& p = clip(c.name);
    EXPECT_GE(p.signal.seconds(), c.minSeconds) << c.name;
    EXPECT_LE(p.signal.seconds(), c.maxSeconds) << c.name;
    EXPECT_EQ(p.loop, c.loop) << c.name;
    EXPECT_EQ(p.signal.rate, kRate) << c.name;
  }
}

TEST_F(Catalogue, SoftButAudibleAndNeverClipping) {
  for (const ClipPcm& c : *clips_) {
    const float p = synth::peak(c.signal);
    EXPECT_GT(p, 0.1f) << c.name;
    EXPECT_LE(p, 0.6f) << c.name << " is louder than the soft level clips keep";
    // An assert rather than an expect, so a clip full of bad values stops at the first one instead
    // of reporting each sample.
    for (float v : c.signal.samples) ASSERT_TRUE(std::isfinite(v)) << c.name;
  }
}

TEST_F(Catalogue, OneShotsFadeOutAndLoopsJoinWithoutAClick) {
  for (const ClipPcm& c : *clips_) {
    const auto& s = c.signal.samples;
    ASSERT_GT(s.size(), 2u);
    float biggestStep = 0;
    // The clip's own largest jump between neighbours is the yardstick for the seam. For samples 0,
    // 0.2, 0.1 the largest step is 0.2 and the seam is 0.1, which passes.
    for (std::size_t i = 1; i < s.size(); ++i) biggestStep = std::max(biggestStep, std::fabs(s[i] - s[i - 1]));
    if (c.loop) {
      // The seam from the last sample back to the first is no bigger than any step inside.
      EXPECT_LE(std::fabs(s.front() - s.back()), biggestStep) << c.name;
    } else {
      EXPECT_LT(std::fabs(s.back()), 0.01f) << c.name << " ends abruptly";
    }
  }
}

TEST(Synth, SineStaysInTuneAndInRange) {
  // Phase counts cycles, not radians, so 0.25 is the crest. Both 3.3 and -1.7 must wrap to 0.3,
  // which covers phases beyond one cycle and below zero.
  for (double phase : {0.0, 0.1, 0.25, 0.4, 0.5, 0.75, 0.9, 3.3, -1.7}) {
    EXPECT_NEAR(synth::sineCycles(phase), std::sin(2 * 3.14159265358979 * phase), 0.002) << phase;
  }
  // Each semitone multiplies the pitch by 2^(1/12), so note 60, nine below 69, is 440 * 2^(-9/12)
  // = 261.626 Hz.
  EXPECT_NEAR(synth::midiToHz(69), 440.f, 1e-3f);
  EXPECT_NEAR(synth::midiToHz(60), 261.626f, 0.01f);
}

TEST(Synth, EnvelopeIsContinuousAndEnds) {
  const synth::Envelope e{0.01f, 0.05f, 0.5f, 0.1f};
  const float held = 0.2f;
  float last = synth::envelopeAt(e, 0, held);
  EXPECT_NEAR(last, 0.f, 1e-6f);
  // Steps of 0.5 ms are fine enough to tell a ramp from a jump: a full rise over 0.01 s moves 0.05
  // per step, inside the 0.1 limit.
  for (float t = 0.0005f; t < 0.35f; t += 0.0005f) {
    const float v = synth::envelopeAt(e, t, held);
    EXPECT_LE(std::fabs(v - last), 0.1f) << t;
    EXPECT_GE(v, 0.f);
    EXPECT_LE(v, 1.f);
    last = v;
  }
  EXPECT_EQ(synth::envelopeAt(e, held + e.release + 0.01f, held), 0.f);
}

TEST(Synth, LoopingSignalFoldsTheTailIntoItsStart) {
  // At 1000 samples a second an index is a millisecond. The tone runs from 0.8 s to 1.3 s in a
  // signal of 1 s, so its last 0.3 s wraps onto the start when looping and is dropped otherwise.
  synth::Signal s = synth::Signal::ofSeconds(1000, 1.0, true);
  synth::Tone t;
  t.hz = 50;
  t.seconds = 0.5f;
  t.env = {0.001f, 0.001f, 1, 0.001f};
  synth::addTone(s, 0.8, t);
  EXPECT_NE(s.samples[100], 0.f);  // 0.8 s + 0.3 s lands at 0.1 s
  synth::Signal once = synth::Signal::ofSeconds(1000, 1.0, false);
  synth::addTone(once, 0.8, t);
  EXPECT_EQ(once.samples[100], 0.f);
}

TEST(Pcm, InterleavesAndClips) {
  // Each mono sample is written once per channel, so sample n starts at out[2n]. 0.5 * 32767 =
  // 16383.5 rounds to 16384, while 2 and -2 are held to full scale, giving 32767 and -32767.
  const auto out = toS16Interleaved({0.f, 0.5f, 2.f, -2.f}, 2);
  ASSERT_EQ(out.size(), 8u);
  EXPECT_EQ(out[2], out[3]);
  EXPECT_EQ(out[2], 16384);
  EXPECT_EQ(out[4], 32767);
  EXPECT_EQ(out[6], -32767);
}

TEST(Pcm, ResamplesToTheMixerRate) {
  std::vector<std::int16_t> in(16000, 1000);
  // One second of input becomes 44100 frames of two channels, 88200 values, with a little slack
  // for the end. The input is constant, so interpolation cannot blur the gain: 1000 * 2 = 2000.
  const auto out = resampleS16(in.data(), in.size(), 16000, 44100, 2, 2.f);
  EXPECT_NEAR(static_cast<double>(out.size()), 44100.0 * 2, 4);
  EXPECT_EQ(out[1000], 2000);
  EXPECT_TRUE(resampleS16(nullptr, 0, 16000, 44100, 2, 1).empty());
  EXPECT_TRUE(resampleS16(in.data(), in.size(), 0, 44100, 2, 1).empty());
}

}  // namespace
}  // namespace kt

// Music under speech: each background loop plays about 10 dB under a spoken sentence, measured
// as the mixer gets them (the loop as made, the sentence levelled for the mixer).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/clip_catalogue.h"
#include "platform/audio/flite_speech.h"
#include "platform/audio/levels.h"

namespace kt {
namespace {

constexpr int kRate = 44100;

TEST(Levels, EveryMusicLoopSitsEightToTwelveDecibelsUnderASpokenSentence) {
  FliteSpeech flite;
  for (const char* sentence : {"Where shall we go today?", "Good morning! The sun is up."}) {
    // Speech is brought to the same sample rate as the loops and to two channels, the form in
    // which the mixer plays it.
    const std::vector<std::int16_t> speech = levelSpeech(flite.synthesise(sentence), kRate, 2);
    ASSERT_FALSE(speech.empty()) << sentence;
    const double speechDb = rmsDbfs(speech);
    for (const char* loop : {"music_menu", "music_town", "music_game"}) {
      const ClipPcm music = renderClip(loop, kRate);
      ASSERT_TRUE(music.loop) << loop;
      // Both levels are in decibels below full scale, so subtracting them gives how far the music
      // lies under the voice. With speech at -20 the music would have to be between -32 and -28.
      const double gap = speechDb - rmsDbfs(music.signal.samples);
      EXPECT_GE(gap, 8) << loop << " drowns \"" << sentence << "\" (" << speechDb << " dBFS)";
      EXPECT_LE(gap, 12) << loop << " is lost under \"" << sentence << "\" (" << speechDb << " dBFS)";
    }
  }
}

TEST(Levels, SpeechIsBroughtToOnePeakAndNothingIsMadeOfSilence) {
  // Input and output rates match and there is one channel, so the four samples stay four and
  // out[2] is still the loudest, -2000 before the gain.
  SpeechPcm quiet{16000, {0, 1000, -2000, 500}};
  std::vector<std::int16_t> out = levelSpeech(quiet, 16000, 1);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_NEAR(std::abs(out[2]), 2000 * kMaxSpeechGain, 2)
      << "a whisper is raised at most kMaxSpeechGain times";
  SpeechPcm loud{16000, {0, 30000, -20000}};
  out = levelSpeech(loud, 16000, 1);
  // The loud prompt's largest sample, 30000, has to land on kSpeechPeak as a share of full scale,
  // so loud input is set to the common peak and not passed through as it came.
  EXPECT_NEAR(out[1] / 32767.0, kSpeechPeak, 1e-3);
  EXPECT_TRUE(levelSpeech(SpeechPcm{16000, {}}, kRate, 2).empty());
  // Silence has an RMS of 0, whose logarithm is minus infinity; callers must expect that and not a
  // very low number.
  EXPECT_TRUE(std::isinf(rmsDbfs(std::vector<std::int16_t>{0, 0})));
  EXPECT_NEAR(rmsDbfs(std::vector<float>{1, -1}), 0, 1e-9);
  // Half of full scale is 20 * log10(0.5), about -6.02 dB.
  EXPECT_NEAR(rmsDbfs(std::vector<float>{0.5f, -0.5f}), -6.02, 0.01);
}

}  // namespace
}  // namespace kt

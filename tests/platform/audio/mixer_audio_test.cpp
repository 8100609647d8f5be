/*
 * Drives a real MixerAudio and checks what it reports back: playing state, volume levels from 0 to
 * 128, and the lines passed to its log callback. The fixture opens the device on SDL's dummy
 * driver and waits for the clips before each test body. The plain tests open their own mixer,
 * because they look at the time before the clips are ready or choose another driver. Sources are
 * integer handles from createSource, and calls on them take a clip name and a volume. Sounds end
 * in real time, so their endings are polled through waitFor.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/audio/audio_device.h"
#include "platform/audio/clip_catalogue.h"
#include "platform/audio/mixer_audio.h"

namespace kt {
namespace {

using namespace std::chrono_literals;

// The mixer is process-wide, so each test opens and closes its own device.
class Mixer : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test runner is meant to set this; default it here too so the tests never need a device.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    audio_ = MixerAudio::open([this](const std::string& line) { log_.push_back(line); });
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a mixer
    // without a device.
    ASSERT_TRUE(audio_->hasDevice());
    // Without this wait a test's first play could be skipped because its clip is not made yet, and
    // the result would depend on timing.
    audio_->waitForClips();
  }
  // Waits in real time (the mixer runs on the audio thread) until `done` or the deadline.
  template <class F>
  bool waitFor(F done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      audio_->update(0);
      if (done()) return true;
      std::this_thread::sleep_for(5ms);
    }
    // One last look after the deadline, so a condition that came true during the final sleep still
    // counts.
    return done();
  }
  // Declared before audio_ so that it is destroyed after it: the callback given to open() appends
  // here, and a line logged while the mixer closes still needs a live vector.
  std::vector<std::string> log_;
  std::unique_ptr<MixerAudio> audio_;
};

TEST_F(Mixer, OpensQuietlyOnTheDummyDriverWithTheWholeCatalogue) {
  // The streamed front() is evaluated only when the check fails, so it never touches an empty
  // vector.
  EXPECT_TRUE(log_.empty()) << log_.front();
  EXPECT_TRUE(audio_->silentDevice());
  EXPECT_EQ(audio_->clipNames().size(), clipCatalogueNames().size());
  for (const std::string& n : audio_->clipNames()) EXPECT_TRUE(audio_->hasClip(n)) << n;
  EXPECT_FALSE(audio_->hasClip("trumpet"));
  EXPECT_GT(audio_->clipGenerationMs(), 0);
}

// The clips are made in the background: asking for one too early skips that sound quietly.
TEST(MixerStart, ClipsAskedForBeforeTheyAreMadeAreSkippedWithoutALogLine) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::vector<std::string> log;
  auto audio = MixerAudio::open([&](const std::string& line) { log.push_back(line); });
  ASSERT_TRUE(audio->hasDevice());
  const int a = audio->createSource();
  // A name is known before its samples exist. hasClip therefore does not mean the clip can be
  // heard yet; clipsReady does.
  EXPECT_TRUE(audio->hasClip("music_menu"));
  // Stops as soon as the clips are ready, which may be before the first call, and after 50 tries
  // at most.
  for (int i = 0; i < 50 && !audio->clipsReady(); ++i) audio->play(a, "music_menu", true, 1);
  audio->waitForClips();
  EXPECT_TRUE(audio->clipsReady());
  EXPECT_TRUE(log.empty()) << log.front();
  EXPECT_GT(audio->clipGenerationMs(), 0);
  audio->play(a, "music_menu", true, 1);
  EXPECT_TRUE(audio->isPlaying(a));
  audio->playOneShot(a, "trumpet", 1);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(Mixer, OneShotsOverlapAndEndByThemselves) {
  const int a = audio_->createSource();
  const int b = audio_->createSource();
  EXPECT_FALSE(audio_->isPlaying(a));
  audio_->playOneShot(a, "click", 1);
  audio_->playOneShot(a, "click", 1);
  audio_->playOneShot(b, "pop", 0.5f);
  EXPECT_TRUE(audio_->isPlaying(a));
  EXPECT_TRUE(audio_->isPlaying(b));
  // A one-shot's own volume sets the level: 0.5 × 128 = 64.
  EXPECT_EQ(audio_->mixerVolume(b), 64);
  EXPECT_TRUE(waitFor([&] { return !audio_->isPlaying(a) && !audio_->isPlaying(b); }, 2000ms));
}

TEST_F(Mixer, LoopsPlayUntilStoppedAndPlayReplacesTheLoop) {
  const int s = audio_->createSource();
  audio_->play(s, "music_town", true, 0.8f);
  audio_->playOneShot(s, "coin", 1);
  std::this_thread::sleep_for(100ms);
  EXPECT_TRUE(audio_->isPlaying(s));
  audio_->play(s, "music_game", true, 0.8f);
  EXPECT_TRUE(audio_->isPlaying(s));
  audio_->stop(s);
  // A single stop must leave nothing on the source. Had the second play added a loop instead of
  // replacing the first, or the coin carried on, this would still read as playing.
  EXPECT_FALSE(audio_->isPlaying(s));
  audio_->play(s, "click", false, 1);
  EXPECT_TRUE(waitFor([&] { return !audio_->isPlaying(s); }, 2000ms));
}

TEST_F(Mixer, GlobalVolumeClampsAndReachesMusicAndSpeech) {
  const int music = audio_->createSource();
  audio_->play(music, "music_menu", true, 1);
  EXPECT_EQ(audio_->mixerVolume(music), 128);
  struct Case { float set; float stored; int level; };
  // Values outside 0 to 1 are clamped: 2 is stored as 1 (level 128) and -1 as 0. NaN needs its own
  // case because comparisons with it are false, so a plain clamp would let it through; it must be
  // stored as 0.
  for (const Case& c : {Case{0.5f, 0.5f, 64}, Case{2.f, 1.f, 128}, Case{-1.f, 0.f, 0}, Case{std::nanf(""), 0.f, 0}}) {
    audio_->setGlobalVolume(c.set);
    EXPECT_EQ(audio_->globalVolume(), c.stored) << c.set;
    EXPECT_EQ(audio_->mixerVolume(music), c.level) << c.set;
    EXPECT_EQ(audio_->speechMixerVolume(), c.level) << c.set;
  }
  audio_->setGlobalVolume(0.5f);
  audio_->setSourceVolume(music, 0.5f);
  // Global and source volume multiply: 0.5 × 0.5 × 128 = 32.
  EXPECT_EQ(audio_->mixerVolume(music), 32);
}

TEST_F(Mixer, MuteSilencesSoundsStartedBeforeAndAfter) {
  const int before = audio_->createSource();
  audio_->play(before, "engine", true, 1);
  audio_->setGlobalVolume(0);
  const int after = audio_->createSource();
  audio_->playOneShot(after, "complete", 1);
  audio_->speak("Hello");
  EXPECT_EQ(audio_->mixerVolume(before), 0);
  EXPECT_EQ(audio_->mixerVolume(after), 0);
  // Muted speech still runs its course, so the test waits for it to finish instead of expecting it
  // to be dropped.
  EXPECT_TRUE(waitFor([&] { return audio_->speechMixerVolume() == 0 && !audio_->speaking(); }, 5000ms));
}

// The parent's mute holds whatever the screens do with the global volume, and lifting it
// brings back the music that kept playing underneath.
TEST_F(Mixer, MasterMuteSilencesClipsLoopsAndSpeechWhateverTheGlobalVolume) {
  const int music = audio_->createSource();
  audio_->play(music, "music_menu", true, 1);
  audio_->setMasterMute(true);
  EXPECT_TRUE(audio_->masterMute());
  audio_->setGlobalVolume(1);
  const int fx = audio_->createSource();
  audio_->playOneShot(fx, "complete", 1);
  audio_->play(fx, "engine", true, 1);
  EXPECT_EQ(audio_->mixerVolume(music), 0);
  EXPECT_EQ(audio_->mixerVolume(fx), 0);
  EXPECT_FLOAT_EQ(audio_->globalVolume(), 1);
  // Setting a source's volume works out its level again, and that must not lose the mute.
  audio_->setSourceVolume(music, 1);
  EXPECT_EQ(audio_->mixerVolume(music), 0);

  audio_->speak("Where shall we go today?");
  // Keeps the highest level seen over all polls, since one reading at the end would miss speech
  // that was audible for a moment.
  int loudestSpeech = 0;
  EXPECT_TRUE(waitFor([&] {
    loudestSpeech = std::max(loudestSpeech, audio_->speechMixerVolume());
    return !audio_->speaking();
  }, 5000ms));
  EXPECT_EQ(loudestSpeech, 0) << "speech started while muted is silent";

  audio_->setMasterMute(false);
  EXPECT_TRUE(audio_->isPlaying(music));
  EXPECT_EQ(audio_->mixerVolume(music), 128);
  EXPECT_EQ(audio_->speechMixerVolume(), 128);
  audio_->setGlobalVolume(0.5f);
  audio_->setMasterMute(true);
  audio_->setMasterMute(false);
  // If lifting the mute reset the global volume to 1, this would read 128 instead of 0.5 × 128 =
  // 64.
  EXPECT_EQ(audio_->mixerVolume(music), 64) << "the mute does not touch the global volume";
}

TEST_F(Mixer, UnknownNamesAreLoggedOnceAndPlayNothing) {
  const int s = audio_->createSource();
  for (int i = 0; i < 3; ++i) audio_->playOneShot(s, "trumpet", 1);
  audio_->play(s, "trumpet", true, 1);
  audio_->playOneShot(s, "", 1);
  EXPECT_FALSE(audio_->isPlaying(s));
  // Five calls leave one line: the four with the unknown name share it across playOneShot and
  // play, and the empty name adds none.
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("trumpet"), std::string::npos);

  audio_->playOneShot(999, "click", 1);
  audio_->setSourceVolume(999, 1);
  EXPECT_FALSE(audio_->isPlaying(999));
  // The two calls on a handle that was never created add one line between them.
  EXPECT_EQ(log_.size(), 2u);
  audio_->destroySource(s);
  audio_->destroySource(s);
  EXPECT_FALSE(audio_->isPlaying(s));
}

TEST_F(Mixer, ManyOneShotsNeverCutTheMusic) {
  const int music = audio_->createSource();
  audio_->play(music, "music_game", true, 1);
  const int fx = audio_->createSource();
  for (int i = 0; i < 100; ++i) audio_->playOneShot(fx, "cheer", 1);
  EXPECT_TRUE(audio_->isPlaying(music));
  EXPECT_TRUE(log_.empty());
}

TEST_F(Mixer, SpeechPlaysThroughTheMixerAndEnds) {
  const int fx = audio_->createSource();
  audio_->playOneShot(fx, "chime", 1);
  audio_->speak("Apple");
  audio_->speak("Apple");  // dropped: already waiting
  EXPECT_TRUE(audio_->speaking());
  EXPECT_TRUE(audio_->isPlaying(fx)) << "speaking does not cut a clip";
  EXPECT_TRUE(waitFor([&] { return !audio_->speaking(); }, 5000ms));
}

// A real driver the environment asks for (SDL's disk writer, here into /dev/null) is used,
// except by a sanitizer build: it plays on the dummy driver, since the sound back ends may hang
// its start.
TEST(MixerDriver, ASanitizerBuildPlaysOnTheDummyDriver) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied at once, because the setenv below may invalidate the pointer from getenv.
  const std::string saved = before != nullptr ? before : "";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  std::vector<std::string> log;
  auto audio = MixerAudio::open([&](const std::string& line) { log.push_back(line); });
  // Restored before the assertions: a fatal one returns early and would leave the disk driver set
  // for later tests.
  if (saved.empty()) unsetenv("SDL_AUDIODRIVER"); else setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  unsetenv("SDL_DISKAUDIOFILE");
  ASSERT_NE(audio, nullptr);
  ASSERT_TRUE(audio->hasDevice());
  EXPECT_EQ(audio->silentDevice(), kSanitizerBuild);
  EXPECT_EQ(log.size(), kSanitizerBuild ? 1u : 0u);
}

TEST(MixerFallback, ABrokenDriverFallsBackToSilenceWithOneLogLine) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = before != nullptr ? before : "";
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  std::vector<std::string> log;
  auto audio = MixerAudio::open([&](const std::string& line) { log.push_back(line); });
  if (saved.empty()) unsetenv("SDL_AUDIODRIVER"); else setenv("SDL_AUDIODRIVER", saved.c_str(), 1);

  ASSERT_NE(audio, nullptr);
  // Fatal, because log[0] is read next.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("dummy"), std::string::npos) << log[0];
  EXPECT_TRUE(audio->silentDevice());
  audio->waitForClips();
  const int s = audio->createSource();
  audio->playOneShot(s, "coin", 1);
  // The fallback is a working mixer: clips are still made, and a source on it reports that it is
  // playing.
  EXPECT_TRUE(audio->isPlaying(s));
}

}  // namespace
}  // namespace kt

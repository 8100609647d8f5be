// The parent's mute is its own switch, apart from the global volume the screens set: a
// screen that sets the volume to 1 as it starts is still silent while the mute is on.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/components.h"
#include "platform/core/engine.h"
#include "platform/core/script_runner.h"
#include "platform/core/stored_mute.h"
#include "platform/prefs/preference_store.h"
#include "tests/platform/core/test_engine.h"

namespace kt {
namespace {

// A screen as the shell's are: full volume when it starts, music on awake, a spoken line.
struct LoudScreen : Behaviour {
  KT_BEHAVIOUR(LoudScreen)
 public:
  void start() override {
    // Runs in start(), so on the first tick after loading; a test must tick once before this
    // volume and the spoken line can be seen.
    engine().setGlobalVolume(1);
    engine().speak("Where shall we go today?");
  }
};

// The music begins on awake, during loading, and so before LoudScreen sets the volume in its
// start().
void buildLoudScreen(Scene& s) {
  auto& music = s.create("Music").add<AudioSource>();
  music.clip = {"music_menu"};
  music.loop = true;
  music.playOnAwake = true;
  s.create("Screen").add<LoudScreen>();
}

// Alternates script and engine: the script goes as far as it can, then one frame passes so that a
// wait can end. The limit of 10000 rounds keeps a script that never finishes from hanging the
// test. The tests below expect 0 for a passing script, 1 for a failed expectation and 2 for a
// malformed one.
int runScript(Engine& e, const std::string& script, std::ostringstream& out) {
  ScriptRunner r(e, script, out);
  for (int i = 0; i < 10000 && !r.finished(); ++i) {
    r.advance();
    if (!r.finished()) e.tick(test::kFrame);
  }
  return r.exitCode();
}

TEST(MasterMute, HoldsThroughAScreenThatSetsTheVolumeToOne) {
  auto e = test::makeEngine();
  e->registerScene("Loud", buildLoudScreen);
  // The screen's start() overwrites this 0 with 1, while the mute set next has to remain.
  e->setGlobalVolume(0);  // the leaving routine's silence
  e->setMasterMute(true);
  e->loadSceneNow("Loud");
  e->tick(test::kFrame);

  EXPECT_TRUE(e->masterMute()) << "a global volume write must not lift the mute";
  EXPECT_FLOAT_EQ(e->globalVolume(), 1);
  // A reference to the engine's own list, so after the second load it shows two entries.
  const auto& played = e->audioRecord().played();
  ASSERT_EQ(played.size(), 1u);
  // A muted sound is still recorded, with its flag set, so silence can be told apart from nothing
  // having been played.
  EXPECT_TRUE(played[0].muted);
  EXPECT_FALSE(played[0].audible());
  ASSERT_EQ(e->audioRecord().said().size(), 1u);
  // saidMuted runs parallel to said: entry 0 belongs to the first spoken line.
  EXPECT_TRUE(e->audioRecord().saidMuted()[0]);

  for (float v : {0.f, 0.5f, 1.f}) {
    e->setGlobalVolume(v);
    EXPECT_TRUE(e->masterMute()) << v;
  }
  e->setMasterMute(false);
  EXPECT_FLOAT_EQ(e->globalVolume(), 1) << "the mute leaves the volume alone too";
  e->loadSceneNow("Loud");
  e->tick(test::kFrame);
  ASSERT_EQ(played.size(), 2u);
  EXPECT_FALSE(played[1].muted);
  EXPECT_TRUE(played[1].audible());
  EXPECT_FALSE(e->audioRecord().saidMuted().back());
}

TEST(MasterMute, TheStoredSwitchIsAppliedAtStartUpAndSurvivesANewBackEnd) {
  const auto dir = test::freshDir();
  struct Case { int stored; bool muted; };
  // Any stored value other than 0 counts as muted, which is what the 7 checks. The cases share one
  // directory, and each overwrites the value before it.
  for (const Case c : {Case{1, true}, Case{0, false}, Case{7, true}}) {
    // This temporary engine is gone at the end of the statement, so the next one opens the
    // directory after it has closed.
    test::makeEngine(dir)->prefs().setInt(kStoredMuteKey, c.stored);
    auto e = test::makeEngine(dir);  // a restart
    EXPECT_EQ(e->masterMute(), c.muted) << c.stored;
    e->setAudioBackend(std::make_unique<SilentAudio>());
    EXPECT_EQ(e->masterMute(), c.muted) << "a new back end keeps the mute, stored " << c.stored;
  }
  EXPECT_FALSE(test::makeEngine()->masterMute()) << "first run: sound on";
}

TEST(MasterMute, ScriptsReadItApartFromTheVolume) {
  auto e = test::makeEngine();
  e->registerScene("Loud", buildLoudScreen);
  e->loadSceneNow("Loud");
  std::ostringstream out;
  EXPECT_EQ(runScript(*e, "expect mute off\nexpect volume 1\n", out), 0) << out.str();
  e->setMasterMute(true);
  // The first four lines pass, including volume 1 under the mute, and the fifth is meant to fail
  // so that the report's line number and seen value can be checked.
  EXPECT_EQ(runScript(*e, "load Loud\nwait 0.1\nexpect mute on\nexpect volume 1\nexpect mute off\n", out), 1);
  EXPECT_NE(out.str().find("FAIL line 5: expect mute off (saw on)"), std::string::npos) << out.str();

  std::ostringstream bad;
  // Both lines are malformed, one with an unknown word and one with no value, and both must be
  // reported instead of stopping at the first.
  EXPECT_EQ(runScript(*e, "expect mute maybe\nexpect mute\n", bad), 2);
  EXPECT_NE(bad.str().find("line 1"), std::string::npos) << bad.str();
  EXPECT_NE(bad.str().find("line 2"), std::string::npos) << bad.str();
}

}  // namespace
}  // namespace kt

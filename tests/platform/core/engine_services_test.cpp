/*
 * Checks the services an engine offers beside its frame loop: random numbers, the log, stored
 * preferences, opening addresses, the record of sounds and named resources. Tests of what lasts on
 * disk run one engine in a fresh directory, end it, and then read the directory directly or
 * through a second engine. The others look at a live engine or a single class.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/core/components.h"
#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"
#include "tests/platform/core/test_engine.h"

namespace kt {
namespace {

TEST(Random, SameSeedSameDrawsAndRangeEnds) {
  auto a = test::makeEngine(test::freshDir(), 42);
  auto b = test::makeEngine(test::freshDir(), 42);
  // Both engines make the same calls in the same order, because equal seeds give equal draws only
  // for equal sequences of calls.
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(a->random().range(0, 10), b->random().range(0, 10));
    ASSERT_EQ(a->random().range(0.f, 1.f), b->random().range(0.f, 1.f));
  }
  Random r(7);
  bool sawLow = false;
  for (int i = 0; i < 2000; ++i) {
    int v = r.range(3, 5);
    ASSERT_TRUE(v == 3 || v == 4) << "the upper end is excluded";
    sawLow |= v == 3;
    float f = r.range(-1.f, 1.f);
    ASSERT_GE(f, -1.f);
    ASSERT_LE(f, 1.f);
  }
  EXPECT_TRUE(sawLow);
  // An empty integer range returns its lower end instead of failing.
  EXPECT_EQ(r.range(5, 5), 5);
}

TEST(Log, LinesGoToTheDataDirectoryAndCanBeRead) {
  auto dir = test::freshDir();
  {
    // This inner scope ends the engine before the file is opened, so the check does not depend on
    // when log lines are flushed.
    auto e = test::makeEngine(dir);
    e->log().info("hello there");
    e->log().error("something broke");
    EXPECT_TRUE(e->log().contains("broke"));
    EXPECT_FALSE(e->log().contains("missing"));
  }
  std::ifstream f(dir / "kidstown.log");
  std::stringstream ss;
  ss << f.rdbuf();
  EXPECT_NE(ss.str().find("hello there"), std::string::npos);
  EXPECT_NE(ss.str().find("error: something broke"), std::string::npos);
}

TEST(Preferences, SurviveARestart) {
  auto dir = test::freshDir();
  {
    auto e = test::makeEngine(dir);
    // A key that was never stored reads as 0.
    EXPECT_EQ(e->prefs().getInt("coins"), 0);
    e->prefs().setInt("coins", 250);
    e->prefs().setInt("Sound", 1);
  }
  auto e = test::makeEngine(dir);
  EXPECT_EQ(e->prefs().getInt("coins"), 250);
  EXPECT_EQ(e->prefs().getInt("Sound"), 1);
}

TEST(Preferences, SurviveAKilledProcess) {
  auto dir = test::freshDir();
  // The child builds its own engine after the fork, so the parent holds no open store while the
  // child writes.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    auto e = test::makeEngine(dir);
    e->prefs().setInt("coins", 900);
    // SIGKILL runs no destructors, so the value survives only if setInt has already handed it over
    // to the file. The _exit below is reached only if the kill fails, and then the WIFSIGNALED
    // check stops the test.
    kill(getpid(), SIGKILL);
    _exit(3);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  auto e = test::makeEngine(dir);
  EXPECT_EQ(e->prefs().getInt("coins"), 900);
}

TEST(Preferences, CorruptFileIsKeptAsideAndTheGameStillStarts) {
  auto dir = test::freshDir();
  {
    // The damaged file has to exist before the engine is made, since the error is expected in the
    // log straight after start-up.
    std::ofstream f(dir / "preferences.db", std::ios::binary);
    f << "this is not a database, just some words that a crash left behind";
  }
  auto e = test::makeEngine(dir);
  bool logged = false;
  for (auto& l : e->log().lines()) logged |= l.level == Log::Level::Error && l.text.find("preferences.db") != std::string::npos;
  EXPECT_TRUE(logged);
  e->prefs().setInt("coins", 5);
  EXPECT_EQ(e->prefs().getInt("coins"), 5);
  // Matching only the start of the name allows any suffix. Comparing the text shows that the old
  // content was kept, and the count demands exactly one such file.
  int aside = 0;
  for (auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().rfind("preferences.db.corrupt", 0) == 0) {
      ++aside;
      std::ifstream f(entry.path());
      std::string text((std::istreambuf_iterator<char>(f)), {});
      EXPECT_EQ(text.rfind("this is not a database", 0), 0u);
    }
  EXPECT_EQ(aside, 1);
}

TEST(Application, OpensAddressesOnlyThroughItsOpener) {
  auto e = test::makeEngine();
  // With no opener set the call reports false, yet the address is still recorded, which is why
  // openedUrls holds two entries further down.
  EXPECT_FALSE(e->app().openURL("https://example.org/privacy"));
  std::string seen;
  e->app().setOpener([&](const std::string& u) {
    seen = u;
    return true;
  });
  // Spaces and shell characters must reach the opener unchanged, as one string.
  EXPECT_TRUE(e->app().openURL("https://example.org/a b;rm -rf"));
  EXPECT_EQ(seen, "https://example.org/a b;rm -rf");
  EXPECT_EQ(e->app().openedUrls().size(), 2u);
  setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
  EXPECT_EQ(Application::defaultDataDir("org.kidstown.game"), std::filesystem::path("/tmp/xdg/org.kidstown.game"));
}

TEST(Audio, GlobalVolumeAndWhatWasPlayedAreRecorded) {
  auto e = test::makeEngine();
  e->registerScene("Test", [](Scene& s) {
    auto& a = s.create("Music").add<AudioSource>();
    a.clip = {"music_menu"};
    a.loop = true;
    a.playOnAwake = true;
    a.volume = 0.5f;
  });
  // Set before the scene loads, because the record notes the global volume when a sound starts.
  // The source's 0.5 and the global 0.25 are kept apart, not multiplied into 0.125.
  e->setGlobalVolume(0.25f);
  e->loadSceneNow("Test");
  e->speak("Find the letter A");
  ASSERT_EQ(e->audioRecord().played().size(), 1u);
  EXPECT_EQ(e->audioRecord().played()[0].clip, "music_menu");
  EXPECT_FLOAT_EQ(e->audioRecord().played()[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(e->audioRecord().played()[0].globalVolume, 0.25f);
  EXPECT_EQ(e->audioRecord().said().back(), "Find the letter A");
  auto* src = e->scene().find("Music")->get<AudioSource>();
  test::runSeconds(*e, 3);
  EXPECT_TRUE(src->isPlaying()) << "looping";
  src->gameObject().setActive(false);
  EXPECT_FALSE(src->isPlaying());
  // A volume above the range is held to 1.
  e->setGlobalVolume(7);
  EXPECT_FLOAT_EQ(e->globalVolume(), 1);
}

TEST(Resources, FolderLoadsKeepTheirOrder) {
  Resources r;
  // Adding b before a shows that loadAll keeps the order of adding, not of the alphabet. The
  // folder 30 shares its first characters with 3, so the match has to cover whole path parts.
  r.add("Animals/Easy/3/b", {"b", "", "", {}});
  r.add("Animals/Easy/3/a", {"a", "", "", {}});
  r.add("Animals/Easy/30/x", {"x", "", "", {}});
  r.add("Animals/Original/3", {"o", "", "", {}});
  auto all = r.loadAll("Animals/Easy/3");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].name, "b");
  EXPECT_EQ(all[1].name, "a");
  EXPECT_EQ(r.load("Animals/Original/3")->name, "o");
  EXPECT_EQ(r.load("Animals/Original/4"), nullptr);
}

}  // namespace
}  // namespace kt

/*
 * Checks the gate that stands between a child and the menu's outside links and ads switch. The
 * gate is opened by a menu button or by Ask() with an action, shows a number in words, and runs
 * the action once that number is typed on its pad. The tests read gate->answer to type right or
 * wrong numbers through real taps, then look at opened addresses, preferences and on-screen text.
 * A short guard stays up after the gate closes, so tests that open it again first let half a
 * second or more pass.
 */
#include <gtest/gtest.h>

#include <set>

#include "ads/ad_manager.h"
#include "platform/prefs/preference_store.h"

#include "shell/final_main_menu.h"
#include "shell/number_words.h"
#include "shell/parental_gate.h"
#include "tests/shell/shell_fixture.h"

namespace kt {
namespace {

constexpr const char* kCard = "Canvas/ParentalGate/Shade/Card/";

struct Gate : ::testing::Test {
  test::ShellGame g;
  ParentalGate* gate = nullptr;
  FinalMainMenu* menu = nullptr;
  void SetUp() override {
    g.e->loadSceneNow("MainMenu");
    g.e->tick(test::kFrame);
    menu = g.e->scene().findBehaviour<FinalMainMenu>();
    gate = menu->gate.get();
    ASSERT_NE(gate, nullptr);
  }
  std::string text(const std::string& path) { return g.e->find(path)->get<Text>()->text; }
  // Splits the number into its two digits and confirms: 47 taps Key4, Key7, then OKKey. It suits
  // two-digit numbers only, which is the range the gate asks for.
  void type(int n) {
    g.tap(std::string(kCard) + "Pad/Key" + std::to_string(n / 10));
    g.tap(std::string(kCard) + "Pad/Key" + std::to_string(n % 10));
    g.tap(std::string(kCard) + "Pad/OKKey");
  }
  // Gives a wrong number that still has two digits: 47 becomes 48, while 99 becomes 98 because 100
  // would not fit type().
  int wrong() const { return gate->answer == 99 ? 98 : gate->answer + 1; }
  Vec2 middleOf(const std::string& path) { return g.e->find(path)->get<RectTransform>()->screenRect().center(); }
  void press(Vec2 p) { test::tapAt(*g.e, p); }
};

// Words are used from 0 to 99, with a hyphen between tens and units; the cases outside that range,
// 100 and -3, come back as digits.
TEST(NumberWords, ReadsAsAGrownUpWritesIt) {
  struct Case { int n; const char* words; };
  for (Case c : {Case{0, "zero"}, Case{7, "seven"}, Case{13, "thirteen"}, Case{20, "twenty"}, Case{47, "forty-seven"},
                 Case{99, "ninety-nine"}, Case{100, "100"}, Case{-3, "-3"}})
    EXPECT_EQ(numberInWords(c.n), c.words) << c.n;
}

TEST_F(Gate, AsksATwoDigitNumberInWordsThatIsNeverSpoken) {
  // The count of spoken lines is taken first and compared after 200 questions, so a single
  // question read aloud would fail the test.
  std::size_t said = g.e->audioRecord().said().size();
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    gate->Ask([] { return true; });
    ASSERT_GE(gate->answer, 10);
    ASSERT_LE(gate->answer, 99);
    EXPECT_EQ(text(gate->question->path()), "Type " + numberInWords(gate->answer));
    seen.insert(gate->answer);
    gate->Close();
  }
  // 200 even draws from the 90 numbers between 10 and 99 give about 80 different ones, so 60
  // leaves ample room for chance.
  EXPECT_GT(seen.size(), 60u) << "the number is not predictable";
  EXPECT_EQ(g.e->audioRecord().said().size(), said);
}

TEST_F(Gate, LinksOpenOnlyAfterTheRightNumberIsTyped) {
  struct Case { const char* button; const char* expected; };
  for (Case c : {Case{"Canvas/RateUsButton", "details?id=org.kidstown.game"}, Case{"Canvas/MoreAppsButton", "dev?id="},
                 Case{"Canvas/PrivacyButton", "privacy"}}) {
    // Lets the guard left by the previous pass go, or the next menu button could not be tapped.
    test::runSeconds(*g.e, 0.5);
    std::size_t before = g.e->app().openedUrls().size();
    g.tap(c.button);
    ASSERT_TRUE(gate->isOpen()) << c.button;
    type(wrong());
    EXPECT_TRUE(gate->isOpen()) << "a wrong answer keeps the gate, with a new number";
    EXPECT_EQ(text(gate->message->path()), "Not quite. Try again.");
    EXPECT_EQ(g.e->app().openedUrls().size(), before) << "a wrong answer opens nothing";
    // A slip corrected with the back key.
    g.tap(std::string(kCard) + "Pad/Key" + std::to_string((gate->answer / 10 + 1) % 10));
    // With answer 47 the slip is Key5; the back key removes it, and 4, 7, OK then count as a clean
    // entry. The modulo keeps the slip a single digit when the tens digit is 9.
    g.tap(std::string(kCard) + "Pad/BackKey");
    type(gate->answer);
    EXPECT_FALSE(gate->isOpen());
    ASSERT_EQ(g.e->app().openedUrls().size(), before + 1) << c.button;
    EXPECT_NE(g.e->app().openedUrls().back().find(c.expected), std::string::npos);
  }
}

TEST_F(Gate, TwoWrongAnswersRestThePadForTenSecondsOfRealTime) {
  g.tap("Canvas/RateUsButton");
  type(wrong());
  // wrong() is worked out afresh here, because the first miss has already replaced the answer.
  type(wrong());
  EXPECT_TRUE(gate->resting());
  EXPECT_EQ(text(gate->message->path()), "Too many tries. Wait 10 s.");
  g.e->setTimeScale(0);  // the rest runs on real time
  // The right number is typed during the rest, so only the resting pad can explain why the gate
  // stays open.
  int answer = gate->answer;
  type(answer);
  EXPECT_TRUE(gate->isOpen()) << "the pad takes nothing while it rests";
  EXPECT_TRUE(g.e->app().openedUrls().empty());
  test::runSeconds(*g.e, 5);
  EXPECT_EQ(text(gate->message->path()), "Too many tries. Wait 5 s.");
  // Closing and opening again does not end the rest.
  g.e->input().keyDown("escape");
  g.e->tick(test::kFrame);
  g.e->input().keyUp("escape");
  EXPECT_FALSE(gate->isOpen());
  test::runSeconds(*g.e, 0.5);
  g.tap("Canvas/MoreAppsButton");
  EXPECT_TRUE(gate->resting());
  // 5 + 0.5 + 4.6 s makes 10.1 s since the second miss, just past the ten-second rest.
  test::runSeconds(*g.e, 4.6);
  EXPECT_FALSE(gate->resting());
  EXPECT_EQ(text(gate->message->path()), "");
  type(gate->answer);
  EXPECT_EQ(g.e->app().openedUrls().size(), 1u);
  g.e->setTimeScale(1);
}

// The tap that closes the gate, and a quick second one, never reach Play beneath it.
TEST_F(Gate, TheClosingTapNeverReachesTheMenuBeneath) {
  // Play's position is taken as a screen point, since the later presses must land there whatever
  // lies on top.
  Vec2 play = middleOf("Canvas/PlayButton");
  struct Case { const char* how; std::function<void(Gate&)> close; };
  // Each case closes the gate in its own way. Screen y grows downward, so the point at y 4 is on
  // the shade near the top edge, in line with Play.
  const Case cases[] = {
      {"the OK key", [](Gate& t) {
         t.g.tap(std::string(kCard) + "Pad/Key" + std::to_string(t.gate->answer / 10));
         t.g.tap(std::string(kCard) + "Pad/Key" + std::to_string(t.gate->answer % 10));
         t.press(t.middleOf(std::string(kCard) + "Pad/OKKey"));
       }},
      {"the close key", [](Gate& t) { t.press(t.middleOf(std::string(kCard) + "CloseButton")); }},
      {"the shade over Play", [play](Gate& t) { t.press({play.x, 4}); }},
  };
  for (const Case& c : cases) {
    test::runSeconds(*g.e, 0.5);
    gate->Ask([] { return true; });
    ASSERT_TRUE(gate->isOpen());
    c.close(*this);
    EXPECT_FALSE(gate->isOpen()) << c.how;
    // At once, on the next frame and a little later, where Play lies beneath.
    for (Vec2 p : {play, play}) {
      // Two presses follow on consecutive frames: the first release and the second press fall
      // between the same two ticks, as in a fast double tap.
      g.e->input().pointerDown(p);
      g.e->tick(test::kFrame);
      g.e->input().pointerUp(p);
    }
    g.e->tick(test::kFrame);
    EXPECT_FALSE(menu->loadigImg->activeSelf()) << c.how << ": Play started";
  }
  test::runSeconds(*g.e, 0.5);
  g.tap("Canvas/PlayButton");
  EXPECT_TRUE(menu->loadigImg->activeSelf()) << "once the guard is gone Play works";
}

TEST_F(Gate, AWayOutThatFailsTellsTheGrownUpOnScreen) {
  for (bool opens : {false, true}) {
    // Long enough for both the closing guard and a notice from the previous pass to disappear.
    test::runSeconds(*g.e, 3.5);
    g.e->app().setOpener([opens](const std::string&) { return opens; });
    g.tap("Canvas/RateUsButton");
    type(gate->answer);
    EXPECT_EQ(gate->notice->activeInHierarchy(), !opens) << opens;
    test::runSeconds(*g.e, 2.8);
    EXPECT_EQ(gate->notice->activeInHierarchy(), !opens);
    // The notice lasts about three seconds: still up at 2.8 s, gone by 3.2 s. On the pass where
    // the link opens it must stay hidden throughout.
    test::runSeconds(*g.e, 0.4);
    EXPECT_FALSE(gate->notice->activeInHierarchy());
  }
  // The privacy page with no address to open.
  test::runSeconds(*g.e, 3.5);
  // The opener set in the last pass reports success, so the notice can only come from the missing
  // address.
  if (auto* ads = AdManager::Instance()) ads->privacyPolicyLink.clear();
  g.tap("Canvas/PrivacyButton");
  type(gate->answer);
  EXPECT_TRUE(gate->notice->activeInHierarchy());
}

// The grown-ups' ads switch sits behind the gate too; a right answer turns ads off and back on.
TEST_F(Gate, TheAdsSwitchTurnsAdsOffAndOnBehindTheGate) {
  const std::string label = "Canvas/AdsButton/Label";
  EXPECT_EQ(text(label), "Ads: on");
  g.tap("Canvas/AdsButton");
  ASSERT_TRUE(gate->gameObject().activeInHierarchy());
  // The key stores "no ads": 0 leaves them on, 1 turns them off. The label and the running
  // AdManager must both agree with it.
  EXPECT_EQ(g.e->prefs().getInt(kNoAdsKey), 0) << "nothing changes before the answer";
  type(gate->answer);
  EXPECT_EQ(g.e->prefs().getInt(kNoAdsKey), 1);
  EXPECT_EQ(text(label), "Ads: off");
  EXPECT_TRUE(AdManager::Instance()->adsOff());
  test::runSeconds(*g.e, 0.5);  // the closing cover goes
  g.tap("Canvas/AdsButton");
  type(gate->answer);
  EXPECT_EQ(g.e->prefs().getInt(kNoAdsKey), 0);
  EXPECT_EQ(text(label), "Ads: on");
}

}  // namespace
}  // namespace kt

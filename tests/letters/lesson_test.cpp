// The letter lesson through its real scenes, headless: the menu's locks, the introduction's
// parade, letters traced by a finger through the input and the frame loop, the stages, the
// unlock and coin rules, the interstitial on the way back, and the picture choice.
#include <gtest/gtest.h>

#include <algorithm>

#include "letters/alpha_game_play.h"
#include "letters/alpha_lesson_scenes.h"
#include "letters/alpha_main_menu.h"
#include "letters/choose_game_play.h"
#include "letters/compound_shape.h"
#include "letters/path.h"
#include "letters/shape.h"
#include "letters/trace_alphabet.h"
#include "letters/tracing_animation.h"
#include "platform/prefs/preference_store.h"
#include "shell/keys.h"
#include "tests/shell/shell_fixture.h"

namespace kt::letters {
namespace {

using test::kFrame;
using test::runSeconds;

// Fixture giving each test its own headless game with the lesson's scenes registered.
// GameManager1::levelNum is static rather than part of that game, so a test that depends on a
// particular letter sets it before opening a scene.
struct Lesson : ::testing::Test {
  test::ShellGame g;
  Lesson() { registerLessonScenes(*g.e); }
  Engine& e() { return *g.e; }
  PreferenceStore& prefs() { return e().prefs(); }
  // A failed ASSERT here leaves only this helper, not the test that called it. The one tick lets
  // the new scene run a frame before anything is inspected.
  void open(const char* scene) {
    ASSERT_TRUE(e().loadSceneNow(scene));
    e().tick(kFrame);
  }
  // Tells that the clip is somewhere in the record, not when or how often it sounded.
  bool played(const std::string& clip) const {
    auto& p = g.e->audioRecord().played();
    return std::any_of(p.begin(), p.end(), [&](auto& x) { return x.clip == clip; });
  }
  // Compares whole strings, so spacing and case count: a phrase with two spaces is a different
  // phrase from the one with a single space.
  std::size_t saidCount(const std::string& text) const {
    auto& s = g.e->audioRecord().said();
    return static_cast<std::size_t>(std::count(s.begin(), s.end(), text));
  }
  // Either message means an interstitial was asked for, whether or not one was ready. The log also
  // holds earlier requests, so callers take the difference between two counts.
  std::size_t interstitialsAsked() {
    std::size_t n = 0;
    for (auto& l : e().log().lines())
      n += l.text.find("Interstitial ad is not ready yet.") != std::string::npos ||
           l.text.find("Showing interstitial ad.") != std::string::npos;
    return n;
  }
  // Usable only while a scene with a GameManager1 is loaded. Call it again after a scene change
  // instead of keeping the reference.
  GameManager1& gm() { return *e().scene().findBehaviour<GameManager1>(); }

  Vec2 toScreen(Vec2 world) { return e().mainCamera()->worldToScreen({world.x, world.y, 0}, e().screenSize()); }
  // Turns a share of the stroke (0 is its start, 1 its end) into a screen point. The guide's point
  // is added to the stroke's position as a plain offset, with no rotation or scale applied.
  Vec2 along(Path& p, float share) {
    Vec2 local = p.get<StrokeGuide>()->at(share);
    Vec3 s = p.gameObject().transform().position();
    return toScreen({s.x + local.x, s.y + local.y});
  }
  // A finger down on the stroke's start, along its own line, and up (unless `lift` is false).
  void traceStroke(Path& p, bool lift = true, float upTo = 1) {
    // Small steps matter for quarter-restricted curves, which empty when the finger gets too far
    // ahead. With `upTo` 1 each frame advances 1/40 of the stroke, about 9 degrees on an evenly
    // guided full circle.
    constexpr int kSteps = 40;
    e().input().pointerDown(along(p, 0));
    // The press gets a frame of its own, so the game sees it at the start point before the first
    // move replaces the position.
    e().tick(kFrame);
    for (int i = 1; i <= kSteps; ++i) {
      e().input().pointerMove(along(p, upTo * static_cast<float>(i) / kSteps));
      e().tick(kFrame);
    }
    if (!lift) return;
    e().input().pointerUp(along(p, upTo));
    e().tick(kFrame);
  }
  // A letter is either a compound of several shapes or the manager's single shape. Without a
  // compound the list always has one entry, which is null if no letter was made, so trace only
  // after a letter has loaded.
  std::vector<Shape*> figures() {
    if (auto* c = GameManager1::compoundShape()) {
      std::vector<Shape*> out;
      for (auto& h : c->shapes) out.push_back(h.get());
      return out;
    }
    return {gm().shape.get()};
  }
  // Goes through figures and strokes in their stored order, lifting after each one. The order
  // matters because a later stroke cannot begin before the earlier one is complete.
  void traceLetter() {
    for (Shape* s : figures())
      for (auto& p : s->paths) traceStroke(*p);
  }
  // One tracing stage of `letter` (index) at `stage`.
  void traceStage(int letter, int stage) {
    // Letter and stage must be stored before the scene opens, since loading it chooses the letter
    // to build. No time passes after the last stroke, so callers can check the finished stage
    // before the scene moves on.
    GameManager1::levelNum = letter;
    prefs().setInt(keys::kAlphabetType, stage);
    open("TraceAlphabet");
    runSeconds(e(), 0.5);
    traceLetter();
  }
};

TEST_F(Lesson, MenuShowsLocksAboveTheUnlockedLettersAndALockedLetterOnlySoundsItsLock) {
  // The stored value is the highest open index: 2 leaves A, B and C open and makes D, index 3, the
  // first locked letter.
  prefs().setInt(keys::kUnlockLevels, 2);
  prefs().setInt(keys::kAlphabetType, 3);
  open("AlphaMainMenu");
  auto& menu = *e().scene().findBehaviour<AlphaMainMenu>();
  ASSERT_EQ(menu.lockIcons.size(), 26u);
  for (int i = 0; i < 26; ++i) EXPECT_EQ(menu.lockIcons[static_cast<std::size_t>(i)]->activeSelf(), i > 2) << i;
  EXPECT_EQ(menu.levelButtons->child(3)->child(0), menu.lockIcons[3].get()) << "the lock is its button's first child";
  // The stage was set to 3 above, so this shows that opening the menu starts the lesson over from
  // the first stage.
  EXPECT_EQ(prefs().getInt(keys::kAlphabetType), 0);
  runSeconds(e(), 0.6);
  EXPECT_EQ(saidCount("Choose a letter"), 1u);
  g.tap("Canvas/LevelButtons/D");
  EXPECT_TRUE(played("wrong"));
  EXPECT_EQ(GameManager1::levelNum, 3) << "the letter index is stored before the lock test";
  // As long as the wait after the open letter below, so still being on the menu means the lock
  // held and not that the change was merely pending.
  runSeconds(e(), 2.5);
  EXPECT_EQ(e().scene().name(), "AlphaMainMenu");
  g.tap("Canvas/LevelButtons/C");
  runSeconds(e(), 2.5);
  EXPECT_EQ(e().scene().name(), "AlphaGamePlay");
  // Pictures are numbered three to a letter, so C, index 2, starts at 2 * 3 = 6.
  EXPECT_EQ(prefs().getInt(keys::kItemNumber), 6);
  EXPECT_EQ(ChooseUIController::levelNumber, 2);
}

TEST_F(Lesson, IntroductionSpeaksTheLetterThenEachPictureAndOffersNextAtTheEnd) {
  // Picture 3 is the first one of letter index 1, B. The cleared flag is set beforehand so that
  // its reset to 0 can be seen.
  prefs().setInt(keys::kItemNumber, 3);
  prefs().setInt(keys::kIsLevelCleared, 1);
  open("AlphaGamePlay");
  auto& ui = *e().scene().findBehaviour<AlphaUIController>();
  EXPECT_EQ(prefs().getInt(keys::kIsLevelCleared), 0);
  EXPECT_EQ(e().find("Canvas/GuidanceTxt")->get<Text>()->text, "These pictures starts with letter \"B\"");
  EXPECT_EQ(e().find("Canvas/LetterCard/AlphabetTxt")->get<Text>()->text, "B");
  // This wait and the next bracket the button's appearance between 8.3 and 8.7 s; a change to the
  // introduction's timings has to move both.
  runSeconds(e(), 8.3);
  EXPECT_FALSE(ui.nextBt->activeSelf()) << "hidden until the last picture has shown for 2 s";
  runSeconds(e(), 0.4);
  EXPECT_TRUE(ui.nextBt->activeSelf());
  auto& said = e().audioRecord().said();
  std::vector<std::string> want = {"These pictures starts with letter B", "Ball", "Banana", "Butterfly"};
  ASSERT_GE(said.size(), want.size());
  // Only the last four phrases are compared, in order, so speech recorded earlier does not matter.
  // The size check above keeps `end() - 4` within the record.
  EXPECT_EQ(std::vector<std::string>(said.end() - 4, said.end()), want);
  g.tap("Canvas/NextButton");
  runSeconds(e(), 1.2);
  EXPECT_EQ(e().scene().name(), "TraceAlphabet");
}

TEST_F(Lesson, HomeFromTheIntroductionAndTheSameLetterAgainStartsItAfresh) {
  open("AlphaMainMenu");
  g.tap("Canvas/LevelButtons/A");
  runSeconds(e(), 2.5);
  ASSERT_EQ(e().scene().name(), "AlphaGamePlay");
  runSeconds(e(), 5);
  g.tap("Canvas/HomeButton");
  runSeconds(e(), 1.2);
  ASSERT_EQ(e().scene().name(), "AlphaMainMenu");
  g.tap("Canvas/LevelButtons/A");
  runSeconds(e(), 2.5);
  // Looked up after the second visit has loaded, because the first visit's controller went with
  // its scene. The wait counts from the tap, so the introduction has run for at most 2.5 s.
  auto& intro = *e().scene().findBehaviour<AlphaGameController>();
  EXPECT_EQ(intro.m, 0);
  EXPECT_FALSE(intro.itemImage->child(0)->activeSelf()) << "no picture before 2.5 s";
  EXPECT_FALSE(AlphaUIController::instance()->nextBt->activeSelf());
  g.tap("Canvas/HomeButton");
  runSeconds(e(), 1.2);
  // Back asks for the hub (not part of this game's test build): the menu stays and still works.
  g.tap("Canvas/BackButton");
  runSeconds(e(), 2.5);
  EXPECT_TRUE(e().log().contains("Scene \"Games2D\" cannot be loaded"));
  EXPECT_EQ(e().scene().name(), "AlphaMainMenu");
  // A failed load must not leave the menu refusing further choices, so the same letter is tapped
  // once more.
  g.tap("Canvas/LevelButtons/A");
  runSeconds(e(), 2.5);
  EXPECT_EQ(e().scene().name(), "AlphaGamePlay");
}

TEST_F(Lesson, ALetterTracedByAFingerMovesTheLessonThroughItsStages) {
  // Capital, small, the picture choice, capital, small: each finished stage writes the next.
  struct Case { int stage; const char* next; };
  for (Case c : {Case{0, "TraceAlphabet"}, Case{1, "ChooseGamePlay"}, Case{2, "TraceAlphabet"}}) {
    SCOPED_TRACE(c.stage);
    traceStage(0, c.stage);
    EXPECT_EQ(gm().headerText->text, c.stage == 1 ? "Write small letter \"a\"" : "Write capital letter \"A\"");
    EXPECT_TRUE(gm().stageDone());
    // The next stage is stored as soon as the last stroke completes, while the finished letter is
    // still on screen.
    EXPECT_EQ(prefs().getInt(keys::kAlphabetType), c.stage + 1);
    // 1.0 s and then 1.5 s in total lie on either side of the delay, catching a move that is too
    // early as well as one that never comes.
    runSeconds(e(), 1.0);
    EXPECT_EQ(e().scene().name(), "TraceAlphabet") << "moves on after 1.3 s";
    runSeconds(e(), 0.5);
    EXPECT_EQ(e().scene().name(), c.next);
  }
  EXPECT_EQ(saidCount("Write capital letter A"), 2u);
  // Each stage's own screen and the small letter loaded by the first stage.
  EXPECT_EQ(saidCount("Write small letter  a"), 3u);
}

TEST_F(Lesson, TheLetterIsTracedWhereItIsDrawn) {
  GameManager1::levelNum = 1;
  open("TraceAlphabet");
  for (Shape* s : figures())
    for (auto& p : s->paths) {
      // The marker's drawn place comes from its UI rectangle, the traced place from its world
      // position through the camera. The two routes must agree within a pixel, or a finger on the
      // visible start would miss the stroke.
      GameObject* start = p->gameObject().find("Start");
      Vec2 drawn = start->get<RectTransform>()->screenRect().center();
      Vec3 w = start->transform().position();
      Vec2 traced = toScreen({w.x, w.y});
      EXPECT_NEAR(drawn.x, traced.x, 1) << p->gameObject().name;
      EXPECT_NEAR(drawn.y, traced.y, 1) << p->gameObject().name;
    }
}

TEST_F(Lesson, ALiftedFingerDrainsTheStrokeAndTheLetterStaysUnfinished) {
  traceStage(0, 0);  // sets up; now trace again after a reset
  // Finishing stage 0 stored stage 1, so this load builds a fresh small letter. Stroke pointers
  // must be taken after it, not before.
  open("TraceAlphabet");
  runSeconds(e(), 0.5);
  Path& first = *gm().shape->paths[0];
  traceStroke(first, true, 0.5f);
  EXPECT_FALSE(first.completed);
  runSeconds(e(), 0.5);
  // At or below zero is accepted, so a drain step that overshoots does not fail the test.
  EXPECT_LE(first.fillImage()->fillAmount, 0) << "drained";
  // The second stroke cannot begin before the first.
  traceStroke(*gm().shape->paths[1]);
  EXPECT_FALSE(gm().shape->paths[1]->completed);
}

TEST_F(Lesson, AFingerRestingOnTheNextStartGoesOnWithoutLifting) {
  GameManager1::levelNum = 11;  // L: down, then along the foot from where the first ended
  prefs().setInt(keys::kAlphabetType, 0);
  open("TraceAlphabet");
  runSeconds(e(), 0.5);
  Shape& s = *gm().shape;
  ASSERT_EQ(s.paths.size(), 2u);
  // The finger stays down at the end of the first stroke; no further press is sent, so the second
  // can only start from the moves that follow.
  traceStroke(*s.paths[0], false);
  EXPECT_TRUE(s.paths[0]->completed);
  for (int i = 1; i <= 40; ++i) {
    e().input().pointerMove(along(*s.paths[1], static_cast<float>(i) / 40));
    e().tick(kFrame);
  }
  EXPECT_TRUE(s.paths[1]->completed) << "the second stroke follows the finger that never lifted";
  EXPECT_TRUE(s.completed);
}

TEST_F(Lesson, AQuarterRestrictedCurveEmptiesWhenTheFingerJumpsAheadAndFillsInOrder) {
  Path* curve = nullptr;
  // The search must stop at the first match: opening another letter would destroy the shape that
  // `curve` points into. Only first strokes qualify, as a later one could not be started directly.
  for (int letter = 0; letter < 26 && !curve; ++letter) {
    GameManager1::levelNum = letter;
    prefs().setInt(keys::kAlphabetType, 0);
    open("TraceAlphabet");
    for (auto& p : gm().shape->paths)
      if (p->fillMethod == FillMethod::Radial && p->quarterRestriction && p.get() == gm().shape->paths[0].get()) curve = p.get();
  }
  ASSERT_NE(curve, nullptr) << "no letter begins with a quarter-restricted curve";
  runSeconds(e(), 0.5);
  e().input().pointerDown(along(*curve, 0));
  e().tick(kFrame);
  // The first limit is 90 degrees. On a curve of 270 degrees, for example, 0.7 is 189 degrees,
  // well past it.
  e().input().pointerMove(along(*curve, 0.7f));
  e().tick(kFrame);
  EXPECT_FLOAT_EQ(curve->fillImage()->fillAmount, 0) << "a jump of more than a quarter turn shows an empty stroke";
  EXPECT_FALSE(curve->completed);
  float highest = 0;
  // The finger is still down from the jump, so the curve must recover without a new press. In the
  // fill model the limit rises by 90 once the angle reaches half of it: 45 degrees gives 180, 90
  // gives 270, 135 gives 360, where it is capped.
  for (int i = 1; i <= 40 && !curve->completed; ++i) {
    e().input().pointerMove(along(*curve, static_cast<float>(i) / 40));
    e().tick(kFrame);
    highest = std::max(highest, gm().targetQuarter);
  }
  EXPECT_TRUE(curve->completed);
  EXPECT_LE(highest, 360);
  EXPECT_GT(highest, 90);
  e().input().pointerUp(along(*curve, 1));
  e().tick(kFrame);
  EXPECT_FLOAT_EQ(gm().targetQuarter, 90) << "back to the first quarter on release";
}

TEST_F(Lesson, ATouchedDotCompletesWhateverTheStrokeBeforeItLeft) {
  GameManager1::levelNum = 8;  // i: the stem, then the dot
  prefs().setInt(keys::kAlphabetType, 1);
  open("TraceAlphabet");
  runSeconds(e(), 0.5);
  Path* dot = nullptr;
  // Searches every figure, since the dot need not belong to the same shape as the stem.
  for (Shape* s : figures())
    for (auto& p : s->paths)
      if (p->fillMethod == FillMethod::Point) dot = p.get();
  ASSERT_NE(dot, nullptr);
  dot->completeOffset = 0.99f;  // above anything the stem leaves behind
  traceLetter();
  EXPECT_TRUE(dot->completed);
  EXPECT_TRUE(gm().stageDone());
}

TEST_F(Lesson, EveryLetterOfBothCasesCanBeTracedToTheEnd) {
  // Stage 0 gives the capitals and stage 1 the small letters, so the loops open and trace 52
  // letters, each named in the trace if it fails.
  for (int stage : {0, 1})
    for (int letter = 0; letter < 26; ++letter) {
      SCOPED_TRACE(std::string(1, static_cast<char>((stage ? 'a' : 'A') + letter)));
      traceStage(letter, stage);
      EXPECT_TRUE(gm().stageDone()) << "a dot or stroke never completed";
    }
}

TEST_F(Lesson, TheLastStagePaysUnlocksOnlyTheNewestLetterAndAsksForAnAdEveryThirdLetter) {
  // A stage outside 0..3 traces the small letter and ends the lesson too.
  struct Case { int letter, unlockBefore, unlockAfter, coins; bool ad; int stage = 3; };
  // The unlock value grows only when the traced letter equals it: letter 2 at 2 gives 3, letter 1
  // at 5 stays 5. Coins and ads follow the stored value, not the letter: in these rows 26 pays
  // 100, and 3 and 6 bring an ad, so letter 0 has none at 1 but one at 6.
  for (Case c : {Case{0, 0, 1, 10, false}, Case{2, 2, 3, 10, true}, Case{1, 5, 5, 10, false}, Case{0, 6, 6, 10, true},
                 Case{25, 25, 26, 100, false}, Case{3, 26, 26, 100, false}, Case{4, 4, 5, 10, false, 7}}) {
    SCOPED_TRACE(c.letter);
    prefs().setInt(keys::kUnlockLevels, c.unlockBefore);
    // Starting from 5 instead of 0 shows that the reward is added to the balance and does not
    // replace it.
    prefs().setInt(keys::kCoins, 5);
    std::size_t adsBefore = interstitialsAsked();
    traceStage(c.letter, c.stage);
    EXPECT_EQ(gm().shapeGameObject->name, std::string(1, static_cast<char>('a' + c.letter)) + "-Shape");
    EXPECT_EQ(prefs().getInt(keys::kAlphabetType), c.stage);
    EXPECT_EQ(gm().headerText->text, "");
    runSeconds(e(), 1.1);
    EXPECT_TRUE(gm().levelCmpPanel->activeSelf());
    EXPECT_EQ(gm().levelCmpPanel->child(0)->get<Text>()->text, "REAWRD: " + std::to_string(c.coins) + " COINS");
    EXPECT_EQ(prefs().getInt(keys::kUnlockLevels), c.unlockAfter);
    EXPECT_EQ(prefs().getInt(keys::kCoins), 5 + c.coins);
    EXPECT_TRUE(played("complete"));
    // Traced again after Again, the letter pays nothing more.
    gm().ResetShape();
    runSeconds(e(), 0.3);
    traceLetter();
    runSeconds(e(), 1.2);
    EXPECT_EQ(prefs().getInt(keys::kCoins), 5 + c.coins);
    runSeconds(e(), 3.0);
    EXPECT_EQ(e().scene().name(), "AlphaMainMenu");
    // Counted only after the menu is back, because the request is made on the way there. Tracing
    // twice must still give a single request.
    EXPECT_EQ(interstitialsAsked() - adsBefore, c.ad ? 1u : 0u);
  }
}

TEST_F(Lesson, ALetterThatCannotBeMadeIsLoggedAndTheScreenStays) {
  // Letters run from 0 to 25, so 40 has no template. The press and Home below check that the
  // screen copes with having no shape.
  GameManager1::levelNum = 40;
  prefs().setInt(keys::kAlphabetType, 0);
  open("TraceAlphabet");
  EXPECT_TRUE(e().log().contains("The letter could not be made"));
  EXPECT_EQ(gm().shape.get(), nullptr);
  e().input().pointerDown({640, 360});
  runSeconds(e(), 0.2);
  e().input().pointerUp({640, 360});
  runSeconds(e(), 0.2);
  g.tap("Canvas/HomeButton");
  runSeconds(e(), 1.2);
  EXPECT_EQ(e().scene().name(), "AlphaMainMenu");
}

struct Choice : Lesson {
  ChooseGameController& game() { return *e().scene().findBehaviour<ChooseGameController>(); }
  // The positions of the pictures in the current frame, by slot.
  std::vector<std::string> slotPictures() {
    std::vector<std::string> out;
    // An empty slot gives an empty name instead of being skipped, so positions in the list stay
    // equal to slot indices.
    for (GameObject* slot : game().frame->children()) out.push_back(slot->childCount() ? slot->child(0)->name : "");
    return out;
  }
};

TEST_F(Choice, ThreeTurnsOfTheLettersPicturesInThreeSlotsThenBackToTracing) {
  prefs().setInt(keys::kItemNumber, 0);
  ChooseUIController::levelNumber = 0;
  open("ChooseGamePlay");
  std::vector<int> rightSlots;
  const auto& pics = game().images_prefabs;
  for (int turn = 0; turn < 3; ++turn) {
    runSeconds(e(), 2.2);
    auto names = slotPictures();
    // The right picture of a turn is the letter's own picture with the same number, so its place
    // among the slots is where the answer lies.
    rightSlots.push_back(static_cast<int>(std::find(names.begin(), names.end(), pics[static_cast<std::size_t>(turn)].name) - names.begin()));
    for (const std::string& n : names) {
      auto it = std::find_if(pics.begin(), pics.end(), [&](const Sprite& s) { return s.name == n; });
      ASSERT_NE(it, pics.end()) << n;
      int pos = static_cast<int>(it - pics.begin());
      // Positions 0 to 2 all belong to A. In turn 1, for example, picture 1 is the answer, while 0
      // and 2 may not appear as wrong ones because they would be correct too.
      EXPECT_TRUE(pos == turn || pos >= 3) << n << " is no wrong picture for A";
    }
    // A wrong picture, then the right one twice, each pressed by a finger: one answer a turn.
    std::size_t wrongSlot = rightSlots.back() == 0 ? 1 : 0;
    std::string slotPath = "Canvas/Board/ItemsParent/Slot";
    g.tap(slotPath + std::to_string(wrongSlot + 1) + "/" + names[wrongSlot]);
    EXPECT_TRUE(played("wrong"));
    // A wrong answer leaves the turn open, which is what lets the right picture be tapped next.
    EXPECT_FALSE(game().isChecked);
    std::string rightPath = slotPath + std::to_string(rightSlots.back() + 1) + "/" + names[static_cast<std::size_t>(rightSlots.back())];
    g.tap(rightPath);
    g.tap(rightPath);
    EXPECT_EQ(saidCount("correct"), static_cast<std::size_t>(turn + 1)) << "one answer a turn";
    runSeconds(e(), 1.1);
    EXPECT_NE(game().correctParticle.get(), nullptr);
    runSeconds(e(), 2.5);
  }
  // The order of slots is random, so the list is sorted and only its contents are compared: a slot
  // used twice would leave another one out.
  std::sort(rightSlots.begin(), rightSlots.end());
  EXPECT_EQ(rightSlots, (std::vector<int>{0, 1, 2})) << "the right picture takes each slot once";
  EXPECT_EQ(GameManager1::levelNum, 0);
  runSeconds(e(), 0.2);
  EXPECT_EQ(e().scene().name(), "TraceAlphabet");
}

TEST_F(Choice, WrongPicturesForYAndZNeverIncludeTheLettersOwnAndNeverRepeatInARow) {
  // At three pictures a letter these are the first pictures of X, Y and Z, close to the end of the
  // 78. The choice is random, hence 25 runs of each.
  for (int item : {69, 72, 75})
    for (int run = 0; run < 25; ++run) {
      SCOPED_TRACE(item);
      prefs().setInt(keys::kItemNumber, item);
      open("ChooseGamePlay");
      int last = -1;
      for (int k = 0; k < 2; ++k) {
        runSeconds(e(), 1.0);
        int b = game().lastOtherItemNumber;
        EXPECT_FALSE(b >= item && b < item + 3) << b;
        // The upper limit here is 73, which still lets 72 through. For Y, whose own pictures are
        // 72 to 74, the check above is what rules it out.
        if (item >= 70) EXPECT_LT(b, 78 - 5);
        else EXPECT_GE(b, 72);
        // The initial -1 is no picture index, so the first pick passes and the second is compared
        // with the first.
        EXPECT_NE(b, last);
        last = b;
      }
    }
}

// No dead end: when the menu cannot be loaded, the tracing screen's Home button works again.
TEST(LessonNoDeadEnds, HomeFromTracingWorksAgainAfterTheMenuCouldNotBeLoaded) {
  test::ShellGame g;
  // Only the tracing scene is registered, which makes the first request for the menu fail.
  // Registering the menu later turns the same request into one that can succeed.
  g.e->registerScene("TraceAlphabet", buildTraceAlphabet);
  ASSERT_TRUE(g.e->loadSceneNow("TraceAlphabet"));
  g.e->tick(kFrame);
  g.e->scene().findBehaviour<GameManager1>()->Home();
  test::runSeconds(*g.e, 2);
  EXPECT_EQ(g.e->scene().name(), "TraceAlphabet");
  EXPECT_TRUE(g.e->log().contains("\"AlphaMainMenu\" cannot be loaded"));
  g.e->registerScene("AlphaMainMenu", buildAlphaMainMenu);
  // The second call works only if the failed load released whatever the first call had set to
  // block repeated presses.
  g.e->scene().findBehaviour<GameManager1>()->Home();
  test::runSeconds(*g.e, 2);
  EXPECT_EQ(g.e->scene().name(), "AlphaMainMenu");
}

}  // namespace
}  // namespace kt::letters

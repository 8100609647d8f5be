/*
 * Plays through the room scene: a two-bubble story, then a question with an indoor and an outdoor
 * answer, then a loading overlay and a request for the town. The fixture loads the room with stale
 * route values, so its start code has something to reset. Later tests move simulated time to known
 * points of that schedule and check which objects show, who speaks and what is stored. The last
 * test builds its own game for each screen shape, to check the layout against the ad banner.
 */
#include <gtest/gtest.h>

#include "ads/ad_network.h"
#include "platform/core/ui.h"
#include "platform/prefs/preference_store.h"
#include "shell/keys.h"
#include "shell/child_figure.h"
#include "shell/room_scene_controller.h"
#include "shell/wobble.h"
#include "shell/typewriter.h"
#include "tests/shell/shell_fixture.h"
#include "town/driving_game_controller.h"

namespace kt {
namespace {

struct Room : ::testing::Test {
  test::ShellGame g;
  RoomSceneController* room = nullptr;
  void SetUp() override {
    // Both values are deliberately wrong for a fresh room; with the defaults, the reset test would
    // pass even if nothing were reset.
    DrivingGameController::sceneNum = 2;
    g.e->prefs().setInt(keys::kIsGoingToGround, 1);
    g.e->loadSceneNow("RoomScene");
    g.e->tick(test::kFrame);
    room = g.e->scene().findBehaviour<RoomSceneController>();
    ASSERT_NE(room, nullptr);
  }
};

TEST_F(Room, StartResetsTheRouteAndHidesTheAnswer) {
  EXPECT_EQ(DrivingGameController::sceneNum, 0);
  // Scripts read the same one value under the town controller's name.
  const FieldAccess* seen = g.e->statics().find("DrivingGameController", "sceneNum");
  ASSERT_NE(seen, nullptr);
  // Writing 3 through the C++ name and reading it back through the registry shows that both reach
  // the same storage, not a copy.
  DrivingGameController::sceneNum = 3;
  EXPECT_EQ(std::get<int>(seen->get()), 3);
  // The variable is static and outlives this test, so it is put back to 0.
  DrivingGameController::sceneNum = 0;
  ASSERT_NE(g.e->statics().find("DrivingGameController", "isAlreadyInGround"), nullptr);
  EXPECT_EQ(g.e->prefs().getInt(keys::kIsGoingToGround), 0);
  EXPECT_EQ(g.e->prefs().getInt(keys::kIsGoingToGameCentre), 0);
  EXPECT_FALSE(room->popupDialogue->activeSelf());
  EXPECT_FLOAT_EQ(g.e->globalVolume(), 1);
}

TEST_F(Room, IndoorChoiceWritesKeysAtOnceThenOverlayThenTown) {
  // The question appears about six seconds after the room starts; before that its buttons cannot
  // be tapped.
  test::runSeconds(*g.e, 6.1);
  g.tap("Canvas/AskDialogue/Card/IndoorButton");
  EXPECT_EQ(g.e->prefs().getInt(keys::kIsGoingToGameCentre), 1);
  EXPECT_EQ(g.e->prefs().getInt(keys::kIsGoingToGround), 0);
  // Child 0 is the reply to the indoor choice and child 1 the reply to the outdoor one; just one
  // may show.
  EXPECT_TRUE(room->popupDialogue->child(0)->activeInHierarchy());
  EXPECT_FALSE(room->popupDialogue->child(1)->activeInHierarchy());
  // The reply stays up for two seconds before the overlay: hidden at 1.95 s, shown at 2.05 s. The
  // town is requested two seconds after that.
  test::runSeconds(*g.e, 1.95);
  EXPECT_FALSE(room->loadingImg->activeSelf());
  test::runSeconds(*g.e, 0.1);
  EXPECT_TRUE(room->loadingImg->activeSelf());
  EXPECT_FLOAT_EQ(g.e->globalVolume(), 0);
  EXPECT_FALSE(g.e->log().contains("DrivingGamePlay"));
  test::runSeconds(*g.e, 2.0);
  EXPECT_TRUE(g.e->log().contains("DrivingGamePlay")) << "the town is asked for; until it exists the room stays";
  EXPECT_EQ(g.e->scene().name(), "RoomScene");
}

TEST_F(Room, AnsweringBeforeTheQuestionsTimeKeepsItAway) {
  test::runSeconds(*g.e, 1);
  room->Skip();
  test::runSeconds(*g.e, 1.5);
  room->GoToOutdoorGames();
  // The clock is at 1 + 1.5 + 3.7 = 6.2 s, past the question's time of 6 s. The answer came at 2.5
  // s, and leaving takes four seconds more, until 6.5 s.
  test::runSeconds(*g.e, 3.7);  // the scheduled ShowAskDialogue has run, the leaving has not
  EXPECT_FALSE(room->askDialogue->activeSelf());
  EXPECT_EQ(g.e->prefs().getInt(keys::kIsGoingToGround), 1);
}

TEST_F(Room, TypewriterTypesTwentyLettersASecondAndRestoresOnHide) {
  GameObject* line = g.e->find("Canvas/Story/Bubble0/Text");
  ASSERT_NE(line, nullptr);
  auto* text = line->get<Text>();
  auto* tw = line->get<UITextMeshTypeWriter>();
  EXPECT_EQ(tw->txt.get(), text) << "txt is the text component it types into";
  EXPECT_NE(tw->fields().findField("txt"), nullptr);
  const std::string full = tw->story;
  // At half a second up to 11.5 letters are accepted, so the story must be longer for the text to
  // be still unfinished.
  ASSERT_GT(full.size(), 12u);
  test::runSeconds(*g.e, 0.5);  // ten letters
  // 0.5 s at 20 letters a second is 10; the margin takes in the letter shown at the start and
  // rounding to frames.
  EXPECT_NEAR(static_cast<double>(text->text.size()), 10, 1.5);
  EXPECT_EQ(full.rfind(text->text, 0), 0u) << "a prefix of the story";
  line->setActive(false);
  EXPECT_EQ(text->text, full);
  line->setActive(true);
  EXPECT_EQ(text->text, full.substr(0, 1)) << "typing starts over with the first letter";
  test::runSeconds(*g.e, 0.2);
  EXPECT_NEAR(static_cast<double>(text->text.size()), 4, 1.5);
  test::runSeconds(*g.e, 3);
  EXPECT_EQ(text->text, full);
}


// Skip ends the story: no later bubble comes back over the question or the answer, and no
// later line is read aloud.
TEST_F(Room, SkipEndsTheStoryForGood) {
  for (double at : {0.5, 2.0}) {
    g.e->loadSceneNow("RoomScene");
    g.e->tick(test::kFrame);
    // Loading the scene again replaces its behaviours, so the pointer from SetUp must be fetched
    // anew.
    room = g.e->scene().findBehaviour<RoomSceneController>();
    std::size_t saidBefore = g.e->audioRecord().said().size();
    test::runSeconds(*g.e, at);
    g.tap("Canvas/SkipButton");
    ASSERT_TRUE(room->askDialogue->activeSelf()) << at;
    std::size_t saidAtSkip = g.e->audioRecord().said().size();
    // 420 frames are seven seconds, longer than the six-second schedule, so a bubble or question
    // still queued after the skip would show up here. The answer is tapped two seconds in.
    for (int frame = 0; frame < 60 * 7; ++frame) {
      g.e->tick(test::kFrame);
      for (auto& d : room->dialogues) ASSERT_FALSE(d->activeInHierarchy()) << d->path() << " came back, skip at " << at;
      if (frame == 60 * 2) g.tap("Canvas/AskDialogue/Card/OutdoorButton");  // and over the answer
    }
    const auto& said = g.e->audioRecord().said();
    // Copies only the lines spoken after the skip; the question itself may be among them, but no
    // story line.
    std::vector<std::string> later(said.begin() + static_cast<std::ptrdiff_t>(saidAtSkip), said.end());
    for (const std::string& line : later)
      for (const char* story : {"Mum and Dad", "Where shall we go today?"})
        EXPECT_EQ(line.find(story), std::string::npos) << "\"" << line << "\" read after a skip at " << at;
    // Something was spoken by the time of the skip, so the silence afterwards is not just a game
    // that never speaks.
    EXPECT_GT(saidAtSkip, saidBefore);
  }
}

// The story is read one bubble at a time, by the child whose line it is; both children
// watch it, and then the question.
TEST_F(Room, TheChildrenReadAndWatchTheStory) {
  auto* girl = g.e->find("Canvas/Wall/Girl")->get<ChildFigure>();
  auto* boy = g.e->find("Canvas/Wall/Boy")->get<ChildFigure>();
  test::runSeconds(*g.e, 0.5);
  EXPECT_TRUE(girl->talking);
  EXPECT_FALSE(boy->talking);
  EXPECT_EQ(girl->lookedAt(), room->dialogues[0].get());
  // 2.5 s in, the second bubble has replaced the first and the boy has the line; at 6.5 s the
  // question card is up.
  test::runSeconds(*g.e, 2.0);
  EXPECT_FALSE(room->dialogues[0]->activeSelf()) << "one bubble at a time";
  EXPECT_TRUE(boy->talking);
  EXPECT_EQ(girl->lookedAt(), room->dialogues[1].get());
  test::runSeconds(*g.e, 4.0);
  EXPECT_EQ(boy->lookedAt(), g.e->find("Canvas/AskDialogue/Card"));
  bool blinked = false;
  // A blink is brief, so the flag is gathered on each frame for four seconds instead of being read
  // once.
  for (int i = 0; i < 60 * 4; ++i, g.e->tick(test::kFrame)) blinked |= girl->blinking;
  EXPECT_TRUE(blinked);
}

TEST_F(Room, TheTeddyWigglesAndSqueaksWhenTapped) {
  // Counting first makes sure the "pop" found at the end of the record is new.
  std::size_t played = g.e->audioRecord().played().size();
  g.tap("Canvas/Wall/Teddy");
  auto* wobble = g.e->find("Canvas/Wall/Teddy")->get<Wobble>();
  EXPECT_TRUE(wobble->playing);
  ASSERT_GT(g.e->audioRecord().played().size(), played);
  EXPECT_EQ(g.e->audioRecord().played().back().clip, "pop");
  // 0.2 s falls in the middle of the wobble, where the scale is off 1; by 0.8 s it has ended and
  // the scale is back at exactly 1.
  test::runSeconds(*g.e, 0.2);
  EXPECT_NE(g.e->find("Canvas/Wall/Teddy")->transform().localScale.x, 1.f);
  test::runSeconds(*g.e, 0.6);
  EXPECT_FALSE(wobble->playing);
  EXPECT_FLOAT_EQ(g.e->find("Canvas/Wall/Teddy")->transform().localScale.x, 1.f);
}

// The play banner of the game's own ads sits at the bottom of the room: the rug and the toys
// a child taps stay clear of it on every screen shape.
TEST(RoomWithAds, TheRugAndToysStayClearOfThePlayBanner) {
  for (Vec2 screen : {Vec2{960, 720}, Vec2{1280, 720}, Vec2{1600, 720}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x720");
    test::ShellGame g;
    // A factory that yields no network makes the game fall back on its own ads. It is set before
    // restart() so that the new run starts with it.
    g.network = [] { return std::unique_ptr<AdNetwork>(); };  // the house ads
    g.restart();
    g.e->setScreenSize(screen);
    g.e->loadSceneNow("MainMenu");  // the ads start up under the menu, as in a real run
    test::runSeconds(*g.e, 0.5);
    g.e->loadSceneNow("RoomScene");
    test::runSeconds(*g.e, 0.5);
    GameObject* banner = g.e->find("AdManager/AdCanvas/Banner");
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->activeInHierarchy());
    Rect b = banner->get<RectTransform>()->screenRect();
    ASSERT_GT(b.y, screen.y / 2) << "the play banner is at the bottom";
    for (const char* name : {"Rug", "Teddy", "Ball", "ToyCar"}) {
      Rect r = g.e->find(std::string("Canvas/Wall/") + name)->get<RectTransform>()->screenRect();
      // Two rectangles are apart if the toy ends above the banner's top or lies wholly to one
      // side. With a banner top of 640, a toy at y 500 and 100 high ends at 600 and passes;
      // touching edges pass too.
      bool apart = r.y + r.h <= b.y || b.x + b.w <= r.x || r.x + r.w <= b.x;
      EXPECT_TRUE(apart) << name << " bottom " << r.y + r.h << ", banner top " << b.y;
    }
  }
}

}  // namespace
}  // namespace kt

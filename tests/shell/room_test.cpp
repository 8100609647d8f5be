#include <gtest/gtest.h>

#include "platform/prefs/preference_store.h"
#include "shell/keys.h"
#include "shell/room_scene_controller.h"
#include "shell/typewriter.h"
#include "tests/shell/shell_fixture.h"
#include "town/driving_game_controller.h"

namespace kt {
namespace {

struct Room : ::testing::Test {
  test::ShellGame g;
  RoomSceneController* room = nullptr;
  void SetUp() override {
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
  EXPECT_EQ(g.e->prefs().getInt(keys::kIsGoingToGround), 0);
  EXPECT_EQ(g.e->prefs().getInt(keys::kIsGoingToGameCentre), 0);
  EXPECT_FALSE(room->popupDialogue->activeSelf());
  EXPECT_FLOAT_EQ(g.e->globalVolume(), 1);
}

TEST_F(Room, IndoorChoiceWritesKeysAtOnceThenOverlayThenTown) {
  test::runSeconds(*g.e, 6.1);
  g.tap("Canvas/AskDialogue/Card/IndoorButton");
  EXPECT_EQ(g.e->prefs().getInt(keys::kIsGoingToGameCentre), 1);
  EXPECT_EQ(g.e->prefs().getInt(keys::kIsGoingToGround), 0);
  EXPECT_TRUE(room->popupDialogue->child(0)->activeInHierarchy());
  EXPECT_FALSE(room->popupDialogue->child(1)->activeInHierarchy());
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
  test::runSeconds(*g.e, 3.7);  // the scheduled ShowAskDialogue has run, the leaving has not
  EXPECT_FALSE(room->askDialogue->activeSelf());
  EXPECT_EQ(g.e->prefs().getInt(keys::kIsGoingToGround), 1);
}

TEST_F(Room, TypewriterTypesTwentyLettersASecondAndRestoresOnHide) {
  GameObject* line = g.e->find("Canvas/Story/Bubble0/Text");
  ASSERT_NE(line, nullptr);
  auto* text = line->get<Text>();
  auto* tw = line->get<UITextMeshTypeWriter>();
  const std::string full = tw->story;
  ASSERT_GT(full.size(), 12u);
  test::runSeconds(*g.e, 0.5);  // ten letters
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

}  // namespace
}  // namespace kt

/*
 * Runs the room from story to question to answer. A timer or the skip button brings up the
 * question; the chosen answer stores its route in the preferences and starts a departure in two
 * halves, with the answer bubble shown between them. The `answered` flag keeps the question from
 * returning after a choice, and a failed load clears it and puts the question back.
 */
#include "shell/room_scene_controller.h"

#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"
#include "shell/keys.h"
#include "shell/pop_in_tween.h"
#include "shell/scene_names.h"
#include "shell/story_bubbles.h"
#include "town/driving_game_controller.h"

namespace kt {

namespace {
constexpr const char* kQuestionPrompt = "What shall we play? Games inside, or games outside?";
const ScreenExit kToTown{.scene = scenes::kDrivingGamePlay, .interstitial = Interstitial::Always};
}  // namespace

void RoomSceneController::opened() {
  if (GameObject* p = popupDialogue.get()) p->setActive(false);
  DrivingGameController::sceneNum = static_cast<int>(TownStory::StartAtHome);
  engine().prefs().setInt(keys::kIsGoingToGameCentre, 0);
  engine().prefs().setInt(keys::kIsGoingToGround, 0);
  // Six seconds cover the layout's three bubbles at an interval of two. Skip does not cancel this
  // timer, so ShowAskDialogue has to tolerate a second call.
  invoke("ShowAskDialogue", kAskDelay);
}

void RoomSceneController::ShowAskDialogue() {
  if (GameObject* ask = askDialogue.get()) {
    // Already up after a skip, or answered: it stays as it is.
    bool alreadyUp = ask->activeSelf() || answered;
    if (!alreadyUp) {
      if (auto* tween = ask->get<PopInTween>()) tween->Play();
      else ask->setActive(true);
      engine().speak(kQuestionPrompt);
    }
  }
  if (GameObject* s = skipBtn.get()) s->setActive(false);
}

void RoomSceneController::Skip() {
  // The story ends with the skip: no later bubble shows or is read over the question.
  if (StoryBubbles* b = story.get()) b->Stop();
  for (auto& d : dialogues)
    if (GameObject* o = d.get()) o->setActive(false);
  ShowAskDialogue();
}

// Both flags are written on each choice, so a new answer after a failed load fully replaces the
// old one. Outdoor calls choose(1, 0, 1): child 1 shows, child 0 hides, and 0 and 1 are stored.
void RoomSceneController::choose(std::size_t answer, int toGameCentre, int toGround) {
  answered = true;
  beginLeave(kToTown);
  if (GameObject* p = popupDialogue.get()) {
    p->setActive(true);
    for (std::size_t i = 0; i < p->childCount(); ++i) p->child(i)->setActive(i == answer);
  }
  if (GameObject* ask = askDialogue.get()) ask->setActive(false);
  // finishLeave comes two seconds later and then waits the exit's default two, so the load is
  // tried about four seconds after the answer.
  invoke("ShowLoadingImg", kLoadingDelay);
  engine().prefs().setInt(keys::kIsGoingToGameCentre, toGameCentre);
  engine().prefs().setInt(keys::kIsGoingToGround, toGround);
}

void RoomSceneController::GoToIndoorGames() {
  engine().speak("Let's go to the games centre!");
  choose(0, 1, 0);
}

void RoomSceneController::GoToOutdoorGames() {
  engine().speak("Let's go to the sports ground!");
  choose(1, 0, 1);
}

void RoomSceneController::ShowLoadingImg() { finishLeave(kToTown); }

// Called from takeBack once the overlay is hidden and the volume restored. The question is
// activated directly, so it is not spoken again.
void RoomSceneController::leaveFailed() {
  // The town is not there: the answer bubble goes and the question comes back.
  answered = false;
  if (GameObject* p = popupDialogue.get()) p->setActive(false);
  if (GameObject* ask = askDialogue.get()) ask->setActive(true);
}

void RoomSceneController::describeScreen(Fields& f) {
  using R = RoomSceneController;
  f.field("dialogues", &R::dialogues)
      .field("story", &R::story)
      .field("loadingImg", &R::loadingImg)
      .field("askDialogue", &R::askDialogue)
      .field("skipBtn", &R::skipBtn)
      .field("popupDialogue", &R::popupDialogue)
      .field("answered", &R::answered)
      .op("ShowAskDialogue", &R::ShowAskDialogue)
      .op("Skip", &R::Skip)
      .op("GoToIndoorGames", &R::GoToIndoorGames)
      .op("GoToOutdoorGames", &R::GoToOutdoorGames)
      .op("ShowLoadingImg", &R::ShowLoadingImg);
}

}  // namespace kt

#include "shell/room_scene_controller.h"

#include "ads/ad_manager.h"
#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"
#include "shell/keys.h"
#include "shell/pop_in_tween.h"
#include "shell/route_state.h"
#include "shell/scene_names.h"
#include "shell/screen_exit.h"

namespace kt {

namespace {
constexpr const char* kQuestionPrompt = "What shall we play? Games inside, or games outside?";
}  // namespace

void RoomSceneController::start() {
  if (AdManager* ads = AdManager::Instance()) ads->RequestBannerAdGamePlay();
  engine().setGlobalVolume(1);
  if (GameObject* p = popupDialogue.get()) p->setActive(false);
  RouteState::sceneNum = 0;
  engine().prefs().setInt(keys::kIsGoingToGameCentre, 0);
  engine().prefs().setInt(keys::kIsGoingToGround, 0);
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
  for (auto& d : dialogues)
    if (GameObject* o = d.get()) o->setActive(false);
  ShowAskDialogue();
}

void RoomSceneController::choose(std::size_t answer, int toGameCentre, int toGround) {
  answered = true;
  if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial();
  if (GameObject* p = popupDialogue.get()) {
    p->setActive(true);
    for (std::size_t i = 0; i < p->childCount(); ++i) p->child(i)->setActive(i == answer);
  }
  if (GameObject* ask = askDialogue.get()) ask->setActive(false);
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

void RoomSceneController::ShowLoadingImg() {
  ScreenExit exit;
  exit.scene = scenes::kDrivingGamePlay;
  exit.overlay = loadingImg.get();
  leaveScreen(*this, std::move(exit));
}

void RoomSceneController::describe(Fields& f) {
  f.field("dialogues", dialogues);
  f.field("loadingImg", loadingImg);
  f.field("askDialogue", askDialogue);
  f.field("skipBtn", skipBtn);
  f.field("popupDialogue", popupDialogue);
  f.field("answered", answered);
  f.op("ShowAskDialogue", [this] { ShowAskDialogue(); });
  f.op("Skip", [this] { Skip(); });
  f.op("GoToIndoorGames", [this] { GoToIndoorGames(); });
  f.op("GoToOutdoorGames", [this] { GoToOutdoorGames(); });
  f.op("ShowLoadingImg", [this] { ShowLoadingImg(); });
}

}  // namespace kt

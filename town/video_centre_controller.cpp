/*
 * Runs the video centre from the children's entrance to the choice of the next scene. opened()
 * resets the state and hides the panels; ShowFadeImage() then covers the view, and
 * MoveInGamestudo() swaps the intro walkers for the playable figure. After that the static
 * gamesEnter flag decides both which page the play panel shows and where its Play button leads.
 * The ways out pass their intent on through DrivingGameController::sceneNum and, for the sports
 * ground, two stored preferences, all set before leave() is called.
 */
#include "town/video_centre_controller.h"

#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"
#include "progress/progress_service.h"
#include "shell/keys.h"
#include "town/driving_game_controller.h"
#include "shell/scene_names.h"

namespace kt {

namespace {
constexpr const char* kInstruction = "Walk to a picture on the floor to choose your games!";
// What each play panel page says aloud: the games' name and one sentence.
constexpr const char* kPagePrompts[] = {
    "Indoor games! Play with letters, numbers, balloons and puzzles.",
    "Outdoor games! Ride in the car to the sports ground to cycle, race, run and play football.",
};

// A handle with nothing behind it is skipped, so callers need not check whether an object was set
// or still exists.
void setShown(const Handle<GameObject>& h, bool on) {
  if (GameObject* g = h.get()) g->setActive(on);
}
}  // namespace

// The base class is built before this class's fields, so it receives addresses of handles that do
// not exist yet. It may store them here but must not read them until construction is over.
VideoCentreGameController::VideoCentreGameController()
    : Screen({.click = ClickSound::OwnSource, .overlay = &loadingImg, .pausePanel = &pausePanel, .menuPanel = &menuPanel,
              .instructionPanel = &instructionPanel, .clickOnPause = true}) {}

void VideoCentreGameController::awake() { instance_ = this; }

// Time scale and volume are set back to 1 whatever the previous scene left. The coin balance is
// read only here, so the text does not follow later changes.
void VideoCentreGameController::opened() {
  if (Text* t = coinsTxt.get()) t->text = std::to_string(ProgressService(engine()).balance());
  setShown(instructionPanel, false);
  engine().setTimeScale(1);
  engine().setGlobalVolume(1);
  // sceneNum is static and outlives the scene, so a value from an earlier visit must be cleared.
  // Home() overwrites it on the way out.
  DrivingGameController::sceneNum = static_cast<int>(TownStory::StartAtHome);
  setShown(loadingImg, false);
  setShown(pausePanel, false);
  setShown(sisKid, false);
  setShown(stickRig, false);
  setShown(playPanel, false);
}

// The call is made by name: the string must match the op registered in describeScreen, so rename
// both together.
void VideoCentreGameController::ShowFadeImage() {
  setShown(fadeImg, true);
  invoke("MoveInGamestudo", 1);
}

void VideoCentreGameController::MoveInGamestudo() {
  // Runs once for every frame a walker stood at its mark: each step may already be done.
  setShown(instructionPanel, true);
  // Showing or hiding twice does no harm, but speaking twice would be heard, hence the flag.
  if (!instructionSpoken_) {
    engine().speak(kInstruction);
    instructionSpoken_ = true;
  }
  // On a repeated run the group is already gone, the handle gives null and the removal is skipped.
  if (GameObject* walkers = movingCharacters.get()) scene().remove(*walkers);
  setShown(sisKid, true);
  setShown(playerBoy, true);
  if (Camera* c = cam.get()) c->setEnabled(false);
  if (Camera* c = playerCam.get()) c->setEnabled(true);
  showStick(true);
  setShown(fadeImg, false);
}

void VideoCentreGameController::showStick(bool on) { setShown(stickRig, on); }

// Only gamesEnter is read: true gives page 0, anything else page 1, so it must be set before this
// call. The same number picks the page and the spoken prompt, so both lists must keep the same
// order.
void VideoCentreGameController::ActivatePlayPanel() {
  std::size_t page = gamesEnter ? 0 : 1;
  for (std::size_t i = 0; i < description.size(); ++i) setShown(description[i], i == page);
  // The stick goes while the panel is up, so that pressing Play never walks the figure.
  showStick(false);
  setShown(playPanel, true);
  engine().speak(kPagePrompts[page]);
}

void VideoCentreGameController::DeActivatePlayPanel() {
  for (auto& d : description) setShown(d, false);
  showStick(true);
  setShown(playPanel, false);
}

// The pages are left as they are, because ActivatePlayPanel() sets each of them again.
void VideoCentreGameController::HideDescription() {
  click();
  setShown(playPanel, false);
  showStick(true);  // the child walks on from here
}

// gamesEnter is read again when Play is pressed, not remembered from when the panel opened.
// Presses after the first are ignored once the screen is leaving.
void VideoCentreGameController::OpenGameScene() {
  if (leaving()) return;
  if (!gamesEnter) return OpenOutDoorGames();
  leave({.scene = scenes::kGames2D});
}

// Reached both from Play and directly from the menu, so it has its own leaving check. The two
// flags are written as a pair so that only the ground is marked as the goal.
void VideoCentreGameController::OpenOutDoorGames() {
  if (leaving()) return;
  engine().prefs().setInt(keys::kIsGoingToGameCentre, 0);
  engine().prefs().setInt(keys::kIsGoingToGround, 1);
  DrivingGameController::sceneNum = static_cast<int>(TownStory::StartAtHome);
  leave({.scene = scenes::kDrivingGamePlay});
}

// Loads the same scene as OpenOutDoorGames(); sceneNum sets the two apart, and the stored flags
// stay untouched.
void VideoCentreGameController::Home() {
  if (leaving()) return;
  DrivingGameController::sceneNum = static_cast<int>(TownStory::HomeFromVideoCentre);
  leave({.scene = scenes::kDrivingGamePlay});
}

void VideoCentreGameController::describeScreen(Fields& f) {
  using V = VideoCentreGameController;
  f.field("fadeImg", &V::fadeImg)
      .field("coinsTxt", &V::coinsTxt)
      .field("movingCharacters", &V::movingCharacters)
      .field("sisKid", &V::sisKid)
      .field("playerBoy", &V::playerBoy)
      .field("stickRig", &V::stickRig)
      .field("cam", &V::cam)
      .field("playerCam", &V::playerCam)
      .field("playPanel", &V::playPanel)
      .field("description", &V::description)
      .field("instructionPanel", &V::instructionPanel)
      .field("pausePanel", &V::pausePanel)
      .field("menuPanel", &V::menuPanel)
      .field("loadingImg", &V::loadingImg)
      .op("ShowFadeImage", &V::ShowFadeImage)
      .op("MoveInGamestudo", &V::MoveInGamestudo)
      .op("ActivatePlayPanel", &V::ActivatePlayPanel)
      .op("DeActivatePlayPanel", &V::DeActivatePlayPanel)
      .op("HideDescription", &V::HideDescription)
      .op("OpenGameScene", &V::OpenGameScene)
      .op("OpenOutDoorGames", &V::OpenOutDoorGames)
      .op("Home", &V::Home);
}

}  // namespace kt

/*
 * Runs a visit to the town: the walk to the car, the drive, the arrival, and the sports ground
 * where games are opened or bought with coins. opened() hides the screen's parts, then picks a
 * story from the static sceneNum, isAlreadyInGround and two destination preferences, so these must
 * be set before the scene loads. update() walks the figures, and the first one's arrival schedules
 * the drive or the entry by name. isDrivingCar and groundActive end the walk and hold back fades
 * that come due late.
 */
#include "town/driving_game_controller.h"

#include <cmath>

#include "ads/ad_manager.h"
#include "platform/core/ui.h"
#include "platform/motion/motion_math.h"
#include "platform/prefs/preference_store.h"
#include "platform/world/car_controller.h"
#include "platform/world/third_person.h"
#include "progress/data_management.h"
#include "progress/progress_service.h"
#include "shell/keys.h"
#include "shell/scene_names.h"
#include "town/outdoor_games.h"

namespace kt {

namespace {
GameObject* obj(const Handle<GameObject>& h) { return h.get(); }
// An empty handle is skipped, so callers can name a part without testing for it first.
void show(const Handle<GameObject>& h, bool on) {
  if (GameObject* o = h.get()) o->setActive(on);
}
// Writes to the Text if the object has one, otherwise to its Text3D; with neither, nothing
// changes.
void setText(const Handle<GameObject>& h, const std::string& s) {
  GameObject* o = h.get();
  if (!o) return;
  if (auto* t = o->get<Text>()) t->text = s;
  else if (auto* t3 = o->get<Text3D>()) t3->text = s;
}
// An index past the end gives null, and so does a negative int cast to size_t, since it becomes a
// huge value. Callers need only the null test.
GameObject* at(const std::vector<Handle<GameObject>>& list, std::size_t i) {
  return i < list.size() ? list[i].get() : nullptr;
}
// The desktop builds are the development host: the car is driven with the keys there.
bool isDesktop(const std::string& platform) {
  // The match is exact, and any other name gets the touch controls in opened().
  return platform == "Linux" || platform == "Windows" || platform == "macOS" || platform == "Desktop";
}

// Page 0 answers the video centre's name; any name the table does not know shows the
// football's page.
constexpr const char* kIndoorPrompt = "Indoor games! Letters, numbers and puzzles.";
// OpenGameScene() speaks one of these two, in step with whether it shows the video button.
constexpr const char* kWarningPrompt = "You need more coins. Watch a video to get more coins!";
constexpr const char* kNoVideoPrompt = "You need more coins. Play the games to get more coins!";
}  // namespace

void DrivingGameController::awake() { instance_ = this; }

void DrivingGameController::onDestroy() {
  // Another controller may have registered itself in awake() since; clearing only our own entry
  // keeps that one reachable.
  if (instance_.get() == this) instance_ = nullptr;
}

void DrivingGameController::onEnable() {
  // The callback captures this, so it must not outlive the enabled state; onDisable() removes it
  // by the id kept here.
  if (AdManager* ads = AdManager::Instance()) rewardListener_ = ads->addRewardListener([this] { AddReward(); });
}

void DrivingGameController::onDisable() {
  if (rewardListener_ >= 0)
    if (AdManager* ads = AdManager::Instance()) ads->removeRewardListener(rewardListener_);
  // A negative id means nothing is registered, so a second disable removes nothing.
  rewardListener_ = -1;
}

void DrivingGameController::setCamera(int i, bool on) {
  if (GameObject* c = at(cams, static_cast<std::size_t>(i))) c->setActive(on);
}

void DrivingGameController::showFigureGroup(int i, bool on) {
  if (GameObject* g = at(characters, static_cast<std::size_t>(i))) g->setActive(on);
}

void DrivingGameController::loadProgress() {
  DataManagement* dm = DataManagement::instance();
  std::optional<PlayerData> loaded = dm ? dm->Load() : std::nullopt;
  if (loaded) {
    data = *loaded;
  } else {
    // No record to read: start from the starting record and keep it.
    data = dm ? dm->playerData : PlayerData{};
    // Without a DataManagement the visit runs on a default record that is not stored here.
    if (dm) dm->Save(data);
  }
}

// Runs on every update, so a game unlocked or coins earned show up without a call from the code
// that changed them. lockObj[i] stands for entry i + kFirstGuardedEntry, the same offset
// OpenGameScene() takes off to find a price.
void DrivingGameController::refreshGround() {
  for (std::size_t i = 0; i < lockObj.size(); ++i)
    if (GameObject* l = lockObj[i].get()) l->setActive(!data.isUnlocked(i + kFirstGuardedEntry));
  setText(coinsMainTxt, std::to_string(ProgressService(engine()).balance()));
}

void DrivingGameController::opened() {
  PreferenceStore& prefs = engine().prefs();
  // 1. The control mode of the car.
  if (GameObject* car = obj(townCar))
    if (auto* cc = car->get<CarController>())
      cc->controlMode = isDesktop(engine().app().platform) ? CarControlMode::Keyboard : CarControlMode::Touch;
  // 2. Progress, balance and locks.
  loadProgress();
  refreshGround();
  setText(coinsTxt, std::to_string(ProgressService(engine()).balance()));
  show(coinsWrningPanel, false);
  show(unlockLvlPanel, false);
  // 3.
  engine().setGlobalVolume(1);
  // These are hidden before step 4 because GetIntoGround() may show them again there; hiding them
  // later would leave the ground empty.
  show(thirdPerson, false);
  show(thirdPersonCam, false);
  show(inGround, false);
  show(instructionPanel, false);
  numForChars = 0;
  // 4. The destination.
  bool toCentre = prefs.getInt(keys::kIsGoingToGameCentre) == 1;
  bool toGround = prefs.getInt(keys::kIsGoingToGround) == 1;
  // The video centre wins if both preferences are 1; walkIn() and SkipEndScene() test them in the
  // same order.
  if (toCentre) {
    destinationCar = at(destinCars, 0);
    ControllArrows(0);
    destinations = at(checkPoints, 0);
  } else if (toGround && isAlreadyInGround) {
    GetIntoGround();
    destinationCar = at(destinCars, 1);
  } else if (toGround) {
    destinationCar = at(destinCars, 1);
    ControllArrows(1);
    destinations = at(checkPoints, 1);
  } else {
    destinationCar = at(destinCars, 0);
  }
  // 5.
  currrentNum = 0;
  show(controllBtnsPanel, false);
  show(pausePanel, false);
  show(destinationPoint, false);
  show(destinationPoint1, false);
  isDrivingCar = false;
  // 6.
  num = sceneNum;
  engine().log().info("sceneNum=" + std::to_string(num));
  // 7.
  show(townCar, false);
  show(destinationCar, false);
  // 8. Skip only where there is a walk to skip.
  show(skipStrtBtn, false);
  show(skipEndBtn, false);
  const TownStory told = story();
  if (told == TownStory::StartAtHome && isAlreadyInGround) {
    // The flag serves one opening; left set, it would suppress the next walk from home as well.
    isAlreadyInGround = false;
  } else if (told == TownStory::StartAtHome) {
    show(carAtHome, true);
    show(skipStrtBtn, true);
    show(skipEndBtn, false);
    numForChars = 0;
    showFigureGroup(0, true);
    setCamera(0, true);
  } else if (told == TownStory::Arrival) {
    show(skipEndBtn, true);
    if (toCentre) {
      // walkIn() moves the group that numForChars names, so it must match the group shown. Group 1
      // goes with camera 2 and group 2 with camera 3, because camera 1 belongs to the drive.
      numForChars = 1;
      showFigureGroup(1, true);
      setCamera(2, true);
    } else if (toGround) {
      numForChars = 2;
      showFigureGroup(2, true);
      setCamera(3, true);
    }
    show(townCar, false);
    show(carAtHome, false);
    show(destinationCar, true);
  } else if (told == TownStory::HomeFromVideoCentre || told == TownStory::HomeFromGround) {
    const bool fromCentre = told == TownStory::HomeFromVideoCentre;
    show(controllBtnsPanel, true);
    for (auto& b : controllBtn) show(b, true);
    ControllArrows(fromCentre ? 2 : 3);
    // Keeps walkIn() and ShowFadeImg() from acting during the drive. num keeps the home story, so
    // SkipStartScene() does nothing here either.
    isDrivingCar = true;
    show(homeDestin, true);
    // Replaces whatever step 4 chose: lists 3 and 4 lead home from the video centre and the
    // ground, while the outward drives use 0 and 1.
    destinations = at(checkPoints, fromCentre ? 3 : 4);
    if (GameObject* d = obj(destinations))
      if (GameObject* first = d->child(0)) first->setActive(true);
    setCamera(1, true);
    show(townCar, true);
    if (GameObject* car = obj(townCar); car && at(destinCars, fromCentre ? 0 : 1)) {
      // The drive home starts where that destination's own car stands, turned to a yaw of -90
      // degrees.
      Vec3 spot = at(destinCars, fromCentre ? 0 : 1)->transform().position();
      Quat facing = Quat::euler({0, -90, 0});
      if (auto* cc = car->get<CarController>()) cc->place(spot, facing);
      else car->transform().setPosition(spot), car->transform().setRotation(facing);
    }
    engine().speak("Follow the arrow to go home!");
  }
}

void DrivingGameController::update() {
  refreshGround();
  walkIn();
}

void DrivingGameController::walkIn() {
  // This also ends the rescheduling below; without it the drive would be queued again for as long
  // as the first figure stands at its mark.
  if (isDrivingCar || groundActive) return;
  GameObject* group = at(characters, static_cast<std::size_t>(numForChars));
  // Children 0 to 2 are the figures and 3 to 5 their marks, so child 1 walks to child 4. A smaller
  // group is left alone.
  if (!group || group->childCount() < 6) return;
  float dt = engine().time().deltaTime;
  float turnRate = kTurnRate;
  bool toCentre = engine().prefs().getInt(keys::kIsGoingToGameCentre) == 1;
  bool toGround = engine().prefs().getInt(keys::kIsGoingToGround) == 1;
  for (std::size_t i = 0; i < 3; ++i) {
    GameObject* fig = group->child(i);
    GameObject* mark = group->child(i + 3);
    if (!fig || !mark) continue;
    anim = fig->get<Animator>();
    Transform& t = fig->transform();
    Vec3 pos = t.position(), target = mark->transform().position();
    Vec3 to = target - pos;
    float dist = to.length();
    float step = kWalkSpeed * dt;
    // The last step lands on the mark instead of passing it: with a step of 0.02, a distance of
    // 0.01 takes the target, while a distance of 2 moves a hundredth of the way. The first case
    // also catches distance 0, which would otherwise be a divisor.
    pos = dist <= step ? target : pos + to * (step / dist);
    t.setPosition(pos);
    // Measured after the move and true a little before the mark, so a figure can count as arrived
    // while it still closes the last gap.
    bool reached = (target - pos).length() < kReachDistance;
    if (Animator* a = anim.get()) {
      a->setBool("isWalking", !reached);
      a->setFloat("Forward", reached ? 0.f : 0.4f);
    }
    if (reached) {
      // Only the first figure's arrival moves the story on; the other two just go idle. The calls
      // are queued again on each frame until the walk ends, so whatever is scheduled here must
      // bear being repeated.
      if (i == 0) {
        if (story() == TownStory::Arrival) {
          invoke("ShowFadeImg", 0.3f);
          if (toCentre) invoke("GetIntoVideoCenter", 1.5f);
          else if (toGround) invoke("GetIntoGround", 1.5f);
        } else if (story() == TownStory::StartAtHome) {
          // The fade comes 0.8 seconds ahead of the drive, so the switch of figures, cars and
          // camera happens behind it.
          invoke("ShowFadeImg", 1.2f);
          invoke("DriveCar", 2);
        }
        if (Animator* a = anim.get()) a->setBool("isReachedAtCar", true);
      } else if (Animator* a = anim.get()) {
        a->setBool("isIdle", true);
      }
      turnRate = 0;
    }
    // Turn toward the mark, no faster than the turning rate.
    Vec3 want = target - t.position();
    // On the mark there is no direction to face, so the figure keeps its yaw.
    if (std::fabs(want.x) + std::fabs(want.z) > 1e-6f) {
      float yaw = motion::yawOf(t.forward());
      // The rate is in radians per second and the yaw in degrees: a rate of 1 over a sixtieth of a
      // second allows about 0.95 degrees.
      float maxDeg = turnRate * dt * kRadToDeg;
      float turned = motion::approachAngle(yaw, motion::yawOf(want), maxDeg);
      // The rotation is rebuilt from the yaw alone, which keeps the figure upright.
      t.setRotation(Quat::axisAngle({0, 1, 0}, turned));
    }
  }
}

void DrivingGameController::speakInstruction() {
  bool toCentre = engine().prefs().getInt(keys::kIsGoingToGameCentre) == 1;
  std::string line = toCentre ? "Follow the arrow to the video centre!" : "Follow the arrow to the sports ground!";
  setText(instructionTxt, line);
  engine().speak(line);
}

void DrivingGameController::DriveCar() {
  // Repeated by the walk-in's scheduled calls; the instruction is spoken once.
  if (story() != TownStory::Driving) speakInstruction();
  show(instructionPanel, true);
  show(skipStrtBtn, false);
  if (GameObject* d = obj(destinations))
    if (GameObject* first = d->child(0)) first->setActive(true);
  show(controllBtnsPanel, true);
  for (auto& b : controllBtn) show(b, true);
  // Must follow the story test at the top, since this value is what stops a repeated call from
  // speaking again.
  num = static_cast<int>(TownStory::Driving);
  show(fadeImg, false);
  show(destinationPoint, true);
  show(destinationPoint1, true);
  // Meant for the next opening of the town: ExitFromCar() reloads this same scene, and opened()
  // then plays the arrival.
  sceneNum = static_cast<int>(TownStory::Arrival);
  showFigureGroup(0, false);
  showFigureGroup(1, false);
  show(carAtHome, false);
  show(townCar, true);
  setCamera(1, true);
  isDrivingCar = true;
}

// After a return to the ground the story is StartAtHome too, so groundActive is tested as well;
// otherwise Skip would start a drive from there.
void DrivingGameController::SkipStartScene() {
  if (story() == TownStory::StartAtHome && !groundActive) DriveCar();
}

// Does at once what the end of the arrival walk schedules, without the fade and the wait. With
// neither preference set nothing happens.
void DrivingGameController::SkipEndScene() {
  if (engine().prefs().getInt(keys::kIsGoingToGameCentre) == 1) GetIntoVideoCenter();
  else if (engine().prefs().getInt(keys::kIsGoingToGround) == 1) GetIntoGround();
}

void DrivingGameController::GetIntoVideoCenter() {
  show(skipEndBtn, false);
  show(controllBtnsPanel, false);
  isDrivingCar = false;
  // The next opening starts with the walk from home unless sceneNum is set again before it.
  sceneNum = static_cast<int>(TownStory::StartAtHome);
  engine().loadScene(scenes::kVideoGameCentre);
}

void DrivingGameController::GetIntoGround() {
  // The arrival schedules this on every frame for a while: once the ground is active, the
  // later calls must not undo what the child has done since (a trip home chosen, say).
  if (groundActive) return;
  // Set ahead of the other changes, so that repeats turn back above and walkIn() no longer looks
  // for the figures removed below.
  groundActive = true;
  show(skipEndBtn, false);
  show(controllBtnsPanel, false);
  isDrivingCar = false;
  if (GameObject* g = at(characters, 2)) scene().remove(*g);
  show(fadeImg, false);
  sceneNum = static_cast<int>(TownStory::StartAtHome);
  for (auto& o : otherThingsFrom3rdPerson) show(o, false);
  // Covers each camera opened() and DriveCar() can switch on, 0 to 3, and hands the view to
  // thirdPersonCam.
  for (int i = 0; i < 4; ++i) setCamera(i, false);
  show(inGround, true);
  show(bgSound, false);
  show(thirdPerson, true);
  show(thirdPersonCam, true);
  if (GameObject* p = obj(thirdPerson))
    if (auto* walker = p->get<ThirdPersonCharacter>()) walker->showControls(true);
}

// Fades can come due after the scene has moved on. If the first figure reaches the car at 0
// seconds, the drive starts at 2; a fade queued at 1 second falls due at 2.2, and isDrivingCar
// discards it. The arrival is alike, with the ground entered at 1.5 and fades still due until
// about 1.8.
void DrivingGameController::ShowFadeImg() {
  // The arrival schedules it on every frame of its end; none may dim the ground once the
  // figure stands on it.
  if (!isDrivingCar && !groundActive) show(fadeImg, true);
}

// The first checkpoint is already lit when a drive starts. With three of them, the first two calls
// light children 1 and 2, and the third removes the whole list.
void DrivingGameController::ShowNextPoint() {
  currrentNum += 1;
  GameObject* d = obj(destinations);
  if (!d) return;
  if (currrentNum == static_cast<int>(d->childCount())) scene().remove(*d);
  else ControllCheckPoints(currrentNum);
}

void DrivingGameController::ControllCheckPoints(int number) {
  GameObject* d = obj(destinations);
  if (!d) return;
  int n = static_cast<int>(d->childCount());
  // With four checkpoints, number 4 lights child 2.
  if (number > n - 1) {
    // Past the end: the checkpoint two back, nothing else changes.
    if (GameObject* c = d->child(static_cast<std::size_t>(number - 2)); c && number - 2 >= 0) c->setActive(true);
    return;
  }
  // One checkpoint is lit at a time, and a negative number hides them all.
  for (int i = 0; i < n; ++i) d->child(static_cast<std::size_t>(i))->setActive(i == number);
}

// A k outside the list hides all the arrows.
void DrivingGameController::ControllArrows(int k) {
  for (std::size_t i = 0; i < arrows.size(); ++i) show(arrows[i], static_cast<int>(i) == k);
}

// The arrival is a fresh load of the town and not a continuation: DriveCar() has already set
// sceneNum for it. The wait leaves the fade on screen before the load.
void DrivingGameController::ExitFromCar() {
  show(fadeImg, true);
  invoke("LoadScene", 1.5f);
}

void DrivingGameController::LoadScene() { engine().loadScene(scenes::kDrivingGamePlay); }

void DrivingGameController::ReachedAtHome() {
  show(fadeImg, true);
  leave({.scene = scenes::kRoomScene, .wait = 1.5});
}

void DrivingGameController::Pause() {
  engine().setTimeScale(0);
  show(pausePanel, true);
}

// Ends the pause of the drive and that of the ground alike, so it clears the panels of both.
void DrivingGameController::Resume() {
  engine().setTimeScale(1);
  show(menuPanel, false);
  show(pausePanelGround, false);
  show(pausePanel, false);
}

void DrivingGameController::Home() { leave({.scene = scenes::kRoomScene}); }

void DrivingGameController::OK() { show(instructionPanel, false); }

// levelName keeps the name as given, even when the football's page stands in for it, and
// OpenGameScene() looks it up again.
void DrivingGameController::ActivatePlayPanel(const std::string& lvlName) {
  levelName = lvlName;
  const OutdoorGame* game = outdoorGame(lvlName);
  if (!game && lvlName != scenes::kGames2D) game = outdoorGame(scenes::kFootBallGamePlay);
  const int page = game ? game->page : 0;
  const char* prompt = game ? game->prompt : kIndoorPrompt;
  for (std::size_t i = 0; i < description.size(); ++i) show(description[i], static_cast<int>(i) == page);
  show(playPanel, true);
  engine().speak(prompt);
}

void DrivingGameController::DeActivatePlayPanel() {
  for (auto& d : description) show(d, false);
  show(playPanel, false);
}

// Ends in one of three ways for a known game: it opens, the coin warning appears, or an offer is
// made that UnlockAndOpenLevel() can take up. A name outside the table only closes the panel.
void DrivingGameController::OpenGameScene() {
  show(playPanel, false);
  int balance = ProgressService(engine()).balance();
  const OutdoorGame* game = outdoorGame(levelName);
  if (!game) return;
  // A negative entry marks a game without a lock.
  if (game->entry < 0) return openGame(levelName);
  lvlNumber = game->entry;
  energyNumber = game->entry - kFirstGuardedEntry;
  if (data.isUnlocked(static_cast<std::size_t>(lvlNumber))) return openGame(levelName);
  // Entry kFirstGuardedEntry + 2 takes energyPerGame[2]; a game with no listed price is offered
  // for 0.
  int price = static_cast<std::size_t>(energyNumber) < energyPerGame.size() ? energyPerGame[energyNumber] : 0;
  // A balance equal to the price is enough: 50 coins allow an offer at 50, while 49 bring the
  // warning.
  if (balance < price) {
    // A missing AdManager counts as no video, so the button is not shown with nothing behind it.
    bool noVideo = !AdManager::Instance() || AdManager::Instance()->adsOff();
    show(rewardedVideoBtn, !noVideo);
    show(noVideoTxt, noVideo);
    show(coinsWrningPanel, true);
    engine().speak(noVideo ? kNoVideoPrompt : kWarningPrompt);
    return;
  }
  // The price label is the second child of the panel's first child. If it is absent the offer
  // still stands, and the price is still spoken.
  if (GameObject* u = obj(unlockLvlPanel))
    if (GameObject* card = u->child(0))
      if (GameObject* label = card->child(1)) {
        if (auto* t = label->get<Text>()) t->text = std::to_string(price) + " COINS";
      }
  // The offer is a copy, so choosing another game afterwards cannot change what this one charges
  // for or opens.
  offerLive_ = true;
  offerScene_ = levelName;
  offerLevel_ = lvlNumber;
  offerPrice_ = price;
  show(unlockLvlPanel, true);
  engine().speak("Do you want to open this game for " + std::to_string(price) + " coins?");
}

void DrivingGameController::UnlockAndOpenLevel() {
  // One charge per offer, for the game it was made for, and only while that game is locked.
  if (!offerLive_) return;
  // Cleared before the charge, so a second tap finds no offer.
  offerLive_ = false;
  auto entry = static_cast<std::size_t>(offerLevel_);
  // Only NotSaved stops here; any other result goes on to open the game. The offer is spent either
  // way, so another try starts from OpenGameScene().
  if (ProgressService(engine()).unlock(data, entry, offerPrice_, offerScene_) == ProgressService::Unlock::NotSaved) {
    show(unlockLvlPanel, false);
    return;
  }
  openGame(offerScene_);
}

// Withdraws the offer along with the panel, so a confirmation arriving afterwards charges nothing.
void DrivingGameController::HideLvlUnlockPanel() {
  offerLive_ = false;
  show(unlockLvlPanel, false);
}

// No coins are given here; they come through the listener registered in onEnable(), which calls
// AddReward().
void DrivingGameController::ShowRewardedAdd() {
  click();
  if (AdManager* ads = AdManager::Instance()) ads->ShowRewardedAd();
}

void DrivingGameController::Later() { show(coinsWrningPanel, false); }

void DrivingGameController::AddReward() { ProgressService(engine()).earn(kRewardedCoins); }

void DrivingGameController::GroundPause() {
  engine().setTimeScale(0);
  show(pausePanelGround, true);
}

void DrivingGameController::OpenMenu() {
  show(pausePanelGround, false);
  show(menuPanel, true);
}

// The menu is reached with time stopped by GroundPause(), so time is set running before the scene
// is left. The preferences and sceneNum are written first because the next opened() chooses its
// story from them.
void DrivingGameController::tripFromGround(int toGameCentre, int toGround, TownStory next) {
  show(playerController, false);
  show(menuPanel, false);
  engine().setTimeScale(1);
  engine().prefs().setInt(keys::kIsGoingToGameCentre, toGameCentre);
  engine().prefs().setInt(keys::kIsGoingToGround, toGround);
  sceneNum = static_cast<int>(next);
  leave({.scene = scenes::kDrivingGamePlay, .overlay = loadingInGround.get()});
}

// With both preferences at 0, the story alone picks the arrow and the checkpoints home.
void DrivingGameController::GoToHome() { tripFromGround(0, 0, TownStory::HomeFromGround); }
// The trip to the video centre begins with the walk at home, not at the ground.
void DrivingGameController::OpenInDoorGames() { tripFromGround(1, 0, TownStory::StartAtHome); }

void DrivingGameController::openGame(const std::string& scene) {
  leave({.scene = scene, .overlay = loadingInGround.get()});
}

void DrivingGameController::leaveFailed() {
  // The game is not there yet: the child stays on the sports ground, free to walk on. A
  // game bought on the way stays bought; its offer goes, so the next tap opens it.
  show(loadingInGround, false);
  show(unlockLvlPanel, false);
  // Undoes the hiding done by tripFromGround(); when the ground is not active the controls stay as
  // they are.
  if (groundActive) show(playerController, true);
}

// The invoke() calls above give DriveCar, ShowFadeImg, LoadScene and the two entries as strings
// that match the operation names listed here, so a renamed operation needs its strings changed
// too.
void DrivingGameController::describeScreen(Fields& f) {
  using C = DrivingGameController;
  f.field("checkPoints", &C::checkPoints)
      .field("arrows", &C::arrows)
      .field("destinCars", &C::destinCars)
      .field("characters", &C::characters)
      .field("cams", &C::cams)
      .field("controllBtn", &C::controllBtn)
      .field("controllBtnsPanel", &C::controllBtnsPanel)
      .field("otherThingsFrom3rdPerson", &C::otherThingsFrom3rdPerson)
      .field("fadeImg", &C::fadeImg)
      .field("carAtHome", &C::carAtHome)
      .field("townCar", &C::townCar)
      .field("destinationPoint", &C::destinationPoint)
      .field("destinationPoint1", &C::destinationPoint1)
      .field("homeDestin", &C::homeDestin)
      .field("skipStrtBtn", &C::skipStrtBtn)
      .field("skipEndBtn", &C::skipEndBtn)
      .field("instructionPanel", &C::instructionPanel)
      .field("pausePanel", &C::pausePanel)
      .field("menuPanel", &C::menuPanel)
      .field("loadingImg", &C::loadingImg)
      .field("inGround", &C::inGround)
      .field("thirdPerson", &C::thirdPerson)
      .field("thirdPersonCam", &C::thirdPersonCam)
      .field("bgSound", &C::bgSound)
      .field("lockObj", &C::lockObj)
      .field("energyPerGame", &C::energyPerGame)
      .field("coinsMainTxt", &C::coinsMainTxt)
      .field("coinsTxt", &C::coinsTxt)
      .field("playPanel", &C::playPanel)
      .field("description", &C::description)
      .field("unlockLvlPanel", &C::unlockLvlPanel)
      .field("coinsWrningPanel", &C::coinsWrningPanel)
      .field("pausePanelGround", &C::pausePanelGround)
      .field("playerController", &C::playerController)
      .field("loadingInGround", &C::loadingInGround)
      .field("num", &C::num)
      .field("numForChars", &C::numForChars)
      .field("destinations", &C::destinations)
      .field("destinationCar", &C::destinationCar)
      .field("currrentNum", &C::currrentNum)
      .field("isDrivingCar", &C::isDrivingCar)
      .field("levelName", &C::levelName)
      .field("lvlNumber", &C::lvlNumber)
      .field("energyNumber", &C::energyNumber)
      .field("groundActive", &C::groundActive)
      .op("DriveCar", &C::DriveCar)
      .op("SkipStartScene", &C::SkipStartScene)
      .op("SkipEndScene", &C::SkipEndScene)
      .op("GetIntoVideoCenter", &C::GetIntoVideoCenter)
      .op("GetIntoGround", &C::GetIntoGround)
      .op("ShowFadeImg", &C::ShowFadeImg)
      .op("ShowNextPoint", &C::ShowNextPoint)
      .op("ControllCheckPoints", &C::ControllCheckPoints)
      .op("ControllArrows", &C::ControllArrows)
      .op("ExitFromCar", &C::ExitFromCar)
      .op("LoadScene", &C::LoadScene)
      .op("ReachedAtHome", &C::ReachedAtHome)
      .op("Pause", &C::Pause)
      .op("Resume", &C::Resume)
      .op("Home", &C::Home)
      .op("OK", &C::OK)
      .op("ActivatePlayPanel", &C::ActivatePlayPanel)
      .op("DeActivatePlayPanel", &C::DeActivatePlayPanel)
      .op("HidePlayPanel", &C::HidePlayPanel)
      .op("OpenGameScene", &C::OpenGameScene)
      .op("UnlockAndOpenLevel", &C::UnlockAndOpenLevel)
      .op("HideLvlUnlockPanel", &C::HideLvlUnlockPanel)
      .op("ShowRewardedAdd", &C::ShowRewardedAdd)
      .op("Later", &C::Later)
      .op("AddReward", &C::AddReward)
      .op("GroundPause", &C::GroundPause)
      .op("OpenMenu", &C::OpenMenu)
      .op("GoToHome", &C::GoToHome)
      .op("OpenInDoorGames", &C::OpenInDoorGames);
}

}  // namespace kt

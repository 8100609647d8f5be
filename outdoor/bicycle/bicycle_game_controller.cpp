/*
 * Runs a timed bicycle ride along a chain of checkpoints, from the instruction panel to the win or
 * game-over panel. opened sets the screen up and OK starts the clock; update then shows the time
 * and compares its seconds with a deadline held as text. ShowNextPoint pays for a checkpoint,
 * works out the next deadline and moves the chain on. LevelComplteted and lose end the ride, and
 * the flags isLevelCmp and gameOver keep one from following the other. Home, Back and Retry leave
 * through exitWith.
 */
#include "outdoor/bicycle/bicycle_game_controller.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "outdoor/bicycle/keyboard_controls.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/core/ui.h"
#include "platform/motion/motion_math.h"
#include "platform/prefs/preference_store.h"
#include "platform/world/bicycle_controller.h"
#include "progress/progress_service.h"
#include "shell/final_sound_controller.h"
#include "shell/play_watch.h"
#include "shell/reward_line.h"
#include "shell/scene_names.h"
#include "shell/keys.h"
#include "town/driving_game_controller.h"

namespace kt {

namespace {
void show(const Handle<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->setActive(on);
}

// A text read as an integer, as the counter and the budgets are kept: 0 when it is none.
int asInt(const std::string& t) {
  // from_chars reads the leading digits and leaves v alone when it fails, so "12" gives 12, while
  // an empty or overflowing text gives 0.
  int v = 0;
  std::from_chars(t.data(), t.data() + t.size(), v);
  return v;
}

constexpr float kWinPointAhead = 5;  // metres

FinalSoundController* sounds() { return FinalSoundController::instance(); }

// The handle is taken by value because the routine goes on after its caller has returned.
Routine showAfter(Handle<GameObject> panel, double seconds) {
  co_await WaitSeconds(seconds);
  show(panel, true);
}
}  // namespace

void BicycleGameController::setText(const Handle<GameObject>& o, const std::string& text) {
  if (GameObject* g = o.get()) {
    if (auto* t = g->get<Text>()) t->text = text;
  }
}

// update calls this every frame, so children already in the wanted state are left alone.
void BicycleGameController::showButtons(bool on) {
  if (GameObject* g = ridingBtns.get())
    for (GameObject* c : g->children())
      if (c->activeSelf() != on) c->setActive(on);
}

void BicycleGameController::opened() {
  show(instructionPanel, true);
  gameOver = false;
  // While this is false, update only refreshes the coins; the clock waits for OK.
  isGameStarted = false;
  for (auto* p : {&winpoint, &menuPanel, &pausePanel, &gameOverPanel, &levelCmpPanel}) show(*p, false);
  setText(coinsTxt, std::to_string(ProgressService(engine()).balance()));
  engine().setGlobalVolume(1);
  // Zero also tells update to use targetTimeSeconds as the deadline.
  currrentNum = 0;
  ControllCheckPoints(0);
  setText(instructionTxt, "Reach in " + targetTimeSeconds + " seconds");
  check1 = 0;
  show(loadingImg, false);
  show(pausePanel, false);
  engine().speak("Ride your bike through the rings to the finish! Reach in " + targetTimeSeconds + " seconds.");
}

void BicycleGameController::OK() {
  click();
  // Elapsed time is measured from here, so reading the instruction panel costs the child nothing.
  startTime = static_cast<float>(engine().time().time);
  isGameStarted = true;
  show(instructionPanel, false);
  engine().speak("Go!");
}

// Shows checkpoint num and hides the others. With five in the chain, 0 to 4 work that way; 5 turns
// on number 3 and leaves the rest as they were.
void BicycleGameController::ControllCheckPoints(int num) {
  GameObject* d = destinations.get();
  if (!d) return;
  const int count = static_cast<int>(d->children().size());
  if (num > count - 1) {
    // Past the last one the chain shows the one two back, where there is one.
    if (GameObject* c = d->child(static_cast<std::size_t>(num - 2)); c && num - 2 >= 0) c->setActive(true);
    return;
  }
  for (int i = 0; i < count; ++i) d->child(static_cast<std::size_t>(i))->setActive(i == num);
}

void BicycleGameController::update() {
  setText(coinsTxt, std::to_string(ProgressService(engine()).balance()));
  if (!isGameStarted || isLevelCmp || gameOver) return;
  showButtons(true);
  const double elapsed = engine().time().time - startTime;
  // At 125.5 seconds minutes is "2", seconds is "5.50" and s is "5", shown as "2 : 5".
  minutes = std::to_string(static_cast<long long>(elapsed) / 60);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", std::fmod(elapsed, 60.0));
  seconds = buf;
  // s has no leading zero, so it can equal a deadline written by std::to_string.
  if (std::size_t dot = seconds.find('.'); dot != std::string::npos && dot != 0) s = seconds.substr(0, dot);
  setText(TimerText, minutes + " : " + s);
  // Copied first, because the branch below overwrites newstr. Once a checkpoint is passed, the
  // copy holds what ShowNextPoint stored.
  std::string deadline = newstr;
  if (currrentNum == 0) {
    deadline = targetTimeSeconds;
    newstr = s;
    targetTime = targetTimeSeconds;
  }
  // The texts must be equal, so a deadline acts while the clock's seconds show exactly that
  // number. An empty one means that no deadline is running.
  if (!deadline.empty() && s == deadline) lose();
}

void BicycleGameController::lose() {
  engine().setTimeScale(0);
  // Stops update at its guard, so the same second can't match again and lose the ride twice.
  gameOver = true;
  PlayWatch::note("race", scenes::kBicycleRiding, 0);
  show(playerCycle, false);
  if (auto* fs = sounds()) fs->GameFailSound();
  show(gameOverPanel, true);
}

void BicycleGameController::ShowNextPoint() {
  ProgressService progress(engine());
  Log& log = engine().log();
  log.info("mystrtTim = " + std::to_string(mystrtTime));
  // Both sc and mystrtTime are seconds within a minute, so d is negative when the minute turns
  // between two checkpoints and the new number is the smaller.
  const int sc = asInt(s);
  log.info("sc = " + std::to_string(sc));
  const int d = sc - mystrtTime;
  log.info("mystrtTime-sc = " + std::to_string(d));
  // The difference is added to the full budget. With "30", mystrtTime 0 and a checkpoint at 12, d
  // is 12, targetTime "42" and newstr 12 + 42 = "54". Going from 50 to 5 gives d = -45 and
  // targetTime "-15", which leaves newstr empty.
  targetTime = std::to_string(asInt(targetTimeSeconds) + d);
  log.info("new targetTime = " + targetTime);
  // A budget of nothing or less would end the ride this very second: no deadline until the next one.
  newstr = asInt(targetTime) > 0 ? std::to_string(asInt(s) + asInt(targetTime)) : std::string();
  setText(instructionTxt, "Reach in " + targetTime + " seconds");
  if (auto* fs = sounds()) fs->CheckPointSound();
  // The checkpoint's value and one more.
  if (const CoinRule* rule = coinRule(scenes::kBicycleRiding, CoinMoment::Checkpoint))
    progress.earn(*rule, energyGainedBy1Point);
  // From the first checkpoint on, update reads newstr as the deadline, which is why it is filled
  // in above.
  currrentNum += 1;
  ControllCheckPoints(currrentNum);
  // Replaced only now, since d above needed the previous value.
  mystrtTime = asInt(s);
  if (asInt(targetTime) > 0) engine().speak("Reach in " + targetTime + " seconds");
  else engine().speak("Well done!");
}

void BicycleGameController::LevelComplteted() {
  // The finish acts once, and not once the time is up.
  if (isLevelCmp || gameOver) return;
  PlayWatch::note("race", scenes::kBicycleRiding, 1);
  // Without a finish rule finishReward keeps its earlier value, and the reward text is written
  // from it either way.
  if (const CoinRule* rule = coinRule(scenes::kBicycleRiding, CoinMoment::Finish))
    finishReward = ProgressService(engine()).earn(*rule, energyByLevelCmplete);
  setText(rewardTxt, rewardLine(finishReward));
  showButtons(false);
  show(instructionTxt, false);
  for (auto& b : buttons) show(b, false);
  // Half speed lasts until ActivateWinPoint sets the scale back to 1.
  engine().setTimeScale(0.5f);
  // Stops the clock in update, so the time can't run out during the slow motion.
  isLevelCmp = true;
  invoke("ActivateWinPoint", 1);
}

void BicycleGameController::ActivateWinPoint() {
  engine().setTimeScale(1);
  if (auto* fs = sounds()) fs->GameCmpSound();
  // The winner spot a few metres ahead of where the bicycle stopped, facing the camera behind it.
  if (GameObject* bike = playerCycle.get(); bike && winpoint) {
    // Flattened to the ground and scaled to length 1, so the spot is 5 metres off whatever the
    // bicycle's pitch. A bicycle pointing straight up or down gives no ground direction, and
    // winpoint then stays where it was.
    Vec3 ahead = bike->transform().forward();
    ahead.y = 0;
    if (ahead.length() > 1e-3f) {
      ahead = ahead * (1 / ahead.length());
      winpoint->transform().setPosition(bike->transform().position() + ahead * kWinPointAhead);
      winpoint->transform().setRotation(Quat::axisAngle({0, 1, 0}, motion::yawOf(ahead) + 180));
    }
  }
  show(playerCycle, false);
  show(winpoint, true);
  engine().speak("Hooray! You reached the finish!");
  // The wait leaves the winner spot in view for 2 seconds before the panel comes up.
  startRoutine(showAfter(levelCmpPanel, 2));
}

// Gives a pose at the last checkpoint passed, facing the next one. With five in the chain and two
// passed, that is the position of child 1, turned towards child 2; with none passed it is the
// start position, turned towards child 0. An empty chain returns false and leaves both outputs
// untouched.
bool BicycleGameController::restartPose(Vec3& position, float& yawDeg) const {
  GameObject* d = destinations.get();
  if (!d || d->children().empty()) return false;
  const auto count = d->children().size();
  const auto passed = static_cast<std::size_t>(std::max(currrentNum, 0));
  position = passed == 0 ? startPose.position : d->child(std::min(passed - 1, count - 1))->transform().position();
  Vec3 next = d->child(std::min(passed, count - 1))->transform().position();
  Vec3 way = next - position;
  way.y = 0;
  // Once the last checkpoint is passed both points are the same, so there is no direction to take
  // and the start heading is used.
  yawDeg = way.length() > 0.1f ? motion::yawOf(way) : startPose.yawDeg;
  // The checkpoint's own height is dropped, so the pose is at ground level 0.
  position.y = 0;
  return true;
}

// Turns the bicycle by 90 degrees through its controller; the clock, the deadline and the
// checkpoints go on unchanged.
void BicycleGameController::Reset() {
  click();
  if (GameObject* bike = playerCycle.get())
    if (auto* c = bike->get<BicycleController>()) c->turnBy(90);
}

// Code 0 is Home, 1 is Back and 2 is Retry. Retry opens this ride again, and the other two go to
// the driving scene. A press while the screen is already leaving does nothing.
void BicycleGameController::exitWith(int code) {
  if (leaving()) return;
  show(bgsound, false);
  Engine& e = engine();
  ScreenExit exit{.scene = code == 2 ? scenes::kBicycleRiding : scenes::kDrivingGameplay,
                  .interstitial = Interstitial::Always,
                  .exitCode = code,
                  .check = &check1};
  // code is copied in, so the function can still run after this call has returned. Home sets
  // sceneNum to 3 and clears the ground flags, Back sets it to 1 and raises them, and Retry writes
  // no route.
  exit.writeRoute = [&e, code] {
    if (code == 2) return;
    DrivingGameController::sceneNum = code == 0 ? 3 : 1;
    DrivingGameController::isAlreadyInGround = code == 1;
    e.prefs().setInt(keys::kIsGoingToGround, code == 1 ? 1 : 0);
    e.prefs().setInt(keys::kIsGoingToGameCentre, 0);
  };
  leave(std::move(exit));
}

void BicycleGameController::Home() { exitWith(0); }
void BicycleGameController::Back() { exitWith(1); }
void BicycleGameController::Retry() { exitWith(2); }

// Each down and up pair sets a flag on press and clears it on release, so the control acts for as
// long as the button is held. With no controls the calls do nothing.
void BicycleGameController::brakedown() { if (auto* c = controls.get()) c->brake = true; }
void BicycleGameController::brakeup() { if (auto* c = controls.get()) c->brake = false; }
void BicycleGameController::velocitydown() { if (auto* c = controls.get()) c->velocity = true; }
void BicycleGameController::velocityup() { if (auto* c = controls.get()) c->velocity = false; }
void BicycleGameController::Reversedown() { if (auto* c = controls.get()) c->reverse = true; }
void BicycleGameController::Reverseup() { if (auto* c = controls.get()) c->reverse = false; }

// Horizontal stays at 1 from here until OnpointerExitRaceBtn puts it back to 0.
void BicycleGameController::OnpointerEnterRaceBtn() {
  if (auto* c = controls.get())
    if (auto* h = c->outsideControls.get()) h->Horizontal = 1;
}
void BicycleGameController::OnpointerExitRaceBtn() {
  if (auto* c = controls.get())
    if (auto* h = c->outsideControls.get()) h->Horizontal = 0;
}

void BicycleGameController::describeScreen(Fields& f) {
  using B = BicycleGameController;
  // The op name "ActivateWinPoint" is also the string LevelComplteted gives to invoke, so the two
  // must change together.
  f.field("buttons", &B::buttons)
      .field("pausePanel", &B::pausePanel)
      .field("menuPanel", &B::menuPanel)
      .field("loadingImg", &B::loadingImg)
      .field("playerCycle", &B::playerCycle)
      .field("instructionPanel", &B::instructionPanel)
      .field("destinations", &B::destinations)
      .field("winpoint", &B::winpoint)
      .field("bgsound", &B::bgsound)
      .field("gameOverPanel", &B::gameOverPanel)
      .field("levelCmpPanel", &B::levelCmpPanel)
      .field("ridingBtns", &B::ridingBtns)
      .field("TimerText", &B::TimerText)
      .field("instructionTxt", &B::instructionTxt)
      .field("coinsTxt", &B::coinsTxt)
      .field("rewardTxt", &B::rewardTxt)
      .field("energyGainedBy1Point", &B::energyGainedBy1Point)
      .field("energyByLevelCmplete", &B::energyByLevelCmplete)
      .field("targetTimeSeconds", &B::targetTimeSeconds)
      .field("targetTimeMins", &B::targetTimeMins)
      .field("targetTime", &B::targetTime)
      .field("check1", &B::check1)
      .field("isLevelCmp", &B::isLevelCmp)
      .field("gameOver", &B::gameOver)
      .field("isGameStarted", &B::isGameStarted)
      .field("currrentNum", &B::currrentNum)
      .field("check", &B::check)
      .field("mystrtTime", &B::mystrtTime)
      .field("minutes", &B::minutes)
      .field("seconds", &B::seconds)
      .field("startTime", &B::startTime)
      .field("s", &B::s)
      .field("newstr", &B::newstr)
      .field("finishReward", &B::finishReward)
      .op("OK", &B::OK)
      .op("ShowNextPoint", &B::ShowNextPoint)
      .op("LevelComplteted", &B::LevelComplteted)
      .op("ActivateWinPoint", &B::ActivateWinPoint)
      .op("Reset", &B::Reset)
      .op("Home", &B::Home)
      .op("Back", &B::Back)
      .op("Retry", &B::Retry)
      .op("brakedown", &B::brakedown)
      .op("brakeup", &B::brakeup)
      .op("velocitydown", &B::velocitydown)
      .op("velocityup", &B::velocityup)
      .op("Reversedown", &B::Reversedown)
      .op("Reverseup", &B::Reverseup)
      .op("OnpointerEnterRaceBtn", &B::OnpointerEnterRaceBtn)
      .op("OnpointerExitRaceBtn", &B::OnpointerExitRaceBtn)
      .op("ControllCheckPoints", &B::ControllCheckPoints);
}

void BicycleGameController::registerStatics(Engine& e) { e.statics().add(kClassName, "instance", instance_); }

}  // namespace kt

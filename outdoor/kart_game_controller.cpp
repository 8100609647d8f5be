/*
 * Runs the kart race from the held grid to the podium, and sets how hard the computer karts chase.
 * Delayed calls named by string carry the screen forward: opened() queues StartCountDown and
 * StartRace, and GetWinner() queues ShowWinner, which starts the announce() routine. Trigger hits
 * on the child's kart come in through the static instance, as ShowNextPoint() for a gate and as
 * GetWinner(2) or ShowWrongWayPanel() at the finish. isLevelCmp is the shared end flag: once it is
 * set, update() stops the race clock and the arrow, and late starts and warnings are ignored.
 */
#include "kart_game_controller.h"

#include <cmath>
#include <cstdio>

#include "outdoor/race_exit.h"
#include "outdoor/race_podium.h"
#include "outdoor/race_standings.h"
#include "kit/on_course.h"
#include "kit/rescue.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/core/ui.h"
#include "platform/motion/motion_math.h"
#include "platform/world/ai_car_controller.h"
#include "platform/world/car_controller.h"
#include "progress/progress_service.h"
#include "shell/final_sound_controller.h"
#include "shell/play_watch.h"
#include "shell/reward_line.h"
#include "shell/scene_names.h"

namespace kt {

namespace {
constexpr float kCountDownAt = 1;
// Serves both as the delay of StartRace and as the countdown of RaceCore, so the two agree on when
// the race opens.
constexpr float kStartAt = 5;
constexpr float kShowWinnerAfter = 2;
constexpr float kResultAfter = 1.5f;
constexpr float kFinishTimeScale = 0.5f;
constexpr float kWinnerKartSpeed = 20;

// An unset handle is skipped, so a scene may leave out any of these objects.
void show(const Handle<GameObject>& h, bool on) {
  if (GameObject* o = h.get()) o->setActive(on);
}
// Text is tried first and Text3D only when there is none, so an object with both changes only its
// Text.
void setText(const Handle<GameObject>& h, const std::string& t) {
  if (GameObject* o = h.get()) {
    if (auto* tx = o->get<Text>()) tx->text = t;
    else if (auto* t3 = o->get<Text3D>()) t3->text = t;
  }
}
// Gives null for a null parent or an index past the end, so lookups can be nested without a test
// at each step.
GameObject* child(GameObject* o, std::size_t i) {
  return o && o->children().size() > i ? o->children()[i] : nullptr;
}
// The position label of a kart: its child 0.
GameObject* label(GameObject* kart) { return child(kart, 0); }
std::string labelText(GameObject* kart) {
  GameObject* l = label(kart);
  auto* t = l ? l->get<Text3D>() : nullptr;
  return t ? t->text : std::string();
}
// std::stoi reads the leading number, so "2" and "2nd" both give 2. Empty text, as labelText()
// returns for a missing label, makes it throw and ends as 0, which matches no place.
int parseLabel(GameObject* kart) {
  try {
    return std::stoi(labelText(kart));
  } catch (...) {
    return 0;  // only when a label was never written; the standings pass before it rules this out
  }
}
// Passes null through, so the result of child() or a handle can go straight in.
template <class T>
T* on(GameObject* o) {
  return o ? o->get<T>() : nullptr;
}
// The pointers are copied out first, because removing an object while walking its parent's own
// child list could upset the walk. A parent with one child or none loses just what it has.
void removeFirstTwo(Scene& s, GameObject* parent) {
  if (!parent) return;
  std::vector<GameObject*> first(parent->children().begin(),
                                 parent->children().begin() + std::min<std::ptrdiff_t>(2, static_cast<std::ptrdiff_t>(parent->children().size())));
  for (GameObject* o : first) s.remove(*o);
}
}  // namespace

void KartGameController::registerStatics(Engine& e) {
  e.statics().add(kClassName, "instance", instance_);
}

// Puts the race in its waiting state: controls and labels hidden, computer drivers off, the
// child's kart held. StartRace() undoes each of these, so something newly held back here needs its
// release there.
void KartGameController::opened() {
  show(fadeImg, false);
  // Remembers where the podium figures stand, for ShowWinner(). An unresolved handle adds no
  // entry, so positions and players share their indexes only while every handle resolves.
  positions.clear();
  for (auto& p : players)
    if (GameObject* o = p.get()) positions.push_back(o->transform().position());
  setText(coinsTxt, std::to_string(ProgressService(engine()).balance()));
  if (auto* car = on<CarController>(playerKart.get())) {
    car->controlMode = CarControlMode::Touch;
    // Saved before the kart is held; StartRace() writes it back after release().
    topSpeed_ = car->speed;
    car->arrive();  // held on the grid until the start
  }
  show(wrongWayPanel, false);
  show(menuPanel, false);
  showControls(false);
  raceStarted = false;
  if (GameObject* group = competetives.get())
    for (GameObject* kart : group->children()) {
      // Without this the computer karts could drive off during the countdown.
      if (auto* ai = kart->get<AiCarController>()) ai->setEnabled(false);
      if (GameObject* l = label(kart)) l->setActive(false);
    }
  show(failPanel, false);
  if (GameObject* l = label(playerKart.get())) l->setActive(false);
  currrentNum = 0;
  show(pausePanel, false);
  show(gameOverPanel, false);
  show(levelCmpPanel, false);
  show(countDownImg, false);
  // Every checkpoint waits hidden until the start shows the first.
  if (GameObject* d = destinations.get())
    for (GameObject* cp : d->children()) cp->setActive(false);
  // A fresh core starts undecided. update() feeds it the frame time, and finish() is asked in
  // GetWinner() and when time runs out.
  result_ = kit::RaceCore({.countdown = kStartAt});
  invoke("StartCountDown", kCountDownAt);
  invoke("StartRace", kStartAt);
  engine().speak("Kart race! Get ready!");
}

void KartGameController::showControls(bool on) {
  for (auto& b : controllBtns) show(b, on);
}

void KartGameController::StartCountDown() { show(countDownImg, true); }

void KartGameController::StartRace() {
  // A second call must not move startTime, which would restart the clock in mid-race, and a race
  // that has already ended must not start.
  if (raceStarted || isLevelCmp) return;
  if (GameObject* l = label(playerKart.get())) l->setActive(true);
  raceStarted = true;
  showControls(true);
  if (auto* car = on<CarController>(playerKart.get())) {
    car->release();
    car->speed = topSpeed_;
  }
  if (GameObject* group = competetives.get())
    for (GameObject* kart : group->children()) {
      if (auto* ai = kart->get<AiCarController>()) ai->setEnabled(true);
      if (GameObject* l = label(kart)) l->setActive(true);
    }
  // The karts are watched only while they race; GetWinner() turns the same three off.
  for (GameObject* kart : {playerKart.get(), child(competitivePlayers.get(), 0), child(competitivePlayers.get(), 1)})
    if (auto* r = on<kit::Rescue>(kart)) r->watching = true;
  // The race clock and the time limit count from this moment, not from the opening of the scene.
  startTime = static_cast<float>(engine().time().time);
  ControllCheckPoints(currrentNum);
  show(countDownImg, false);
  engine().speak("Follow the arrow through the gates!");
}

// Shows gate num and hides the others. Past the end it hides nothing: with 30 gates last is 29, so
// num 29 leaves only gate 29 showing, while num 30 sets gate 28 active and leaves the rest as they
// were. With no gates last is -1 and nothing happens.
void KartGameController::ControllCheckPoints(int num) {
  GameObject* d = destinations.get();
  if (!d) return;
  const auto& list = d->children();
  const int last = static_cast<int>(list.size()) - 1;
  if (num > last) {
    if (GameObject* cp = child(d, static_cast<std::size_t>(std::max(0, num - 2)))) cp->setActive(true);
    return;
  }
  for (int i = 0; i <= last; ++i) list[static_cast<std::size_t>(i)]->setActive(i == num);
}

void KartGameController::ShowNextPoint() {
  if (const CoinRule* rule = coinRule(scenes::kKartDrive, CoinMoment::Checkpoint))
    ProgressService(engine()).earn(*rule, energyBy1CheckPass);
  if (FinalSoundController* fsc = FinalSoundController::instance()) fsc->CheckPointSound();
  // Raised before ControllCheckPoints(), so the gate just passed is hidden and the next one
  // appears.
  ++currrentNum;
  GameObject* d = destinations.get();
  // Without destinations last is -1, so the first call already counts as past the end and removes
  // the arrow.
  const int last = d ? static_cast<int>(d->children().size()) - 1 : -1;
  if (currrentNum > last) {
    if (GameObject* cp = child(d, static_cast<std::size_t>(std::max(0, currrentNum - 2)))) cp->setActive(true);
    if (GameObject* a = arrow.get()) scene().remove(*a);
    // With the handle cleared, update() finds no arrow to turn.
    arrow = {};
  }
  ControllCheckPoints(currrentNum);
}

void KartGameController::ShowWrongWayPanel() {
  if (isLevelCmp) return;  // the race already ended: its result stays on top
  showControls(false);
  show(wrongWayPanel, true);
}

// winNum tells who crossed the line: 0 or 1 for that computer kart, 2 for the child. It is not a
// place; the places are read from the labels further down.
void KartGameController::GetWinner(int winNum) {
  // Decided once: a later end (the other computer kart, or the child crossing afterwards)
  // changes nothing, so a child who lost is never moved to the winner's panel and paid.
  std::vector<float> progress;
  // The order, computer kart 0, computer kart 1, child, gives each distance the same index that
  // winNum uses. A kart without a Car counts as 0.
  for (GameObject* kart : {child(competitivePlayers.get(), 0), child(competitivePlayers.get(), 1), playerKart.get()})
    progress.push_back(on<Car>(kart) ? on<Car>(kart)->GetDistance() : 0.f);
  // isTimeUp is tested first, so a kart rolling over the line after the time limit never reaches
  // finish(). A refused call leaves the whole state as it was.
  if (isTimeUp || !result_.finish(winNum, progress)) return;
  winnerNumber = winNum;
  if (player2Text == 1) {
    show(competetives, false);
    if (auto* car = on<CarController>(playerKart.get())) car->speed = kWinnerKartSpeed;
  } else {
    show(playerKart, false);
  }
  showControls(false);
  isLevelCmp = true;
  // The finish runs at half speed until ShowWinner() sets the scale back to 1.
  engine().setTimeScale(kFinishTimeScale);
  show(fadeImg, true);
  // One pass by the same rule now, so a photo finish reads the positions of this moment.
  if (RaceManager* m = RaceManager::instance()) m->Standings();
  // The places come from the label text, so these reads must follow the Standings() pass. An
  // unreadable label gives 0, which counts as not first.
  player0Text = parseLabel(child(competitivePlayers.get(), 0));
  player1Text = parseLabel(child(competitivePlayers.get(), 1));
  player2Text = parseLabel(playerKart.get());
  PlayWatch::note("race", scenes::kKartDrive, player2Text == 1 ? 1 : 0);
  // Hides the computer karts that did not cross first: winNum 1 hides kart 0, winNum 0 hides kart
  // 1, and 2 hides the group with both.
  if (winNum == 1) {
    if (GameObject* k = child(competitivePlayers.get(), 0)) k->setActive(false);
  } else if (winNum == 0) {
    if (GameObject* k = child(competitivePlayers.get(), 1)) k->setActive(false);
  } else {
    show(competitivePlayers, false);
  }
  show(playerKart, true);
  for (GameObject* kart : {playerKart.get(), child(competitivePlayers.get(), 0), child(competitivePlayers.get(), 1)})
    if (auto* r = on<kit::Rescue>(kart)) r->watching = false;
  invoke("ShowWinner", kShowWinnerAfter);
}

void KartGameController::positionLine() {
  setText(positionTxt, "POSITION " + labelText(playerKart.get()));
}

// Waits so that the podium is seen before a panel covers it. ShowWinner() has already set the time
// scale to 1 and the places are stored, so the outcome can't change during the wait.
Routine KartGameController::announce() {
  co_await WaitSeconds(kResultAfter);
  if (player2Text == 1) {
    show(competetives, false);
    // Stays 0 when no coin rule exists for the finish. The reward line shows what earn() returned,
    // not the amount asked for.
    int paid = 0;
    if (const CoinRule* rule = coinRule(scenes::kKartDrive, CoinMoment::Finish))
      paid = ProgressService(engine()).earn(*rule, energyByLevelCmplete, {.place = 1});
    setText(rewardTxt, rewardLine(paid));
    setText(positionTxt, "");
    show(levelCmpPanel, true);
  } else {
    positionLine();
    if (FinalSoundController* fsc = FinalSoundController::instance()) fsc->GameFailSound();
    show(failPanel, true);
  }
}

// Normal time comes back first, since the slow finish would otherwise run on through the podium.
// The completion sound plays for any place; announce() adds the fail sound when the child was not
// first.
void KartGameController::ShowWinner() {
  engine().setTimeScale(1);
  if (FinalSoundController* fsc = FinalSoundController::instance()) fsc->GameCmpSound();
  show(fadeImg, false);
  for (auto& b : buttons) show(b, false);
  show(winnerPoint, true);
  show(playerKart, false);
  if (auto* fx = on<ParticleEffect>(child(winnerPoint.get(), 0))) fx->play();
  // The places must stand in the order of players: computer kart 0, computer kart 1, child.
  outdoor::placeOnPodium(players, positions, std::vector<int>{player0Text, player1Text, player2Text});
  startRoutine(announce());
}

// Ends the race as a loss, unless it has ended already. Setting isLevelCmp also stops the clock
// and the arrow in update().
void KartGameController::ShowFailPanel() {
  if (isLevelCmp) return;
  isLevelCmp = true;
  PlayWatch::note("race", scenes::kKartDrive, 0);
  showControls(false);
  positionLine();
  show(failPanel, true);
}

void KartGameController::update() {
  // Runs before the isLevelCmp test, so coins paid by announce() after the race still reach the
  // counter.
  setText(coinsTxt, std::to_string(ProgressService(engine()).balance()));
  result_.update(engine().time().deltaTime);
  if (isLevelCmp) return;
  GameObject* d = destinations.get();
  if (GameObject* a = arrow.get(); a && d && currrentNum < static_cast<int>(d->children().size()))
    if (GameObject* aim = child(d->children()[static_cast<std::size_t>(currrentNum)], 1)) {
      // The target is child 1 of the current gate. Its height is dropped, so the arrow turns about
      // the vertical axis only and stays level when the gate is higher or lower.
      Vec3 to = aim->transform().position() - a->transform().position();
      a->transform().setRotation(Quat::axisAngle({0, 1, 0}, motion::yawOf({to.x, 0, to.z})));
    }
  double elapsed = engine().time().time - startTime;
  // At 83.4 seconds minutes is "1", seconds is "23.40" and the part before the dot, "23", is
  // shown. Seconds get no leading zero: 65.2 reads "1 : 5".
  int whole = static_cast<int>(elapsed);
  minutes = std::to_string(whole / 60);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", std::fmod(elapsed, 60.0));
  seconds = buf;
  std::size_t dot = seconds.find('.');
  std::string wholeSeconds = dot == std::string::npos || dot == 0 ? std::string() : seconds.substr(0, dot);
  // Until StartRace() sets startTime, the figures above count from time zero, so they are neither
  // shown nor tested against the limit.
  if (!raceStarted) return;
  setText(TimerText, minutes + " : " + wholeSeconds);
  setText(timeTxt, "TIME " + minutes + " : " + wholeSeconds);
  // With the target "3", 180.4 seconds gives "3" and "0.40", which matches, while 183 gives
  // "3.00", which does not. The texts are compared as they stand, so the target must be written as
  // std::to_string writes it: "3", not "03".
  if (minutes == targetTimeMins && !seconds.empty() && seconds[0] == '0') {
    // Time up ends the race for good: the game stops once, and leaving restores the time.
    isTimeUp = true;
    isLevelCmp = true;
    // Closes result_ with nobody as winner: -1 for the kart, and a zero distance for each of the
    // three.
    std::vector<float> none(3, 0.f);
    result_.finish(-1, none);
    PlayWatch::note("race", scenes::kKartDrive, 0);
    showControls(false);
    engine().setTimeScale(0);
    show(gameOverPanel, true);
  }
}

void KartGameController::Pause() {
  click();
  engine().setTimeScale(0);
  show(pausePanel, true);
}

void KartGameController::Resume() {
  // After the time ran out the game stays stopped under its panel.
  engine().setTimeScale(isTimeUp ? 0 : 1);
  click();
  show(pausePanel, false);
  show(menuPanel, false);
}

void KartGameController::Menu() {
  engine().setTimeScale(1);
  click();
  show(pausePanel, false);
  show(menuPanel, true);
}

// A second press while the screen is already leaving does nothing. check goes by address, so
// raceExit() can write to it.
void KartGameController::leaveBy(int code) {
  if (leaving()) return;
  leave(outdoor::raceExit(engine(), code, scenes::kKartDrive, &check));
}

void KartGameController::Back() { leaveBy(outdoor::kExitGround); }
void KartGameController::Retry() { leaveBy(outdoor::kExitReplay); }
void KartGameController::Home() { leaveBy(outdoor::kExitHome); }

// StartCountDown, StartRace and ShowWinner are also passed to invoke() as strings, so their
// spelling must stay the same in both places.
void KartGameController::describeScreen(Fields& f) {
  using T = KartGameController;
  f.field("players", &T::players)
      .field("positions", &T::positions)
      .field("buttons", &T::buttons)
      .field("controllBtns", &T::controllBtns)
      .field("playerKart", &T::playerKart)
      .field("destinations", &T::destinations)
      .field("arrow", &T::arrow)
      .field("competetives", &T::competetives)
      .field("competitivePlayers", &T::competitivePlayers)
      .field("winnerPoint", &T::winnerPoint)
      .field("fadeImg", &T::fadeImg)
      .field("countDownImg", &T::countDownImg)
      .field("gameOverPanel", &T::gameOverPanel)
      .field("levelCmpPanel", &T::levelCmpPanel)
      .field("failPanel", &T::failPanel)
      .field("wrongWayPanel", &T::wrongWayPanel)
      .field("pausePanel", &T::pausePanel)
      .field("menuPanel", &T::menuPanel)
      .field("loadingImg", &T::loadingImg)
      .field("TimerText", &T::TimerText)
      .field("timeTxt", &T::timeTxt)
      .field("positionTxt", &T::positionTxt)
      .field("coinsTxt", &T::coinsTxt)
      .field("rewardTxt", &T::rewardTxt)
      .field("targetTimeMins", &T::targetTimeMins)
      .field("energyBy1CheckPass", &T::energyBy1CheckPass)
      .field("energyByLevelCmplete", &T::energyByLevelCmplete)
      .field("rivalPace", &T::rivalPace)
      .field("startTime", &T::startTime)
      .field("minutes", &T::minutes)
      .field("seconds", &T::seconds)
      .field("raceStarted", &T::raceStarted)
      .field("isLevelCmp", &T::isLevelCmp)
      .field("currrentNum", &T::currrentNum)
      .field("check", &T::check)
      .field("player0Text", &T::player0Text)
      .field("player1Text", &T::player1Text)
      .field("player2Text", &T::player2Text)
      .field("winnerNumber", &T::winnerNumber)
      .field("isfail", &T::isfail)
      .field("isTimeUp", &T::isTimeUp)
      .op("StartCountDown", &T::StartCountDown)
      .op("StartRace", &T::StartRace)
      .op("ShowNextPoint", &T::ShowNextPoint)
      .op("ShowWrongWayPanel", &T::ShowWrongWayPanel)
      .op("GetWinner", &T::GetWinner)
      .op("ShowWinner", &T::ShowWinner)
      .op("ShowFailPanel", &T::ShowFailPanel)
      .op("ControllCheckPoints", &T::ControllCheckPoints)
      .op("Pause", &T::Pause)
      .op("Resume", &T::Resume)
      .op("Menu", &T::Menu)
      .op("Back", &T::Back)
      .op("Retry", &T::Retry)
      .op("Home", &T::Home);
}

// Counts the gates the child passes and lets the finish count only after all of them. The first
// gate makes count 1 and lastCheckpoint 0, the index of the gate just passed.
void OwnKartController::onTriggerEnter(GameObject& zone) {
  KartGameController* k = KartGameController::instance();
  if (zone.tag == "kartTargetEnd") {
    ++count;
    if (auto* on = gameObject().get<kit::OnCourse>()) on->lastCheckpoint = count - 1;
    removeFirstTwo(scene(), zone.parent());
    if (ParticleEffect* fx = star_particles.get()) fx->play();
    if (k) k->ShowNextPoint();
  } else if (zone.tag == "finishPoint") {
    // At 29 gates the finish only brings up the warning; at 30 it ends the race. The early return
    // leaves the finish zone's objects in place for the next try.
    if (count < KartGameController::kCheckpointsToFinish) {
      if (k) k->ShowWrongWayPanel();
      return;
    }
    if (ParticleEffect* fx = star_particles.get()) fx->play();
    removeFirstTwo(scene(), zone.parent());
    if (k) k->GetWinner(2);
  }
}

void OwnKartController::describe(Fields& f) {
  f.field("star_particles", &OwnKartController::star_particles).field("count", &OwnKartController::count);
}

// Moves the speed in a straight line between three values by the gap. With the default values, 20
// m behind gives t = -0.5 and 8 + 2 * 0.5 = 9; 20 m ahead gives t = 0.5 and 8 - 0.5 = 7.5. Past 40
// m the clamp holds it at 10 or 7.
void KartPace::update() {
  GameObject* me = &gameObject();
  auto* car = me->get<CarController>();
  auto* mine = me->get<kit::OnCourse>();
  // child is this class's own handle here, not the helper function of the same name.
  auto* theirs = on<kit::OnCourse>(child.get());
  if (!car || !mine || !theirs) return;
  float ahead = mine->distance - theirs->distance;
  // easeOver must be above 0: it is the divisor, and its sign decides which side counts as ahead.
  float t = std::clamp(ahead / easeOver, -1.f, 1.f);
  pace = t < 0 ? evenSpeed - (fullSpeed - evenSpeed) * t : evenSpeed + (slowest - evenSpeed) * t;
  // Scales the finished pace, so a rivalPace of 0.9 turns 9 into 8.1 and also lowers the top and
  // bottom limits.
  if (KartGameController* k = KartGameController::instance()) pace *= k->rivalPace;
  car->speed = pace;  // the route follower's cruise is above it: the kart's top speed rules
}

void KartPace::describe(Fields& f) {
  f.field("child", &KartPace::child)
      .field("fullSpeed", &KartPace::fullSpeed)
      .field("evenSpeed", &KartPace::evenSpeed)
      .field("slowest", &KartPace::slowest)
      .field("easeOver", &KartPace::easeOver)
      .field("pace", &KartPace::pace);
}

}  // namespace kt

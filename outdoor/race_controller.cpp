/*
 * Runs the foot race screen from the instruction panel to the podium and the reward card. OK()
 * queues StartCountDown and StartRace; the first GetWinner() call fixes the result and queues
 * ShowWinner(), which pays and shows the card. The places are read from the runners' labels once,
 * in GetWinner(), and ShowWinner() works from those stored numbers. isRaceStarted and isRaceEnd
 * are static and outlive a scene, so opened() has to set them again for each race.
 */
#include "outdoor/race_controller.h"

#include <charconv>

#include "kit/on_course.h"
#include "kit/rescue.h"
#include "outdoor/race_exit.h"
#include "outdoor/race_panels.h"
#include "outdoor/race_podium.h"
#include "outdoor/race_standings.h"
#include "outdoor/competitive_racer.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/renderables.h"
#include "platform/core/ui.h"
#include "progress/progress_service.h"
#include "shell/final_sound_controller.h"
#include "shell/play_watch.h"
#include "shell/reward_line.h"
#include "shell/scene_names.h"

namespace kt {

namespace {
void show(const Handle<GameObject>& h, bool on) {
  if (GameObject* o = h.get()) o->setActive(on);
}
// Writes to Text only; an object without one is left alone.
void setText(const Handle<GameObject>& h, const std::string& t) {
  if (GameObject* o = h.get())
    if (auto* text = o->get<Text>()) text->text = t;
}
FinalSoundController* sounds() { return FinalSoundController::instance(); }

// What the child hears and reads on the level-complete card, by place.
struct ResultRow {
  int place;
  const char* title;
};
constexpr ResultRow kResults[] = {{1, "You came first!"}, {2, "You came second!"}, {3, "You came third!"}};
// A place outside the table, such as the 0 of an unreadable label, gets the third-place title, so
// the card is never without words.
const char* resultTitle(int place) {
  for (const ResultRow& r : kResults)
    if (r.place == place) return r.title;
  return kResults[2].title;
}
}  // namespace

// The whole text must be one number: "2" gives 2, while "2nd", " 2", empty text and a number too
// large for an int all give 0.
int positionOnLabel(const GameObject* participant) {
  if (!participant || participant->children().empty()) return 0;
  const Text3D* label = participant->children().front()->get<Text3D>();
  if (!label) return 0;
  int n = 0;
  const std::string& t = label->text;
  auto [end, err] = std::from_chars(t.data(), t.data() + t.size(), n);
  return err == std::errc{} && end == t.data() + t.size() ? n : 0;
}

void RaceController::publish(Engine& e) {
  e.statics().add(kClassName, "isRaceStarted", isRaceStarted);
  e.statics().add(kClassName, "isRaceEnd", isRaceEnd);
  e.statics().add(kClassName, "instance", instance_);
}

void RaceController::awake() { instance_ = this; }

// Clears the shared handle only while it still points here. If another screen's awake() has
// already run, its entry must stay.
void RaceController::onDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

// Returns the screen to its state before the race. Nothing is timed from here: the countdown waits
// for OK().
void RaceController::opened() {
  show(instructionPanel, true);
  show(menuPanel, false);
  setText(coinsTxt, std::to_string(ProgressService(engine()).balance()));
  engine().setGlobalVolume(1);
  // Checkpoint 0 is the start line, so this shows the first arch without the checkpoint sound or
  // the stars.
  ControllCheckPoints(0);
  show(gameOverPanel, false);
  show(loadingImg, false);
  isRaceEnd = false;
  show(pausePanel, false);
  isRaceStarted = false;
  show(rig_panel, false);
  show(countDownImg, false);
  show(fadeImg, false);
  show(winnerPoint, false);
  // The winner camera stays off until GetWinner() switches it on.
  if (GameObject* w = winnerCam.get())
    if (auto* c = w->get<Camera>()) c->setEnabled(false);
  // Keeps the places where the podium figures stand, for ShowWinner(). The indexes match players
  // only while every handle resolves.
  positions.clear();
  for (const Handle<GameObject>& p : players)
    if (GameObject* o = p.get()) positions.push_back(o->transform().position());
  watchRunners(false);
}

void RaceController::update() { setText(coinsTxt, std::to_string(ProgressService(engine()).balance())); }

void RaceController::OK() {
  show(instructionPanel, false);
  if (FinalSoundController* s = sounds()) s->ButtonClickSound();
  // Both delays count from this press: the countdown picture comes up after 1 second and goes at
  // 5, so it shows for 4.
  invoke("StartCountDown", kCountDownAfter);
  invoke("StartRace", kStartAfter);
}

void RaceController::StartCountDown() { show(countDownImg, true); }

void RaceController::StartRace() {
  show(countDownImg, false);
  showControls(true);
  isRaceStarted = true;
  watchRunners(true);
}

// num is both the number of arches passed and the index of the next arch to show. Passing the
// first arch means num 1: arch 1 appears, the others are hidden and lastCheckpoint becomes 0. At
// the start, num 0 sets it to -1, before any arch.
void RaceController::ControllCheckPoints(int num) {
  if (num != 0)
    if (FinalSoundController* s = sounds()) s->CheckPointSound();
  if (const CoinRule* rule = coinRule(scenes::kRunRace, CoinMoment::Checkpoint))
    ProgressService(engine()).earn(*rule, energyBy1CheckPass);
  // The stars are for an arch passed, not for the start line (checkpoint 0 is shown at the start).
  GameObject* fx = num != 0 ? checkClearParticle.get() : nullptr;
  if (GameObject* me = myPlayer.get(); fx && me) {
    Vec3 p = me->transform().position();
    // Sets the stars 1.25 above the runner's position and 0.55 further along z.
    fx->transform().setPosition({p.x, p.y + 1.25f, p.z + 0.55f});
    if (auto* e = fx->get<ParticleEffect>()) e->burst(40);
  }
  GameObject* all = destinations.get();
  if (!all) return;
  // With 15 arches, num 15 fails the test below and the loop never runs, so the last arch, index
  // 14, has to be hidden here.
  if (num == kCheckpoints)
    if (GameObject* c = all->child(14)) c->setActive(false);
  if (num < static_cast<int>(all->childCount()))
    for (std::size_t i = 0; i < all->childCount(); ++i) all->child(i)->setActive(static_cast<int>(i) == num);
  // The runner goes back behind the checkpoint it passed when it is stuck.
  if (GameObject* me = myPlayer.get())
    if (auto* on = me->get<kit::OnCourse>()) on->lastCheckpoint = num - 1;
}

void RaceController::WrongWayWarning() {
  showControls(false);
  show(wrongWayWarningPanel, true);
}

void RaceController::DeActiveWarningPanel() {
  if (FinalSoundController* s = sounds()) s->ButtonClickSound();
  showControls(true);
  show(wrongWayWarningPanel, false);
}

// winNum is 0 or 1 for a computer runner; any other value is taken as the child. It says who
// arrived first, while the card and the pay go by the place read from the labels.
void RaceController::GetWinner(int winNum) {
  // Every later arrival at the finish (the child again, or after a computer runner won) finds
  // the result taken and pays nothing more.
  if (winnerDecided) return;
  winnerDecided = true;
  show(endparticles, true);
  isRaceEnd = true;
  if (GameObject* w = winnerCam.get())
    if (auto* c = w->get<Camera>()) c->setEnabled(true);
  winnerNumber = winNum;
  showControls(false);
  show(cam, false);
  // The result stands from here, so no runner is watched for a rescue any more.
  watchRunners(false);
  // A photo finish is read from the standings of this moment, not of the last half second.
  if (GameObject* m = raceManager.get())
    if (auto* rm = m->get<RaceManager>()) rm->Standings();
  GameObject* runners = competitivePlayers.get();
  // Must follow the Standings() pass above, or the labels could still hold the order of an earlier
  // moment.
  player0Text = positionOnLabel(runners ? runners->child(0) : nullptr);
  player1Text = positionOnLabel(runners ? runners->child(1) : nullptr);
  player2Text = positionOnLabel(myPlayer.get());
  PlayWatch::note("race", scenes::kRunRace, player2Text == 1 ? 1 : 0);
  // Hides the computer runners that did not arrive first: winNum 0 hides runner 1, winNum 1 hides
  // runner 0, and a win by the child hides their whole group.
  if (runners) {
    if (winNum == 0) {
      if (GameObject* r = runners->child(1)) r->setActive(false);
    } else if (winNum == 1) {
      if (GameObject* r = runners->child(0)) r->setActive(false);
    } else {
      runners->setActive(false);
    }
  }
  // The fade stays up for the two seconds until ShowWinner() takes it away.
  show(fadeImg, true);
  invoke("ShowWinner", kShowWinnerAfter);
}

// Pays for any place, with the child's place handed to earn(). Without a coin rule lastReward
// keeps its earlier value, which starts at 0.
void RaceController::ShowWinner() {
  if (FinalSoundController* s = sounds()) s->GameCmpSound();
  if (const CoinRule* rule = coinRule(scenes::kRunRace, CoinMoment::Finish))
    lastReward = ProgressService(engine()).earn(*rule, energyByLevelCmp, {.place = player2Text});
  show(endparticles, false);
  show(fadeImg, false);
  show(pauseBtn, false);
  show(backBtn, false);
  const char* title = resultTitle(player2Text);
  setText(levelCmpTitle, title);
  setText(rewardTxt, rewardLine(lastReward));
  // The line is set before the panel is shown, so the panel opens with this result's words already
  // in place.
  if (GameObject* panel = levelCmpPanel.get())
    if (auto* spoken = panel->get<outdoor::SpokenPanel>()) spoken->line = title;
  show(levelCmpPanel, true);
  show(winnerPoint, true);
  // Same order as players: computer runner 0, computer runner 1, child.
  int places[] = {player0Text, player1Text, player2Text};
  // placeOnPodium() works on a copy, so positions keeps what opened() recorded.
  std::vector<Vec3> at = positions;
  outdoor::placeOnPodium(players, at, places);
}

void RaceController::GameOver() {
  showControls(false);
  show(bgsound, false);
  if (FinalSoundController* s = sounds()) s->GameFailSound();
  show(gameOverPanel, true);
}

// Leads to the game-over panel too; the level-complete card comes only from ShowWinner().
void RaceController::GameComplete() { GameOver(); }

void RaceController::RestartRace() {
  // Loaded from the pause panel the clock would still stand: the race could never start.
  engine().setTimeScale(1);
  click();
  engine().loadScene(scenes::kRunRace);
}

void RaceController::Pause() {
  click();
  showControls(false);
  show(pausePanel, true);
  engine().setTimeScale(0);
}

void RaceController::Resume() {
  engine().setTimeScale(1);
  click();
  // The controls return only in a running race. After a pause during the countdown or after the
  // finish they stay hidden, and StartRace() brings them up when it is time.
  showControls(isRaceStarted && !isRaceEnd);
  show(pausePanel, false);
  show(menuPanel, false);
}

// Leaves the time scale as it is, so a game stopped by Pause() stays stopped under the menu until
// Resume(), which closes both panels.
void RaceController::Menu() {
  show(pausePanel, false);
  show(menuPanel, true);
}

void RaceController::Back() { leaveWith(1); }
void RaceController::Home() { leaveWith(0); }
void RaceController::Replay() {
  // Tested here as well as in leaveWith(), so a second press does not touch the pause panel once
  // the screen is leaving.
  if (leaving()) return;
  show(pausePanel, false);
  leaveWith(2);
}

// The first exit wins: later presses are dropped, whichever button they come from. check goes by
// address, so raceExit() can write to it.
void RaceController::leaveWith(int code) {
  if (leaving()) return;
  showControls(false);
  leave(outdoor::raceExit(engine(), code, scenes::kRunRace, &check));
}

void RaceController::showControls(bool on) { show(rig_panel, on); }

// On from StartRace() to GetWinner() and off otherwise. The child and each computer runner are
// covered, and one without a Rescue is passed over.
void RaceController::watchRunners(bool on) {
  auto watch = [on](GameObject* g) {
    if (g)
      if (auto* r = g->get<kit::Rescue>()) r->watching = on;
  };
  watch(myPlayer.get());
  if (GameObject* runners = competitivePlayers.get())
    for (GameObject* c : runners->children()) watch(c);
}

// The names given to invoke(), StartCountDown, StartRace and ShowWinner, appear here as ops; a
// renamed method needs both strings changed.
void RaceController::describeScreen(Fields& f) {
  using C = RaceController;
  f.field("players", &C::players)
      .field("positions", &C::positions)
      .field("myPlayer", &C::myPlayer)
      .field("endPoint", &C::endPoint)
      .field("competitivePlayers", &C::competitivePlayers)
      .field("winnerPoint", &C::winnerPoint)
      .field("bgsound", &C::bgsound)
      .field("loadingImg", &C::loadingImg)
      .field("endparticles", &C::endparticles)
      .field("destinations", &C::destinations)
      .field("instructionPanel", &C::instructionPanel)
      .field("levelCmpPanel", &C::levelCmpPanel)
      .field("gameOverPanel", &C::gameOverPanel)
      .field("wrongWayWarningPanel", &C::wrongWayWarningPanel)
      .field("pausePanel", &C::pausePanel)
      .field("menuPanel", &C::menuPanel)
      .field("backBtn", &C::backBtn)
      .field("pauseBtn", &C::pauseBtn)
      .field("checkClearParticle", &C::checkClearParticle)
      .field("coinsTxt", &C::coinsTxt)
      .field("countDownImg", &C::countDownImg)
      .field("fadeImg", &C::fadeImg)
      .field("rig_panel", &C::rig_panel)
      .field("cam", &C::cam)
      .field("winnerCam", &C::winnerCam)
      .field("raceManager", &C::raceManager)
      .field("energyBy1CheckPass", &C::energyBy1CheckPass)
      .field("energyByLevelCmp", &C::energyByLevelCmp)
      .field("winnerNumber", &C::winnerNumber)
      .field("distancePlayer0", &C::distancePlayer0)
      .field("distancePlayer1", &C::distancePlayer1)
      .field("distancePlayer2", &C::distancePlayer2)
      .field("player0Text", &C::player0Text)
      .field("player1Text", &C::player1Text)
      .field("player2Text", &C::player2Text)
      .field("check", &C::check)
      .field("winnerDecided", &C::winnerDecided)
      .field("lastReward", &C::lastReward)
      .op("OK", &C::OK)
      .op("StartCountDown", &C::StartCountDown)
      .op("StartRace", &C::StartRace)
      .op("ControllCheckPoints", &C::ControllCheckPoints)
      .op("WrongWayWarning", &C::WrongWayWarning)
      .op("DeActiveWarningPanel", &C::DeActiveWarningPanel)
      .op("GetWinner", &C::GetWinner)
      .op("ShowWinner", &C::ShowWinner)
      .op("GameOver", &C::GameOver)
      .op("GameComplete", &C::GameComplete)
      .op("RestartRace", &C::RestartRace)
      .op("Pause", &C::Pause)
      .op("Resume", &C::Resume)
      .op("Menu", &C::Menu)
      .op("Back", &C::Back)
      .op("Home", &C::Home)
      .op("Replay", &C::Replay);
}

}  // namespace kt

/*
 * Runs the penalty game from the first ball to the end panel. The ball reports a goal through
 * HaveAGoal or a miss through ShowTxt, and timed calls lead from there to NextTry; after a save
 * the keeper calls NextTry itself. NextTry either swaps in a fresh ball or, with no shots left,
 * closes the game through endGame. The shot count is lowered by the ball and the keeper, not here,
 * and has to be lowered before NextTry runs, because zero is what ends the game.
 */
#include "outdoor/football/football_game_controller.h"

#include <string>

#include "outdoor/football/football_keeper.h"
#include "outdoor/football/football_movement.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/ui.h"
#include "platform/prefs/preference_store.h"
#include "progress/coin_rules.h"
#include "progress/progress_service.h"
#include "shell/final_sound_controller.h"
#include "shell/play_watch.h"
#include "shell/keys.h"
#include "shell/reward_line.h"
#include "shell/scene_names.h"
#include "town/driving_game_controller.h"

namespace kt {

namespace {
constexpr float kCelebrateAfter = 1;
constexpr float kNextAfterCelebration = 1;  // of game time, at half speed
// Shorter than the 4 seconds after which a missed ball removes itself, so normally NextTry takes
// it off the pitch.
constexpr float kNextAfterMiss = 0.5f;
constexpr float kCelebrationTimeScale = 0.5f;
constexpr float kHintShownFor = 3;
constexpr int kSavesBeforeHint = 2;

// These helpers do nothing when the handle yields no object, so callers need not check which
// panels and texts exist.
void show(Handle<GameObject>& h, bool on) {
  if (GameObject* g = h.get()) g->setActive(on);
}
void show(Handle<Text>& h, bool on) {
  if (Text* t = h.get()) t->gameObject().setActive(on);
}
void setText(Handle<Text>& h, const std::string& s) {
  if (Text* t = h.get()) t->text = s;
}
}  // namespace

// The base receives the addresses of the two handles, not their values: it is constructed before
// the members, and the scene builder fills the handles later still.
FootBallGameController::FootBallGameController()
    : Screen({.banner = Banner::GamePlay,
              .click = ClickSound::SoundController,
              .overlay = &loadingImg,
              .instructionPanel = &istructionPanel}) {}

// The shot count is static and outlives the screen, so a new game depends on opened setting it
// back to 30.
void FootBallGameController::registerStatics(Engine& e) {
  e.statics().add(kClassName, "turns", turns);
  e.statics().add(kClassName, "instance", instance_);
}

void FootBallGameController::opened() {
  show(istructionPanel, true);
  audioSrc = get<AudioSource>();
  setText(coinsTxt, std::to_string(ProgressService(engine()).balance()));
  engine().setGlobalVolume(1);
  turns = kShots;
  ended_ = false;
  savesInRow = 0;
  newBall();
  noOfGoals = 0;
  check = 0;
  setText(goalText, "0");
  for (auto* p : {&pauseaPanel, &nextTurnPanel, &winnerPoint, &loserPoint, &lvlCmpPanel}) show(*p, false);
  show(missedTxt, false);
  show(hvGoalTxt, false);
  show(hintTxt, false);
  for (auto& b : otherBtns) show(b, true);
  engine().speak("Swipe the ball into the goal!");
}

// Written every frame because the ball and the keeper change the shot count directly, without
// telling this class.
void FootBallGameController::update() {
  setText(turnsTxt, std::to_string(turns));
  setText(coinsTxt, std::to_string(ProgressService(engine()).balance()));
}

// Numbers run on through the game, so the balls are named Football1, Football2 and so on. Without
// a template no ball is made and the handle keeps its old value.
void FootBallGameController::newBall() {
  if (!football_prefab) return;
  GameObject& b = scene().spawn(*football_prefab, ballsParent.get());
  b.name = "Football" + std::to_string(++ballNumber_);
  footBall = b;
}

void FootBallGameController::say(Text* t, const char* line, bool on) {
  if (!t) return;
  t->gameObject().setActive(on);
  if (on) engine().speak(line);
}

void FootBallGameController::HaveAGoal() {
  if (audioSrc && !sounds.empty()) audioSrc->playOneShot(sounds[0]);
  // A goal or a miss breaks the run of saves, so the hint needs two saves with nothing between
  // them.
  savesInRow = 0;
  ++noOfGoals;
  setText(goalText, std::to_string(noOfGoals));
  say(hvGoalTxt.get(), "Goal!", true);
  invoke("ShowGoalCelebrations", kCelebrateAfter);
}

// Half speed from here until the keeper's next reaction sets the time scale again.
void FootBallGameController::ShowGoalCelebrations() {
  show(hvGoalTxt, false);
  engine().setTimeScale(kCelebrationTimeScale);
  show(players, true);
  // One second of game time at scale 0.5 lasts two seconds on the clock.
  invoke("NextTry", kNextAfterCelebration);
}

void FootBallGameController::ShowTxt() {
  if (audioSrc && sounds.size() > 1) audioSrc->playOneShot(sounds[1]);
  savesInRow = 0;
  say(missedTxt.get(), "Missed!", true);
  invoke("NextTry", kNextAfterMiss);
}

// The first save only adds to the count; the second shows the hint and starts again at zero, so
// saves 2 and 4 of an unbroken run each bring it. The next ball is not asked for here, as the
// keeper does that after showing its catch.
void FootBallGameController::KeeperSaved() {
  engine().speak("Saved!");
  if (++savesInRow < kSavesBeforeHint) return;
  savesInRow = 0;
  say(hintTxt.get(), "Swipe to a side!", true);
  invoke("HideHint", kHintShownFor);
}

void FootBallGameController::HideHint() { show(hintTxt, false); }

void FootBallGameController::NextTry() {
  // Several timed calls can lead here, so one that arrives after the end must not put a ball
  // behind the end panel.
  if (ended_) return;
  show(missedTxt, false);
  show(players, false);
  // The extra buttons are there for the first shot and stay hidden from then on.
  for (auto& b : otherBtns) show(b, false);
  // Tested before the swap, so that no new ball is made after the last shot.
  if (turns == 0) return endGame();
  if (GameObject* b = footBall.get()) scene().remove(*b);
  newBall();
}

void FootBallGameController::endGame() {
  ended_ = true;
  if (FinalSoundController* fsc = FinalSoundController::instance()) fsc->GameCmpSound();
  bool won = noOfGoals >= kGoalsToWin;
  PlayWatch::note("race", scenes::kFootBallGamePlay, won ? 1 : 0);
  reward = 0;
  // Coins need both a win and a rule for this scene; otherwise the reward stays 0.
  if (const CoinRule* rule = coinRule(scenes::kFootBallGamePlay, CoinMoment::Finish); rule && won)
    reward = ProgressService(engine()).earn(*rule, energyByLevelCmplete, {.goals = noOfGoals});
  show(won ? winnerPoint : loserPoint, true);
  // The closing figures stand in the goal mouth, just in front of the keeper's place.
  show(keeper, false);
  if (GameObject* b = footBall.get()) scene().remove(*b);
  std::string goals = std::to_string(noOfGoals) + (noOfGoals == 1 ? " goal" : " goals");
  std::string line = won ? "You win! You scored " + goals + "!" : "Well played! You scored " + goals + ".";
  setText(resultTxt, line);
  // The 15 is written out here and in the spoken line below, so both must follow kGoalsToWin.
  setText(rewardTxt, won ? rewardLine(reward) : "Score 15 goals to win coins!");
  show(lvlCmpPanel, true);
  engine().speak(won ? line + " " + rewardLine(reward) : line + " Score 15 goals to win coins!");
}

void FootBallGameController::HideTxt() {
  engine().setTimeScale(1);
  show(missedTxt, false);
  show(players, false);
  if (GameObject* b = footBall.get()) scene().remove(*b);
  newBall();
}

// Scale 0 also holds back the calls timed in game time, such as the next ball.
void FootBallGameController::Pause() {
  click();
  show(pauseaPanel, true);
  engine().setTimeScale(0);
}

// Serves the pause panel and the menu alike, hence both are hidden. Time returns at full speed,
// whatever the scale was before the pause.
void FootBallGameController::Resume() {
  engine().setTimeScale(1);
  click();
  show(pauseaPanel, false);
  show(menuPanel, false);
}

// Replaces the pause panel without touching the time scale, so the game stays halted behind the
// menu.
void FootBallGameController::Menu() {
  click();
  show(pauseaPanel, false);
  show(menuPanel, true);
}

// The route state of an exit code, written when the wait is over: 0 home by car, 1 back onto
// the sports ground (with `sceneNum` 0, where the other sports games write 1: the town
// switches to the ground either way), 2 nothing.
std::function<void()> FootBallGameController::route(int code) {
  if (code != 0 && code != 1) return {};
  return [this, code] {
    // Code 1 gives scene number 0, the ground flag true and a stored 1; code 0 gives
    // HomeFromGround, false and a stored 0.
    DrivingGameController::sceneNum = code == 0 ? static_cast<int>(TownStory::HomeFromGround) : 0;
    DrivingGameController::isAlreadyInGround = code == 1;
    engine().prefs().setInt(keys::kIsGoingToGround, code);
    engine().prefs().setInt(keys::kIsGoingToGameCentre, 0);
  };
}

// Replay (2) loads this same scene again; the other codes load the town. Both flags are tested so
// that an exit already begun by Next is not followed by a second.
void FootBallGameController::leaveWith(int code) {
  if (leaving() || nextLeft_) return;
  leave({.scene = code == 2 ? scenes::kFootBallGamePlay : scenes::kDrivingGameplay,
         .interstitial = Interstitial::Always,
         .exitCode = code,
         .check = &check,
         .writeRoute = route(code)});
}

void FootBallGameController::Home() { leaveWith(0); }
void FootBallGameController::Back() { leaveWith(1); }
void FootBallGameController::Replay() { leaveWith(2); }

// From the end panel, with the sound on and no overlay.
void FootBallGameController::Next() {
  if (leaving() || nextLeft_) return;
  // Set before leaving, so that a second tap, here or on a button that goes through leaveWith, is
  // ignored.
  nextLeft_ = true;
  leaveScreen(*this, {.scene = scenes::kDrivingGameplay,
                      .interstitial = Interstitial::Always,
                      .exitCode = 1,
                      .check = &check,
                      .writeRoute = route(1),
                      .click = [this] { click(); },
                      .silence = false});
}

void FootBallGameController::describeScreen(Fields& f) {
  using C = FootBallGameController;
  // The operation names are spelled as in the invoke calls above; rename them together.
  f.field("sounds", &C::sounds)
      .field("otherBtns", &C::otherBtns)
      .field("istructionPanel", &C::istructionPanel)
      .field("football_prefab", &C::football_prefab)
      .field("nextTurnPanel", &C::nextTurnPanel)
      .field("pauseaPanel", &C::pauseaPanel)
      .field("menuPanel", &C::menuPanel)
      .field("lvlCmpPanel", &C::lvlCmpPanel)
      .field("loadingImg", &C::loadingImg)
      .field("keeper", &C::keeper)
      .field("players", &C::players)
      .field("winnerPoint", &C::winnerPoint)
      .field("loserPoint", &C::loserPoint)
      .field("goalText", &C::goalText)
      .field("missedTxt", &C::missedTxt)
      .field("hvGoalTxt", &C::hvGoalTxt)
      .field("turnsTxt", &C::turnsTxt)
      .field("coinsTxt", &C::coinsTxt)
      .field("energyByLevelCmplete", &C::energyByLevelCmplete)
      .field("noOfGoals", &C::noOfGoals)
      .field("check", &C::check)
      .field("footBall", &C::footBall)
      .field("audioSrc", &C::audioSrc)
      .field("savesInRow", &C::savesInRow)
      .field("reward", &C::reward)
      .field("hintTxt", &C::hintTxt)
      .op("HaveAGoal", &C::HaveAGoal)
      .op("ShowGoalCelebrations", &C::ShowGoalCelebrations)
      .op("ShowTxt", &C::ShowTxt)
      .op("NextTry", &C::NextTry)
      .op("HideTxt", &C::HideTxt)
      .op("HideHint", &C::HideHint)
      .op("Pause", &C::Pause)
      .op("Resume", &C::Resume)
      .op("Menu", &C::Menu)
      .op("Back", &C::Back)
      .op("Home", &C::Home)
      .op("Replay", &C::Replay)
      .op("Next", &C::Next);
}

}  // namespace kt

/*
 * Runs one race from countdown to result card. opened() holds the karts still and hooks the
 * child's checkpoint zones; update() then advances RaceCore each frame, calls startRace() when the
 * racing phase begins and finishRace() as soon as one kart has its laps. Places come from the
 * distance in each kart's OnCourse, while the checkpoint on show follows the zones the child's car
 * enters. phase and clock are copies of RaceCore's state, refreshed in update().
 */
#include "kit/test_track.h"

#include <cmath>
#include <algorithm>
#include <cstdio>

#include "kit/on_course.h"
#include "kit/rescue.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/ui.h"
#include "platform/world/ai_car_controller.h"
#include "platform/world/car_controller.h"
#include "kit/kit_scenes.h"
#include "shell/scene_names.h"

namespace kt::kit {

namespace {
// Index of the child's kart in karts, and so also in the progress, places and result lists, which
// keep the same order.
constexpr std::size_t kChild = 2;
const char* const kPlaces[] = {"1st", "2nd", "3rd"};

void setText(const Handle<GameObject>& h, const std::string& t) {
  if (GameObject* o = h.get())
    if (auto* tx = o->get<Text>()) tx->text = t;
}
}  // namespace

void TestTrackController::opened() {
  race_ = RaceCore({.countdown = countdown});
  if (GameObject* p = resultPanel.get()) p->setActive(false);
  if (GameObject* c = controllBtns.get()) c->setActive(false);
  for (auto& k : karts) {
    GameObject* kart = k.get();
    if (!kart) continue;
    if (auto* ai = kart->get<AiCarController>()) ai->setEnabled(false);
    // A kart waiting on the grid does not move, so with the watch on it could be taken for stuck.
    if (auto* r = kart->get<Rescue>()) r->watching = false;
  }
  if (karts.size() > kChild)
    if (GameObject* me = karts[kChild].get())
      if (auto* car = me->get<CarController>()) {
        car->arrive();  // held on the grid until the start
        car->onZoneEnter = [this](const std::string& tag, GameObject& zone) {
          GameObject* cp = zone.parent();
          GameObject* d = destinations.get();
          // The zone that reports is a child of the checkpoint, so the parent is what gets
          // compared with the list. Phase 1 is racing; entries before or after it are ignored.
          if (tag != "kartTargetEnd" || !cp || !d || phase != 1) return;
          const auto& list = d->children();
          // Only the checkpoint on show counts, so a skipped or repeated one changes nothing. This
          // test also turns away an empty list before the modulo below would divide by zero.
          if (shownCheckpoint < 0 || static_cast<std::size_t>(shownCheckpoint) >= list.size() ||
              list[static_cast<std::size_t>(shownCheckpoint)] != cp)
            return;
          // Rescue reads this index to choose the restart point, so it has to be the checkpoint
          // just passed, before showCheckpoint() moves on.
          if (auto* on = karts[kChild]->get<OnCourse>()) on->lastCheckpoint = shownCheckpoint;
          click();
          // Wraps round for the next lap: with 12 checkpoints, 11 is followed by 0.
          showCheckpoint((shownCheckpoint + 1) % static_cast<int>(list.size()));
        };
      }
  showCheckpoint(-1);
  Standings();
  engine().speak("Race the karts! Hold the green button to go.");
}

void TestTrackController::describeScreen(Fields& f) {
  using T = TestTrackController;
  f.field("karts", &T::karts)
      .field("destinations", &T::destinations)
      .field("controllBtns", &T::controllBtns)
      .field("countDownTxt", &T::countDownTxt)
      .field("timerTxt", &T::timerTxt)
      .field("lapTxt", &T::lapTxt)
      .field("resultPanel", &T::resultPanel)
      .field("resultTxt", &T::resultTxt)
      .field("loadingImg", &T::loadingImg)
      .field("laps", &T::laps)
      .field("phase", &T::phase)
      .field("clock", &T::clock)
      .field("playerPlace", &T::playerPlace)
      .field("shownCheckpoint", &T::shownCheckpoint)
      .op("Retry", &T::Retry)
      .op("Home", &T::Home)
      .op("Standings", &T::Standings);
}

std::vector<float> TestTrackController::progress() const {
  std::vector<float> out;
  for (const auto& k : karts) {
    const GameObject* kart = k.get();
    const auto* on = kart ? kart->get<OnCourse>() : nullptr;
    // A missing kart still takes its slot, far behind everyone, so that indices stay in step with
    // karts.
    out.push_back(on ? on->distance : -1e9f);
  }
  return out;
}

void TestTrackController::Standings() {
  std::vector<float> p = progress();
  std::vector<int> places(p.size());
  standings(p, places);
  for (std::size_t i = 0; i < karts.size(); ++i) {
    GameObject* kart = karts[i].get();
    if (!kart || kart->children().empty()) continue;
    // The label has to be the kart's first child; buildKart() creates it before the model for this
    // reason.
    if (auto* label = kart->children().front()->get<Text3D>()) label->text = std::to_string(places[i]);
  }
  if (places.size() > kChild) playerPlace = places[kChild];
}

// An index of -1 matches no child and so hides every checkpoint.
void TestTrackController::showCheckpoint(int index) {
  shownCheckpoint = index;
  if (GameObject* d = destinations.get())
    for (std::size_t i = 0; i < d->children().size(); ++i)
      d->children()[i]->setActive(static_cast<int>(i) == index);
}

void TestTrackController::startRace() {
  for (auto& k : karts) {
    GameObject* kart = k.get();
    if (!kart) continue;
    if (auto* ai = kart->get<AiCarController>()) ai->setEnabled(true);
    if (auto* r = kart->get<Rescue>()) r->watching = true;
  }
  if (karts.size() > kChild)
    if (GameObject* me = karts[kChild].get())
      if (auto* car = me->get<CarController>()) {
        car->release();
        car->speed = kartSpeed;
      }
  if (GameObject* c = controllBtns.get()) c->setActive(true);
  showCheckpoint(0);
  setText(countDownTxt, "Go!");
  goShown_ = 1;
}

void TestTrackController::finishRace(int finisher) {
  std::vector<float> p = progress();
  // When RaceCore does not accept the finish, nothing on the screen changes.
  if (!race_.finish(finisher, p)) return;
  Standings();
  for (auto& k : karts) {
    GameObject* kart = k.get();
    if (!kart) continue;
    if (auto* ai = kart->get<AiCarController>()) ai->setEnabled(false);
    if (auto* r = kart->get<Rescue>()) r->watching = false;
    // A computer kart has just had its driver switched off; the child's car has none, so its top
    // speed is set to 0 instead.
    if (auto* car = kart->get<CarController>(); car && !kart->get<AiCarController>()) car->speed = 0;
  }
  if (GameObject* c = controllBtns.get()) c->setActive(false);
  showCheckpoint(-1);
  // Falls back to third if the result holds no entry for the child; the clamp below keeps the
  // index within kPlaces.
  int place = race_.result().size() > kChild ? race_.result()[kChild] : 3;
  setText(resultTxt, place == 1 ? "You won!" : std::string("You are ") + kPlaces[std::clamp(place, 1, 3) - 1] + "!");
  if (GameObject* r = resultPanel.get()) r->setActive(true);
  engine().speak(place == 1 ? "You won the race!" : "Well done! Try again?");
}

void TestTrackController::update() {
  float dt = engine().time().deltaTime;
  if (std::optional<RacePhase> entered = race_.update(dt); entered == RacePhase::Racing) startRace();
  phase = static_cast<int>(race_.phase());
  clock = race_.clock();
  if (race_.phase() == RacePhase::Countdown) {
    // Rounded up and capped at 3: with a countdown of 4, "3" stays for the first two seconds, 1.4
    // s left shows "2" and 0.9 s shows "1".
    int left = std::min(3, static_cast<int>(std::ceil(race_.countdownLeft())));
    setText(countDownTxt, std::to_string(left));
    if ((untilStandings_ -= dt) <= 0) untilStandings_ += standingsEvery, Standings();
  } else if (goShown_ > 0) {
    goShown_ -= dt;
    // The text's parent is the round sign, so hiding the parent removes the sign together with
    // "Go!".
    if (goShown_ <= 0)
      if (GameObject* o = countDownTxt.get(); o && o->parent()) o->parent()->setActive(false);
  }
  int whole = static_cast<int>(clock);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d:%02d", whole / 60, whole % 60);
  setText(timerTxt, buf);
  if (race_.phase() != RacePhase::Racing) return;
  untilStandings_ -= dt;
  if (untilStandings_ <= 0) {
    // Adding the interval instead of setting it carries the overshoot over: at -0.02 the next wait
    // is 0.48 s, so the average pace holds.
    untilStandings_ += standingsEvery;
    Standings();
  }
  for (std::size_t i = 0; i < karts.size(); ++i) {
    GameObject* kart = karts[i].get();
    auto* on = kart ? kart->get<OnCourse>() : nullptr;
    if (!on) continue;
    // Laps are counted from 0 when complete, so the display adds one; the cap keeps the last lap
    // from turning into "Lap 3 / 2" at the finish.
    if (i == kChild) setText(lapTxt, "Lap " + std::to_string(std::min(on->laps + 1, laps)) + " / " + std::to_string(laps));
    if (on->laps >= laps) return finishRace(static_cast<int>(i));
  }
}

void TestTrackController::Retry() {
  // A second press while the screen is already leaving does nothing.
  if (leaving()) return;
  leave({.scene = scenes::kTestTrack});
}

void TestTrackController::Home() {
  if (leaving()) return;
  leave({.scene = scenes::kMainMenu});
}

}  // namespace kt::kit

#pragma once
// The kart race loaded headless at 1280×720 with the app's scenes and services, and a bot that
// drives the child's kart with two fingers on the on-screen pedals, as a child would: one on the
// gas, held while the kart is slower than its share of top speed, one on a steer button toward
// a point a few metres on along the course (with a random error when it steers badly).
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "ads/no_ad_network.h"
#include "app/game_scenes.h"
#include "kit/on_course.h"
#include "outdoor/kart_game_controller.h"
#include "outdoor/race_standings.h"
#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"
#include "platform/core/game_object.h"
#include "platform/core/ui.h"
#include "platform/world/car_controller.h"
#include "shell/app_services.h"
#include "shell/scene_names.h"
#include "tests/platform/core/test_engine.h"

namespace kt::test {

struct KartRace {
  std::unique_ptr<Engine> e = makeEngine();
  KartGameController* race = nullptr;
  explicit KartRace(int coins = 0) {
    e->setScreenSize({1280, 720});
    registerGameScenes(*e);
    createAppServices(*e, std::make_unique<NoAdNetwork>());
    e->prefs().setInt("coins", coins);
    e->loadSceneNow(scenes::kKartDrive);
    e->tick(kFrame);
    race = KartGameController::instance();
  }
  GameObject& player() { return *race->playerKart.get(); }
  GameObject& rival(int i) { return *race->competitivePlayers->children()[static_cast<std::size_t>(i)]; }
  Car& car(GameObject& k) { return *k.get<Car>(); }
  CarController& drive() { return *player().get<CarController>(); }
  OwnKartController& own() { return *player().get<OwnKartController>(); }
  const kit::Course& course() { return *player().get<kit::OnCourse>()->course(); }
  std::string label(GameObject& k) { return k.children().front()->get<Text3D>()->text; }
  int coins() { return e->prefs().getInt("coins"); }
  bool shown(const Handle<GameObject>& h) { return h.get() && h->activeInHierarchy(); }
  void toStart() { runSeconds(*e, 5.1); }
  // Puts the child's kart on the course `s` metres along, facing the way on (or back).
  void placeAt(float s, float lateral = 0, bool backwards = false) {
    kit::CourseFrame f = course().at(s);
    float yaw = f.yawDeg() + (backwards ? 180.f : 0.f);
    drive().place(f.position + f.right * lateral + Vec3{0, 0.4f, 0}, Quat::axisAngle({0, 1, 0}, yaw));
    player().get<kit::OnCourse>()->replace();
  }
};

class PedalBot {
 public:
  PedalBot(KartRace& r, float share, float noiseDeg = 0, unsigned seed = 3) : r_(r), share_(share), noise_(noiseDeg), rng_(seed) {}
  // One frame of driving; false once the controls are gone.
  bool step() {
    Engine& e = *r_.e;
    GameObject* gas = pedal("GasButton");
    if (!gas || !gas->activeInHierarchy()) {
      lift();
      e.tick(kFrame);
      return false;
    }
    CarController& car = r_.drive();
    Vec3 p = car.transform().position();
    kit::CourseSpot spot = r_.course().locate(p, hint_);
    hint_ = spot.sample;
    if ((wobbleLeft_ -= kFrame) <= 0) {
      wobbleLeft_ = 0.5f;
      wobble_ = noise_ > 0 ? std::uniform_real_distribution<float>(-noise_, noise_)(rng_) : 0.f;
    }
    Vec3 aim = r_.course().at(spot.s + 9).position;
    Vec3 fwd = car.transform().rotation().rotate({0, 0, 1});
    Vec3 to = aim - p;
    float want = std::atan2(to.x, to.z) * 57.2958f + wobble_;
    float have = std::atan2(fwd.x, fwd.z) * 57.2958f;
    float err = std::remainder(want - have, 360.f);
    const char* steer = err > 4 ? "LeftButton" : err < -4 ? "RightButton" : nullptr;
    bool go = car.currentSpeed() < share_ * car.speed;
    hold(kGasFinger, go ? gas : nullptr);
    hold(kSteerFinger, steer ? pedal(steer) : nullptr);
    e.tick(kFrame);
    return true;
  }
  // Drives until the controls go or `seconds` pass; returns the seconds driven.
  float run(float seconds) {
    float t = 0;
    while (t < seconds && step()) t += kFrame;
    lift();
    return t;
  }
  void lift() {
    hold(kGasFinger, nullptr);
    hold(kSteerFinger, nullptr);
  }

 private:
  static constexpr int kGasFinger = 11, kSteerFinger = 12;
  GameObject* pedal(const std::string& name) { return r_.e->find("Canvas/ControllBtns/" + name); }
  void hold(int finger, GameObject* on) {
    GameObject*& held = finger == kGasFinger ? gasOn_ : steerOn_;
    if (held == on) return;
    Input& in = r_.e->input();
    if (held) in.pointerUp(finger, held->get<RectTransform>()->screenRect().center());
    if (on) in.pointerDown(finger, on->get<RectTransform>()->screenRect().center());
    held = on;
  }
  KartRace& r_;
  float share_, noise_;
  std::mt19937 rng_;
  int hint_ = -1;
  float wobble_ = 0, wobbleLeft_ = 0;
  GameObject* gasOn_ = nullptr;
  GameObject* steerOn_ = nullptr;
};

}  // namespace kt::test

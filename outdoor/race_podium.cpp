#include "outdoor/race_podium.h"

#include <algorithm>

#include "kit/scenery.h"
#include "platform/core/components.h"
#include "platform/core/game_object.h"
#include "platform/core/renderables.h"
#include "shell/ui_kit.h"

namespace kt::outdoor {

namespace {
struct StepRow {
  float side;    // metres to the right of the middle, looking at the figures
  float height;  // of the step
  unsigned color;
  const char* name;
};
// 1st in the middle, 2nd on its left, 3rd on its right, as podiums stand.
constexpr StepRow kSteps[] = {{0, 1.2f, 0xffc83d, "Step1"}, {-2.2f, 0.8f, 0xc9d6e3, "Step2"}, {2.2f, 0.5f, 0xf2a65a, "Step3"}};
constexpr const char* kAnimations[] = {"haveToWave", "nowClap", "isSad"};
}  // namespace

const char* podiumAnimation(int place) { return kAnimations[std::clamp(place, 1, 3) - 1]; }

Podium buildPodium(Scene& s, const PodiumSetup& setup) {
  Podium p;
  GameObject& area = s.create("WinnerPoint");
  area.transform().setPosition(setup.at);
  area.transform().setRotation(Quat::axisAngle({0, 1, 0}, setup.yawDeg));
  // Child 0: the confetti over the steps.
  GameObject& fx = s.create("Confetti", &area);
  fx.transform().localPosition = {0, 3.5f, 0};
  fx.add<ParticleEffect>().preset = ParticlePresetKind::Confetti;
  // Child 1: the camera that looks at the steps while they are shown.
  GameObject& cam = s.create("PodiumCamera", &area);
  cam.tag = "MainCamera";
  cam.transform().localPosition = {0, 2.6f, 7.5f};
  cam.transform().localRotation = Quat::axisAngle({0, 1, 0}, 180) * Quat::axisAngle({1, 0, 0}, 8);
  auto& c = cam.add<Camera>();
  c.fieldOfView = 50;
  c.farClip = 120;
  c.background = ui::palette::kSky;
  for (const StepRow& r : kSteps) {
    kit::part(s, &area, r.name, PrimitiveKind::RoundedBox, {r.side, r.height / 2, 0}, {2, r.height, 1.8f},
              Color::rgb(r.color));
  }
  for (std::size_t i = 0; i < 3; ++i) {
    const StepRow& r = kSteps[i];
    GameObject& f = buildFigure(s, "PodiumFigure" + std::to_string(i), setup.looks[i], &area);
    f.transform().localPosition = {r.side, r.height, 0};
    p.players.push_back(&f);
  }
  area.setActive(false);
  p.winnerPoint = &area;
  return p;
}

void placeOnPodium(std::span<const Handle<GameObject>> figures, std::span<const Vec3> places,
                   std::span<const int> positions) {
  for (std::size_t i = 0; i < figures.size() && i < positions.size(); ++i) {
    GameObject* f = figures[i].get();
    if (!f || places.empty()) continue;
    int place = std::clamp(positions[i], 1, static_cast<int>(places.size()));
    f->transform().setPosition(places[static_cast<std::size_t>(place - 1)]);
    if (auto* a = f->get<Animator>()) {
      for (const char* k : kAnimations) a->setBool(k, false);
      a->setBool(podiumAnimation(place), true);
    }
  }
}

}  // namespace kt::outdoor

/*
 * Moves the wheel bolts and the body by the engine's rest clock, in bursts.
 */
#include "shell/toy_car.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/ui.h"

namespace kt {

void ToyCar::start() {
  if (GameObject* o = body.get())
    if (auto* rt = o->get<RectTransform>()) bodyY_ = rt->anchoredPosition.y;
}

void ToyCar::update() {
  float t = static_cast<float>(engine().restClock().time());
  // With a period of 5 and a turn of 1.6, t = 12 gives 2 and rests, while t = 13.5 gives 3.5,
  // above 3.4, and turns.
  bool turn = std::fmod(t, kPeriod) > kPeriod - kTurnSeconds;
  // The first frame after a turn still passes, which puts the body back at bodyY_.
  if (!turn && !turning) return;  // resting: nothing to do
  turning = turn;
  if (turn) angle += 9 * engine().restClock().deltaTime();
  for (auto& b : bolts)
    if (GameObject* o = b.get())
      if (auto* rt = o->get<RectTransform>()) rt->anchoredPosition = {kBoltRadius * std::cos(angle), kBoltRadius * std::sin(angle)};
  if (GameObject* o = body.get())
    if (auto* rt = o->get<RectTransform>()) rt->anchoredPosition.y = bodyY_ - (turn ? 3 * std::fabs(std::sin(angle)) : 0);
}

void ToyCar::describe(Fields& f) { f.field("turning", &ToyCar::turning).field("angle", &ToyCar::angle); }

}  // namespace kt

#include "kit/car_pedal.h"

#include "platform/core/game_object.h"
#include "platform/world/car_controller.h"

namespace kt {

void CarPedal::hold(bool on) {
  GameObject* c = car.get();
  auto* cc = c ? c->get<CarController>() : nullptr;
  if (!cc) return;
  switch (pedal) {
    case Pedal::Left: cc->leftHeld = on; break;
    case Pedal::Right: cc->rightHeld = on; break;
    case Pedal::Gas: cc->gasHeld = on; break;
    // Held, the car brakes to a stop and then backs up.
    case Pedal::Brake:
    case Pedal::Reverse: cc->brakeHeld = on; break;
  }
}

void CarPedal::describe(Fields& f) {
  f.op("Hold", [this] { hold(true); }).op("Let", [this] { hold(false); });
}

}  // namespace kt

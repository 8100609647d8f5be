/*
 * Turns the tag of a zone the car enters into a call on the town's controller, and does nothing
 * while there is no controller.
 */
#include "town/car_contact_handler.h"

#include "platform/world/car_controller.h"
#include "town/driving_game_controller.h"

namespace kt {

void CarContactHandler::stopAt(GameObject& zone) {
  if (auto* car = get<CarController>()) car->arrive();
  scene().remove(zone);
}

void CarContactHandler::onTriggerEnter(GameObject& other) {
  DrivingGameController* town = DrivingGameController::instance();
  if (!town) return;
  if (other.tag == kTargetPosition) {
    stopAt(other);
    town->ExitFromCar();
  } else if (other.tag == kHomePosition) {
    stopAt(other);
    town->ReachedAtHome();
  } else if (other.tag == kCheckPoint) {
    // The checkpoint is left to ShowNextPoint, which hides it when lighting the next.
    town->ShowNextPoint();
  }
}

}  // namespace kt

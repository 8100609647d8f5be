/*
 * Turns the tag of a zone the bicycle enters into a star burst and a call on the current ride.
 * Particles and ride are tested separately, so either works without the other; other tags do
 * nothing.
 */
#include "outdoor/bicycle/cycle_trigger_hook.h"

#include "outdoor/bicycle/bicycle_game_controller.h"
#include "platform/core/renderables.h"

namespace kt {

namespace {
constexpr int kStars = 30;
}  // namespace

void CycleTriggerHook::entered(const std::string& tag) {
  BicycleGameController* ride = BicycleGameController::instance();
  if (tag == "kartTargetEnd") {
    if (auto* stars = starParticles.get()) stars->burst(kStars);
    if (ride) ride->ShowNextPoint();
  }
  if (tag == "finishPoint") {
    if (auto* stars = starParticles.get()) stars->burst(kStars);
    if (ride) ride->LevelComplteted();
  }
}

void CycleTriggerHook::describe(Fields& f) { f.field("starParticles", &CycleTriggerHook::starParticles); }

}  // namespace kt

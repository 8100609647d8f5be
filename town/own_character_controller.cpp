/*
 * Turns contact callbacks into calls on the hall controller and an animator flag. Entering a zone
 * records the kind of game in two static flags and then opens the panel; leaving closes it and
 * keeps the flags as they were.
 */
#include "town/own_character_controller.h"

#include "town/video_centre_controller.h"

namespace kt {

void OwnCharacterController::start() {
  anim = get<Animator>();
  wayPointSum = 0;
}

void OwnCharacterController::onTriggerEnter(GameObject& zone) {
  using V = VideoCentreGameController;
  if (zone.tag == "games2d" || zone.tag == "outDoorGames") {
    // Set before the panel opens, as opposites, and even when there is no hall controller.
    V::gamesEnter = zone.tag == "games2d";
    V::groundEnter = !V::gamesEnter;
    if (V* hall = V::instance()) hall->ActivatePlayPanel();
  }
}

void OwnCharacterController::onTriggerExit(GameObject& zone) {
  if (zone.tag == "games2d" || zone.tag == "outDoorGames")
    if (auto* hall = VideoCentreGameController::instance()) hall->DeActivatePlayPanel();
}

void OwnCharacterController::onCollisionEnter(GameObject& other) {
  if (other.tag != "Jump") return;
  if (Animator* a = anim.get()) a->setBool("isfalling", true);
  invoke("SetFallingFalse", 1);
}

void OwnCharacterController::SetFallingFalse() {
  if (Animator* a = anim.get()) a->setBool("isfalling", false);
}

void OwnCharacterController::describe(Fields& f) {
  using O = OwnCharacterController;
  f.field("anim", anim).field("playerNum", playerNum).field("wayPointSum", wayPointSum);
  f.op("SetFallingFalse", &O::SetFallingFalse);
}

}  // namespace kt

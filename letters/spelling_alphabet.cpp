/*
 * Turns pointer and trigger events into one drag of a letter tile. Trigger events keep collidedObj
 * and isMatched current while the tile moves, and the release reads them to choose between
 * snapIn() and goBack(). A landing is passed on through class-wide values: snapIn() advances
 * SpellGameController::isMatchCount and raises isPerfect, which the game controller's update()
 * consumes to open the next letter.
 */
#include "letters/spelling_alphabet.h"

#include <cmath>

#include "letters/matching_sound_controller.h"
#include "letters/spelling_game_controller.h"
#include "letters/spelling_wobble.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/world/colliders2d.h"

namespace kt {

TileWobble* Alphabet::animator() const { return get<TileWobble>(); }

void Alphabet::start() {
  isPerfect = false;
  isMatched = false;
  isLocked = false;
}

void Alphabet::onPointerDown(const PointerEvent&) {
  if (isLocked) return;
  Vec3 p = transform().position();
  initialPosition = {p.x, p.y};
  if (TileWobble* w = animator()) w->breathing = false;
  transform().localScale = {1, 1, 1};
  isMouseDown = true;
}

void Alphabet::onDrag(const PointerEvent& e) {
  if (isLocked) return;
  transform().setPosition({e.world.x, e.world.y, 0});
  isMouseDown = false;
}

void Alphabet::onPointerUp(const PointerEvent&) {
  // A release ends the pick-up sound, moved or not.
  isMouseDown = false;
  if (isLocked) return;
  GameObject* place = collidedObj.get();
  if (isMatched && place && place->activeInHierarchy()) {
    // Overlap alone is not enough: with the place at x 2, a tile released at x 2.9 snaps in, while
    // one at 3.1 goes back even if the colliders still touch.
    Vec3 a = transform().position(), b = place->transform().position();
    if (std::abs(a.x - b.x) <= kSnapWindow && std::abs(a.y - b.y) <= kSnapWindow) {
      snapIn(*place);
      return;
    }
  }
  goBack();
}

void Alphabet::snapIn(GameObject& place) {
  SoundController::isSpriteAtPlace = true;
  if (TileWobble* w = animator()) {
    w->breathing = false;
    w->pop();
  }
  place.setActive(false);
  alphabetName = gameObject().name.substr(0, 1);
  Vec3 at = place.transform().position();
  transform().setPosition({at.x, at.y, 0});
  if (partcle_prefab) {
    GameObject& sparkle = scene().spawn(*partcle_prefab, {at.x, at.y + kSparkleRise, 0}, {});
    scene().removeAfter(sparkle, kSparkleSeconds);
  }
  if (auto* c = get<BoxCollider2D>()) c->setEnabled(false);
  SpellGameController::isMatchCount += 1;
  // From here the pointer handlers return early, so a placed tile can't be dragged out or counted
  // twice.
  isLocked = true;
  isPerfect = true;
}

void Alphabet::goBack() {
  SoundController::isSpriteWrongPlaced = true;
  transform().setPosition({initialPosition.x, initialPosition.y, 0});
  if (TileWobble* w = animator()) {
    w->shake();
    // Breathing may be set at once, because TileWobble shows it only after the shake has run out.
    w->breathing = true;
  }
}

void Alphabet::onTriggerEnter(GameObject& other) {
  collidedObj = &other;
  const std::string& name = gameObject().name;
  // The letter must agree and the place's tag must equal the current position: a place tagged "3"
  // matches only while isMatchCount is 3.
  isMatched = !name.empty() && !other.name.empty() && other.name[0] == name[0] &&
              other.tag == std::to_string(SpellGameController::isMatchCount);
}

void Alphabet::onTriggerExit(GameObject&) { isMatched = false; }

void Alphabet::describe(Fields& f) {
  f.field("partcle_prefab", partcle_prefab)
      .field("initialPosition", initialPosition)
      .field("collidedObj", collidedObj)
      .field("isMatched", isMatched)
      .field("isLocked", isLocked);
}

}  // namespace kt

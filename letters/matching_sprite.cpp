/*
 * Turns touches on a picture into static flags, which GameController::update reads to move and
 * drop it and the sound player reads for the pick-up clip.
 */
#include "letters/matching_sprite.h"

#include "letters/spelling_wobble.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/world/colliders2d.h"

namespace kt::matching {

void Sprite::onPointerDown(const PointerEvent& e) {
  if (isPlaced) return;
  dragPointer = e.pointerId;
  transform().localScale = {1, 1, 1};
  if (auto* w = get<TileWobble>()) w->breathing = false;
  isMouseDown = true;
}

void Sprite::onDrag(const PointerEvent& e) {
  if (isPlaced) return;
  dragPointer = e.pointerId;
  isMouseDown = false;
  isMouseDrag = true;
}

void Sprite::onPointerUp(const PointerEvent&) {
  // A release ends the pick-up sound, moved or not.
  isMouseDown = false;
  // A placed picture must not ask for another drop.
  if (isPlaced) return;
  isMouseDrag = false;
  isMouseUp = true;
}

void Sprite::place() {
  isPlaced = true;
  // The flags belong to the class, so any left raised would act on the next picture.
  isMouseDown = isMouseDrag = isMouseUp = false;
  if (auto* c = get<BoxCollider2D>()) c->setEnabled(false);
  if (auto* c = get<PolygonCollider2D>()) c->setEnabled(false);
}

}  // namespace kt::matching

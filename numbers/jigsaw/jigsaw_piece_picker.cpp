/*
 * Passes presses, drags and releases on a piece to the board's controller, and shakes a piece for
 * a moment on request. Drag and release first call carry, so that the controller acts on the piece
 * under this finger and not on the one picked last.
 */
#include "numbers/jigsaw/jigsaw_piece_picker.h"

#include <cmath>

#include "numbers/jigsaw/jigsaw_game_controller.h"
#include "numbers/jigsaw/jigsaw_sound_controller.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"

namespace kt {

void PiecePicker::onPointerDown(const PointerEvent&) {
  if (isLocked) return;
  pieceName = gameObject().name;
  // The press is bound to the pick-up sound: every touch of a piece answers.
  if (JigsawSoundController* s = JigsawSoundController::instance()) s->MouseDwn();
  if (JigsawGameController* g = JigsawGameController::instance()) g->SetCurrentPiece();
}

void PiecePicker::onDrag(const PointerEvent& e) {
  if (isLocked) return;
  if (JigsawGameController* g = JigsawGameController::instance()) {
    g->carry(*this);
    g->DragCurrentPiece(e.world);
  }
}

// No isLocked test here: a piece can lock while still held, and its release still goes to the
// controller.
void PiecePicker::onPointerUp(const PointerEvent&) {
  if (JigsawGameController* g = JigsawGameController::instance()) {
    g->carry(*this);
    g->SetCurrentPiecePosition();
  }
}

namespace {
constexpr double kShakeSeconds = 0.45;
constexpr float kShakeDegrees = 12;
}  // namespace

void PieceWobble::shake() { startedAt_ = engine().time().time; }

void PieceWobble::update() {
  if (startedAt_ < 0) return;
  double t = engine().time().time - startedAt_;
  if (t >= kShakeSeconds) {
    transform().localRotation = {};
    startedAt_ = -1;
    return;
  }
  float f = static_cast<float>(t / kShakeSeconds);
  // Three swings that fade to nothing: at t = 0.0375 f is 1/12, the sine is 1 and the angle is 12
  // * 11/12 = 11 degrees.
  transform().setLocalEulerAngles({0, 0, kShakeDegrees * (1 - f) * std::sin(f * 6 * 3.14159265f)});
}

}  // namespace kt

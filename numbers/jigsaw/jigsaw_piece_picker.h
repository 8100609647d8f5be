#pragma once
// A jigsaw piece's answer to the finger: press, drag and release go to the board's controller.
// A placed piece ignores presses and drags. Each finger carries its own piece: the point
// where this piece was picked stays with it while another finger picks another.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/math/math.h"

namespace kt {

class PiecePicker : public Behaviour {
  KT_BEHAVIOUR(PiecePicker)
 public:
  static inline std::string pieceName;
  bool isLocked = false;

  void start() override { isLocked = false; }
  void onPointerDown(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void describe(Fields& f) override { f.field("pieceName", pieceName).field("isLocked", isLocked); }
  // Where the piece lay when its finger picked it.
  Vec2 pickedAt{};
};

// The piece's shake when it goes back to the tray.
class PieceWobble : public Behaviour {
  KT_BEHAVIOUR(PieceWobble)
 public:
  void shake();
  void update() override;

 private:
  double startedAt_ = -1;
};

}  // namespace kt

#pragma once
// The jigsaw board: the pieces laid out as the picture for 2 s, then flown to scattered slots;
// the child drags each onto its outline. Within half a unit on each axis a piece snaps in, even
// while it is still held; released elsewhere it goes back to where it was picked.
#include <array>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/routine.h"
#include "platform/core/template.h"

namespace kt {

class PiecePicker;

class JigsawGameController : public Behaviour {
  KT_BEHAVIOUR(JigsawGameController)
 public:
  static constexpr float kSnapWindow = 0.5f;  // on each axis
  static constexpr float kScatterDelay = 2;
  static constexpr float kFlight = 1;
  static constexpr float kFanStep = 0.35f;  // pieces beyond the slots
  static constexpr int kCarriedOrder = 3, kRestingOrder = 2;

  TemplateRef targetJigsaw, placeJigsaw, perfectParticle;
  Handle<GameObject> positions, jigsawParent;
  int totalPieces = 0;
  float pieceSize = 0.6f;
  static inline int completeNum = 0;

  Handle<PiecePicker> currentPiece;
  Handle<GameObject> target, place, targetPiece, placePiece;
  std::vector<int> numberList;
  Vec2 initialPos{};

  static JigsawGameController* instance() { return instance_.get(); }
  void awake() override { instance_ = this; }
  void start() override;
  void SetPiecesPosition();
  Routine MoveObject(Handle<GameObject> g, Vec3 s, Vec3 t, float overTime);
  void SetCurrentPiece();
  void DragCurrentPiece(Vec3 pointerWorld);
  void SetCurrentPiecePosition();
  // Makes the picker's piece the current one again: another finger may have picked since.
  void carry(PiecePicker& picker);
  void describe(Fields& f) override;

 private:
  bool near(const GameObject& piece, const GameObject& outline) const;
  void lockIn(bool withParticle);
  static inline Handle<JigsawGameController> instance_;
};

// A piece's or an outline's shape from the cut, in cell units: convex parts for its hit shape.
class PieceShape : public Behaviour {
  KT_BEHAVIOUR(PieceShape)
 public:
  std::vector<std::vector<Vec2>> parts;
};

// The hit shape along the outline of `obj`'s PieceShape, `cell` world units to a cell.
void addPieceShape(GameObject& obj, float cell, bool trigger, int order);

}  // namespace kt

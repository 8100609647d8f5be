/*
 * Runs one jigsaw from the scatter to the last piece. start() spawns the outlines and the pieces
 * as two sets, and after a delay SetPiecesPosition flies the pieces to the tray, where each gets
 * its hit shape on landing. Picking a piece pairs it with the outline of the same index; dragging
 * and dropping compare the two positions, and lockIn fixes a match and counts it. The last lock
 * removes both sets and tells the UI controller. Objects are held through handles and looked up
 * again at each use, because a set can be gone by then.
 */
#include "numbers/jigsaw/jigsaw_game_controller.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <cmath>

#include "numbers/jigsaw/jigsaw_cut.h"
#include "numbers/jigsaw/jigsaw_piece_picker.h"
#include "numbers/jigsaw/jigsaw_sound_controller.h"
#include "numbers/jigsaw/jigsaw_ui_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/renderables.h"
#include "platform/core/transform.h"
#include "platform/world/colliders2d.h"

namespace kt {

namespace {
// Changes the picture and the colliders together, so the order in which a piece is drawn and the
// order in which it is hit stay the same.
void setOrder(GameObject& piece, int order) {
  if (auto* sr = piece.get<SpriteRenderer>()) sr->sortingOrder = order;
  for (auto& b : piece.behaviours())
    if (auto* c = dynamic_cast<Collider2D*>(b.get())) c->sortingOrder = order;
}
// Switches the colliders off but leaves them on the object, so the list being walked keeps its
// elements.
void removeShapes(GameObject& obj) {
  for (auto& b : obj.behaviours())
    if (auto* c = dynamic_cast<Collider2D*>(b.get())) c->setEnabled(false);
}
void scaleTo(GameObject& o, float s) { o.transform().localScale = {s, s, 1}; }
JigsawSoundController* sound() { return JigsawSoundController::instance(); }
}  // namespace

void JigsawGameController::start() {
  completeNum = 0;
  numberList.clear();
  if (!targetJigsaw || !placeJigsaw) {
    engine().log().error("jigsaw: the board has no piece set or no outlines");
    return;
  }
  GameObject* parent = jigsawParent.get();
  place = &scene().spawn(*placeJigsaw, placeJigsaw->position, placeJigsaw->rotation, parent);
  target = &scene().spawn(*targetJigsaw, targetJigsaw->position, targetJigsaw->rotation, parent);
  invoke("SetPiecesPosition", kScatterDelay);
}

void JigsawGameController::SetPiecesPosition() {
  GameObject* set = target.get();
  GameObject* board = place.get();
  GameObject* slots = positions.get();
  if (!set || !board) return;
  if (JigsawSoundController* s = sound()) s->SpreadingPiece();
  for (GameObject* piece : set->children()) scaleTo(*piece, pieceSize);
  for (GameObject* o : {set, board}) {
    // Both sets leave the parent before it is removed below; otherwise they would go with it.
    o->setParent(nullptr, true);
    o->transform().setRotation({});
  }
  if (GameObject* p = jigsawParent.get()) scene().remove(*p);
  int count = slots ? static_cast<int>(slots->childCount()) : 0;
  // Limited to the children that exist, so child(k) below stays in range even if totalPieces is
  // larger.
  int pieces = std::min(totalPieces, static_cast<int>(set->childCount()));
  if (count < pieces)
    engine().log().error("jigsaw: " + std::to_string(count) + " scatter slots for " + std::to_string(pieces) +
                         " pieces; the rest keep their places in the tray's corner");
  float depth = set->transform().position().z;
  for (int k = 0; k < pieces; ++k) {
    GameObject* piece = set->child(static_cast<std::size_t>(k));
    Vec3 from = piece->transform().position();
    // Without any slots this stays the target: the piece flies on the spot, but still gets its hit
    // shape at the end.
    Vec3 to{from.x, from.y, depth};
    if (static_cast<int>(numberList.size()) < count) {
      int s = 0;
      // Draws again until a slot is free. The loop can end because numberList holds fewer entries
      // than there are slots, and it gives each piece a slot of its own.
      do {
        s = engine().random().range(0, count);
      } while (std::find(numberList.begin(), numberList.end(), s) != numberList.end());
      numberList.push_back(s);
      Vec3 slot = slots->child(static_cast<std::size_t>(s))->transform().position();
      to = {slot.x, slot.y, depth};
    } else if (count > 0) {
      // Without a slot of its own the piece lands fanned out over a taken one, still to be picked.
      int extra = k - count;
      // With 9 slots, piece 9 has extra 0 and lands one fan step off slot 0; piece 18 has extra 9
      // and lands two steps off the same slot.
      Vec3 slot = slots->child(static_cast<std::size_t>(extra % count))->transform().position();
      float shift = kFanStep * static_cast<float>(extra / count + 1);
      to = {slot.x + shift, slot.y - shift, depth};
    }
    startRoutine(MoveObject(piece, from, to, kFlight));
  }
}

// Moves a piece in a straight line, one step per frame, by elapsed time and not by frame count.
// The parameters are values and a handle because the routine outlives the call that started it,
// and the piece may be removed between two frames.
Routine JigsawGameController::MoveObject(Handle<GameObject> g, Vec3 s, Vec3 t, float overTime) {
  double began = engine().time().time;
  while (true) {
    GameObject* o = g.get();
    if (!o) co_return;
    double elapsed = engine().time().time - began;
    // A flight time of 0 or less skips this branch, so the division is never by zero and the piece
    // lands at once.
    if (elapsed < overTime) {
      float f = std::clamp(static_cast<float>(elapsed / overTime), 0.f, 1.f);
      o->transform().setPosition(s + (t - s) * f);
      co_await NextFrame();
      continue;
    }
    // The last frame rarely falls exactly on the end of the flight, so the target is set outright.
    o->transform().setPosition(t);
    float cell = 1;
    // Reverses the size given when the piece was built: a picture 2.92 high gives a cell of 2.92 /
    // 1.6 = 1.825.
    if (auto* sr = o->get<SpriteRenderer>()) cell = sr->size.y / (1 + 2 * jigsaw::kTabReach);
    // A piece flown again (by name, from a script) keeps the hit shape it has.
    if (!o->get<PolygonCollider2D>()) addPieceShape(*o, cell, false, kRestingOrder);
    co_return;
  }
}

void JigsawGameController::SetCurrentPiece() {
  GameObject* set = target.get();
  GameObject* board = place.get();
  if (!set || !board) return;
  // The picked piece is passed through the static pieceName, which must start with its index;
  // std::stoi throws otherwise.
  int index = std::stoi(PiecePicker::pieceName);
  GameObject* piece = set->child(static_cast<std::size_t>(index));
  if (!piece) return;
  targetPiece = piece;
  Vec3 p = piece->transform().position();
  initialPos = {p.x, p.y};
  setOrder(*piece, kCarriedOrder);
  scaleTo(*piece, 1);
  currentPiece = piece->get<PiecePicker>();
  // The pickup point is also kept on the piece itself, so carry() can bring it back after another
  // piece has been current.
  if (PiecePicker* picker = currentPiece.get()) picker->pickedAt = initialPos;
  placePiece = board->child(static_cast<std::size_t>(index));
}

// Makes the given picker's piece the current one again, with its outline and its own pickup point.
// Order and scale are left alone, since SetCurrentPiece set them at pickup. Pieces that are not
// direct children of the set are ignored.
void JigsawGameController::carry(PiecePicker& picker) {
  if (currentPiece.get() == &picker) return;
  GameObject* set = target.get();
  GameObject* board = place.get();
  if (!set || !board || picker.gameObject().parent() != set) return;
  GameObject& piece = picker.gameObject();
  currentPiece = &picker;
  targetPiece = &piece;
  initialPos = picker.pickedAt;
  int index = -1;
  const std::string& name = piece.name;
  if (std::from_chars(name.data(), name.data() + name.size(), index).ec != std::errc() || index < 0) return;
  placePiece = board->child(static_cast<std::size_t>(index));
}

// The window is a square with its edges included, checked per axis: a piece off by the full window
// in both x and y still fits. Depth plays no part.
bool JigsawGameController::near(const GameObject& piece, const GameObject& outline) const {
  Vec3 a = piece.transform().position(), b = outline.transform().position();
  return std::abs(a.x - b.x) <= kSnapWindow && std::abs(a.y - b.y) <= kSnapWindow;
}

void JigsawGameController::DragCurrentPiece(Vec3 pointerWorld) {
  GameObject* piece = targetPiece.get();
  if (!piece) return;
  piece->transform().setPosition({pointerWorld.x, pointerWorld.y, 0});
  PiecePicker* picker = currentPiece.get();
  GameObject* outline = placePiece.get();
  if (!picker || picker->isLocked || !outline) return;
  // A piece snaps in while it is still held. This stays the last step, because locking the final
  // piece removes the objects looked up above.
  if (near(*piece, *outline)) lockIn(true);
}

void JigsawGameController::SetCurrentPiecePosition() {
  PiecePicker* picker = currentPiece.get();
  GameObject* piece = targetPiece.get();
  GameObject* outline = placePiece.get();
  // A piece that snapped in during the drag is already locked, so its release ends here and it is
  // not counted twice.
  if (!picker || picker->isLocked || !piece || !outline) return;
  if (near(*piece, *outline)) {
    lockIn(false);
    return;
  }
  if (JigsawSoundController* s = sound()) s->WrongPlaced();
  // A miss undoes the pickup: tray scale, resting order and the point where the piece was taken.
  scaleTo(*piece, pieceSize);
  setOrder(*piece, kRestingOrder);
  piece->transform().setPosition({initialPos.x, initialPos.y, 0});
  if (auto* w = piece->get<PieceWobble>()) w->shake();
}

// Needs live handles for the current picker, its piece and its outline, and a piece not locked
// before; both callers check this first.
void JigsawGameController::lockIn(bool withParticle) {
  GameObject& piece = *targetPiece.get();
  GameObject& outline = *placePiece.get();
  if (JigsawSoundController* s = sound()) s->PerfectPlaced();
  currentPiece->isLocked = true;
  Vec3 at = outline.transform().position();
  piece.transform().setPosition({at.x, at.y, 0});
  scaleTo(piece, 1);
  if (withParticle && perfectParticle) {
    GameObject& p = scene().spawn(*perfectParticle, {at.x, at.y, perfectParticle->position.z}, {});
    scene().removeAfter(p, 3);
  }
  setOrder(piece, kRestingOrder);
  // With both shapes off, neither the filled outline nor the fixed piece can be hit any more.
  removeShapes(outline);
  removeShapes(piece);
  completeNum += 1;
  if (completeNum == totalPieces) {
    // From here on the references to piece and outline must not be used, as their sets are being
    // removed.
    if (GameObject* b = place.get()) scene().remove(*b);
    if (GameObject* t = target.get()) scene().remove(*t);
    completeNum = 0;
    if (JigsawUIController* ui = JigsawUIController::instance()) ui->LevelCompleted();
  }
}

// Adds one polygon collider per convex part, scaled from cell units: a point at 0.5 with a cell of
// 1.825 lies at 0.9125. Each call adds a further set, so MoveObject first checks that the piece
// has none.
void addPieceShape(GameObject& obj, float cell, bool trigger, int order) {
  const auto* shape = obj.get<PieceShape>();
  if (!shape) return;
  for (const auto& part : shape->parts) {
    auto& c = obj.add<PolygonCollider2D>();
    // Drops any points a new collider starts with, so only the outline's own remain.
    c.points.clear();
    for (Vec2 p : part) c.points.push_back(p * cell);
    c.isTrigger = trigger;
    c.sortingOrder = order;
  }
}

void JigsawGameController::describe(Fields& f) {
  using T = JigsawGameController;
  f.field("targetJigsaw", &T::targetJigsaw)
      .field("placeJigsaw", &T::placeJigsaw)
      .field("positions", &T::positions)
      .field("jigsawParent", &T::jigsawParent)
      .field("perfectParticle", &T::perfectParticle)
      .field("totalPieces", &T::totalPieces)
      .field("pieceSize", &T::pieceSize)
      .field("instance", instance_)
      .field("currentPiece", &T::currentPiece)
      .field("target", &T::target)
      .field("place", &T::place)
      .field("targetPiece", &T::targetPiece)
      .field("placePiece", &T::placePiece)
      .field("numberList", &T::numberList)
      .field("initialPos", &T::initialPos)
      .op("SetPiecesPosition", &T::SetPiecesPosition)
      .op("SetCurrentPiece", &T::SetCurrentPiece)
      .op("SetCurrentPiecePosition", &T::SetCurrentPiecePosition)
      // The piece picked last, held at a world point given as "X Y".
      .opWithArg("DragCurrentPiece", [this](const Value& v) {
        // A number that is missing from the text leaves its coordinate at 0.
        float x = 0, y = 0;
        std::istringstream(formatValue(v)) >> x >> y;
        DragCurrentPiece({x, y, 0});
      })
      // The piece picked last flown back to where it was picked, over the given seconds.
      .opWithArg("MoveObject", [this](const Value& v) {
        float seconds = 1;
        detail::fromValue(v, seconds);
        if (GameObject* p = targetPiece.get())
          startRoutine(MoveObject(p, p->transform().position(), {initialPos.x, initialPos.y, 0}, seconds));
      });
}

}  // namespace kt

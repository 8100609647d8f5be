#pragma once
// A draggable picture of the matching game. Its pointer events only raise class-wide flags;
// the game controller moves the picture on offer. A placed picture takes no touches.
#include "platform/core/behaviour.h"

namespace kt::matching {

// In its own namespace: the engine's picture type is also called Sprite.
class Sprite : public Behaviour {
  KT_BEHAVIOUR(Sprite)
 public:
  static inline bool isMouseDown = false;
  static inline bool isMouseDrag = false;
  static inline bool isMouseUp = false;
  static inline int dragPointer = 0;  // the finger that moves the picture
  bool isPlaced = false;

  void onPointerDown(const PointerEvent&) override;
  void onDrag(const PointerEvent&) override;
  void onPointerUp(const PointerEvent&) override;
  // Right drop: no more touches, its hit shape off.
  void place();
};

}  // namespace kt::matching

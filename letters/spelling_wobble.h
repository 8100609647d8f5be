#pragma once
// A tile's or picture's answer to a touch, drawn with its scale: a pop when it lands on its
// place, a shake when it goes back, a slow breath while it waits to be picked.
#include "platform/core/behaviour.h"

namespace kt {

class TileWobble : public Behaviour {
  KT_BEHAVIOUR(TileWobble)
 public:
  enum class Kind { None, Pop, Shake };
  float restScale = 1;
  bool breathing = false;  // the piece to pick next breathes gently

  void pop() { play(Kind::Pop); }
  void shake() { play(Kind::Shake); }
  Kind playing() const { return kind_; }
  void update() override;
  void describe(Fields& f) override;

 private:
  void play(Kind k);
  Kind kind_ = Kind::None;
  double startedAt_ = 0;
};

}  // namespace kt

#pragma once
// The word picture answers a touch: it hops and the word is said again.
#include "letters/spelling_game_controller.h"
#include "letters/spelling_wobble.h"

namespace kt {

class WordPictureTouch : public Behaviour {
  KT_BEHAVIOUR(WordPictureTouch)
 public:
  void onPointerDown(const PointerEvent&) override {
    if (auto* w = get<TileWobble>()) w->pop();
    if (auto* g = scene().findBehaviour<SpellGameController>()) g->SayWord();
  }
};

}  // namespace kt

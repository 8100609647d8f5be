#pragma once
// A letter tile of the spelling game: pressed, dragged over the places and dropped. It snaps
// in on the place of the current position when it lands within one unit of it on each axis;
// anywhere else it flies back to where the drag started.
#include <string>

#include "platform/core/handle.h"
#include "platform/core/template.h"
#include "platform/math/math.h"
#include "platform/core/behaviour.h"

namespace kt {

class Collider2D;
class TileWobble;

class Alphabet : public Behaviour {
  KT_BEHAVIOUR(Alphabet)
 public:
  static constexpr float kSnapWindow = 1;       // on each axis
  static constexpr float kSparkleRise = 0.34f;  // above the tile
  static constexpr float kSparkleSeconds = 5;

  TemplateRef partcle_prefab;
  Vec2 initialPosition{};
  Handle<GameObject> collidedObj;
  bool isMatched = false;
  bool isLocked = false;

  static inline bool isMouseDown = false;
  static inline bool isPerfect = false;
  static inline std::string alphabetName;

  void start() override;
  void onPointerDown(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onTriggerEnter(GameObject& other) override;
  void onTriggerExit(GameObject& other) override;
  void describe(Fields& f) override;

 private:
  void snapIn(GameObject& place);
  void goBack();
  TileWobble* animator() const;
};

}  // namespace kt

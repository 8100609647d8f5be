#pragma once
// One stroke of a traceable figure: its fill image grows as the finger moves along it, its
// start point begins it and its number markers show the stroke order.
#include <cstdint>

#include "platform/core/behaviour.h"

namespace kt {
class Image;
}

namespace kt::letters {

class Shape;

enum class FillMethod : std::int32_t { Radial = 0, Linear = 1, Point = 2 };
enum class ShapeType : std::int32_t { Horizontal = 0, Vertical = 1 };

class Path : public Behaviour {
  KT_BEHAVIOUR(Path)
 public:
  bool flip = false;
  bool completed = false;
  FillMethod fillMethod = FillMethod::Linear;
  ShapeType type = ShapeType::Horizontal;
  float offset = 0;          // degrees
  float completeOffset = 0.8f;
  Handle<GameObject> firstNumber, secondNumber;
  bool autoFill = false;
  bool quarterRestriction = false;
  float radialAngleOffset = 0;  // degrees
  Handle<Shape> shape;

  void awake() override;

  void AutoFill();
  void Reset();
  void SetNumbersStatus(bool status);
  void SetNumbersVisibility(bool visible);
  void EnableStartCollider();
  void DisableStartCollider();

  // The image of the child tagged "Fill", or none.
  Image* fillImage() const;
  // The direct children tagged "Number" of the child "Numbers".
  std::vector<GameObject*> numberMarkers() const;
  void describe(Fields& f) override;

 private:
  bool priorityOrder() const;
  void setStartCollider(bool on);
  Routine fillUp();
  Routine drain();
};

}  // namespace kt::letters

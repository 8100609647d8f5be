#pragma once
// A letter made of several figures, traced one after another in list order.
#include <vector>

#include "platform/core/behaviour.h"

namespace kt::letters {

class Shape;

class CompoundShape : public Behaviour {
  KT_BEHAVIOUR(CompoundShape)
 public:
  std::vector<Handle<Shape>> shapes;

  int GetCurrentShapeIndex() const;
  // By the identity number of the shape's object; -1 when none.
  int GetShapeIndexByInstanceID(int id) const;
  bool IsCompleted() const;
  void describe(Fields& f) override;
};

}  // namespace kt::letters

/*
 * Answers questions about a letter's figures by scanning the shape list afresh on each call, so
 * progress is kept only in each shape's completed flag.
 */
#include "letters/compound_shape.h"

#include "letters/shape.h"
#include "platform/core/engine.h"

namespace kt::letters {

// The first unfinished shape is the current one: if shape 0 is completed and shape 1 is not, the
// answer is 1. Empty handles are skipped, and -1 means nothing is left to trace.
int CompoundShape::GetCurrentShapeIndex() const {
  for (std::size_t i = 0; i < shapes.size(); ++i)
    if (const Shape* s = shapes[i].get(); s && !s->completed) return static_cast<int>(i);
  return -1;
}

int CompoundShape::GetShapeIndexByInstanceID(int id) const {
  for (std::size_t i = 0; i < shapes.size(); ++i)
    if (const Shape* s = shapes[i].get(); s && s->gameObject().instanceId() == id) return static_cast<int>(i);
  return -1;
}

// Agrees with GetCurrentShapeIndex giving -1, so an empty list or one with only empty handles
// counts as completed.
bool CompoundShape::IsCompleted() const {
  for (const auto& h : shapes)
    if (const Shape* s = h.get(); s && !s->completed) return false;
  return true;
}

void CompoundShape::describe(Fields& f) {
  f.field("shapes", shapes);
  f.value("GetCurrentShapeIndex", [this] { return Value(GetCurrentShapeIndex()); });
  f.value("IsCompleted", [this] { return Value(IsCompleted()); });
  // By an object's identity number; the answer goes to the log.
  f.opWithArg("GetShapeIndexByInstanceID", [this](const Value& v) {
    int id = 0;
    detail::fromValue(v, id);
    engine().log().info("CompoundShape: GetShapeIndexByInstanceID(" + std::to_string(id) + ") is " +
                        std::to_string(GetShapeIndexByInstanceID(id)));
  });
}

}  // namespace kt::letters

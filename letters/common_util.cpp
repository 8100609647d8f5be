/*
 * Finds direct children by tag and turns a rectangle's transform into a screen rectangle.
 */
#include "letters/common_util.h"

#include "platform/core/engine.h"
#include "platform/core/ui.h"

namespace kt::letters {

GameObject* CommonUtil::FindChildByTag(const GameObject* parent, std::string_view tag) {
  if (!parent || tag.empty()) return nullptr;
  for (GameObject* c : parent->children())
    if (c->tag == tag) return c;
  return nullptr;
}

// Matches come back in child order, and a missing parent or empty tag gives an empty list, so
// callers can loop without a check.
std::vector<GameObject*> CommonUtil::FindChildrenByTag(const GameObject* parent, std::string_view tag) {
  std::vector<GameObject*> out;
  if (!parent || tag.empty()) return out;
  for (GameObject* c : parent->children())
    if (c->tag == tag) out.push_back(c);
  return out;
}

Rect CommonUtil::RectTransformToScreenSpace(const RectTransform& t) {
  const Transform& tr = t.gameObject().transform();
  Vec3 p = tr.position();
  Vec3 s = tr.lossyScale();
  Rect own = t.canvasRect();
  // The y axis is flipped: with a screen 720 high, a world y of 100 becomes 620.
  return {p.x, t.engine().screenSize().y - p.y, own.w * s.x, own.h * s.y};
}

}  // namespace kt::letters

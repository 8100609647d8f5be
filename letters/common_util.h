#pragma once
// Stateless helpers of the tracing shapes: children by tag and a rectangle's size on screen.
#include <string_view>
#include <vector>

#include "platform/core/components.h"

namespace kt {
class GameObject;
class RectTransform;
}  // namespace kt

namespace kt::letters {

struct CommonUtil {
  // First direct child with this tag; none for an empty tag or no parent. Grandchildren are not searched.
  static GameObject* FindChildByTag(const GameObject* parent, std::string_view tag);
  static std::vector<GameObject*> FindChildrenByTag(const GameObject* parent, std::string_view tag);
  // x, y: world position (y counted from the bottom of the screen); width, height: own size
  // times world scale.
  static Rect RectTransformToScreenSpace(const RectTransform& t);
};

}  // namespace kt::letters

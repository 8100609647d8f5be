#pragma once
// Letters keep two views of one layout: transforms in canvas units with y up (what tracing
// and the 2D colliders read, through a tracing camera that sees one world unit per canvas
// unit) and rectangles anchored at their parent's centre (what the screen draws).
#include "platform/core/game_object.h"
#include "platform/core/ui.h"

namespace kt::letters {

inline void placeUi(GameObject& obj, Vec2 local) {
  obj.transform().localPosition = {local.x, local.y, 0};
  if (auto* rt = obj.get<RectTransform>()) rt->anchoredPosition = {local.x, -local.y};
}

inline RectTransform& addUiRect(GameObject& obj, Vec2 local, Vec2 size) {
  auto& rt = obj.add<RectTransform>();
  rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
  rt.sizeDelta = size;
  placeUi(obj, local);
  return rt;
}

}  // namespace kt::letters

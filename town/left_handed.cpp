/*
 * Flips on-screen controls and stick touch areas left for right when the kLeftHanded preference is
 * 1, and otherwise leaves them alone. No record of a flip is kept, so calling it again on the same
 * controls puts them back.
 */
#include "town/left_handed.h"

#include <utility>

#include "platform/core/engine.h"
#include "platform/core/ui.h"
#include "platform/prefs/preference_store.h"
#include "platform/world/touch_joystick.h"
#include "shell/keys.h"

namespace kt {

namespace {
void mirror(GameObject& o) {
  auto* rt = o.get<RectTransform>();
  if (!rt) return;
  if (rt->anchorMin.x == 0 && rt->anchorMax.x == 1) {
    for (GameObject* c : o.children()) mirror(*c);
    // The steering arrows move to the other hand as a pair, the left one still on the left.
    GameObject* left = o.find("LeftButton");
    GameObject* right = o.find("RightButton");
    auto* l = left ? left->get<RectTransform>() : nullptr;
    auto* r = right ? right->get<RectTransform>() : nullptr;
    if (l && r && l->anchorMin.x == r->anchorMin.x) std::swap(l->anchoredPosition.x, r->anchoredPosition.x);
    return;
  }
  // Kept because the next line overwrites it: anchors 0.1 and 0.3 become 0.7 and 0.9.
  const float min = rt->anchorMin.x;
  rt->anchorMin.x = 1 - rt->anchorMax.x;
  rt->anchorMax.x = 1 - min;
  rt->pivot.x = 1 - rt->pivot.x;
  rt->anchoredPosition.x = -rt->anchoredPosition.x;
}
}  // namespace

void mirrorForLeftHand(Scene& s, const std::vector<GameObject*>& controls, const std::vector<TouchJoystick*>& sticks) {
  if (s.engine().prefs().getInt(keys::kLeftHanded) != 1) return;
  for (GameObject* o : controls)
    if (o) mirror(*o);
  // The area's x is its left edge: 0.1 with width 0.3 becomes 0.6.
  for (TouchJoystick* j : sticks)
    if (j) j->area.x = 1 - j->area.x - j->area.w;
}

}  // namespace kt

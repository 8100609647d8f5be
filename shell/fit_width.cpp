/*
 * Shrinks a row of widgets by one common share, worked out from the layout add() recorded and not
 * from the current one, so repeated calls do not shrink it further.
 */
#include "shell/fit_width.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/ui.h"

namespace kt {

void FitWidth::add(GameObject& widget, bool across) {
  auto* rt = widget.get<RectTransform>();
  if (!rt) return;
  widgets_.push_back({rt, rt->anchoredPosition, rt->sizeDelta, across});
  applied_ = false;
}

void FitWidth::follow() {
  const Canvas* c = owningCanvas(gameObject());
  const Vec2 screen = engine().screenSize();
  const float scale = c ? c->scale(screen) : 0;
  if (!(scale > 0) || !(width > fixed)) return;
  // With width 1000 and fixed 200, a canvas 800 units across gives 600 / 800 = 0.75.
  const float share = std::clamp((screen.x / scale - fixed) / (width - fixed), 0.f, 1.f);
  if (applied_ && std::fabs(share - share_) < 1e-4f) return;
  share_ = share;
  applied_ = true;
  for (Widget& w : widgets_)
    if (RectTransform* rt = w.rect.get()) {
      rt->anchoredPosition.x = w.offset.x * share;
      if (w.across) rt->sizeDelta.x = w.size.x * share;
    }
}

}  // namespace kt

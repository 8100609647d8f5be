/*
 * Lays out interface rectangles, finds the object under a screen point and runs button presses.
 * Layout is computed on demand: a rectangle asks its parent for its area, up to the nearest
 * canvas, and screenRect() turns the canvas units into pixels. Both the hit test and a button's
 * release check use that pixel rectangle, so they follow the current screen size and clear bands.
 * A press must reach onPointerDown before onPointerUp can lead to click(), which picks between the
 * callable, the bound member and the named operation.
 */
#include "platform/core/ui.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace kt {

const Canvas* owningCanvas(const GameObject& obj) {
  for (const GameObject* o = &obj; o; o = o->parent())
    if (auto* c = o->get<Canvas>()) return c;
  return nullptr;
}

namespace {

// In canvas units: the area it lays out in, or (`full`) the whole screen.
Rect canvasArea(const Canvas& c, Vec2 screen, bool full) {
  float scale = c.scale(screen);
  // The scale drops to 0 when the clear bands take up the whole reference height; returning a
  // zero-width area here avoids dividing by it.
  if (!(scale > 0)) return {0, 0, 0, c.referenceHeight};
  if (!full) return {0, 0, screen.x / scale, c.referenceHeight};
  Vec2 o = c.origin(screen);
  // Undoes the canvas's offset and shrinking. With a 1280x720 screen, referenceHeight 720 and
  // clearTop 72, the scale is 0.9 and the origin 72 pixels down, so the full area starts at -80
  // and is 800 units high.
  return {0, -o.y / scale, screen.x / scale, screen.y / scale};
}

// `full`: as the whole screen lays it out (a bleeding rect and its bleeding parents).
Rect rectOf(const GameObject& obj, Vec2 screen, bool full) {
  auto* rt = obj.get<RectTransform>();
  if (auto* c = obj.get<Canvas>()) return canvasArea(*c, screen, full);
  const GameObject* parent = obj.parent();
  Rect p;
  if (parent && !parent->get<Canvas>()) {
    auto* prt = parent->get<RectTransform>();
    // Bleeding passes up only through an unbroken chain of bleeding parents; the first one without
    // it is laid out in the canvas's own area, and everything below anchors to that.
    p = rectOf(*parent, screen, full && prt && prt->bleed);
  } else {
    const Canvas* c = owningCanvas(obj);
    p = c ? canvasArea(*c, screen, full) : Rect{0, 0, screen.x, screen.y};
  }
  if (!rt) return p;
  float x0 = p.x + rt->anchorMin.x * p.w, x1 = p.x + rt->anchorMax.x * p.w;
  float y0 = p.y + rt->anchorMin.y * p.h, y1 = p.y + rt->anchorMax.y * p.h;
  // With anchors 0 and 1 across a 1280-wide parent, a sizeDelta.x of -40 gives a width of 1240; a
  // centred pivot lands at 640, so the left edge is at 20.
  float w = x1 - x0 + rt->sizeDelta.x, h = y1 - y0 + rt->sizeDelta.y;
  float px = x0 + (x1 - x0) * rt->pivot.x + rt->anchoredPosition.x;
  float py = y0 + (y1 - y0) * rt->pivot.y + rt->anchoredPosition.y;
  return {px - rt->pivot.x * w, py - rt->pivot.y * h, w, h};
}

// A canvas inside another canvas is drawn and hit-tested as part of it.
bool isTopCanvas(const Canvas& c) {
  for (const GameObject* o = c.gameObject().parent(); o; o = o->parent())
    if (o->get<Canvas>()) return false;
  return true;
}

// Lists parents before their children and siblings in order, which lets the hit test walk the list
// backwards to try the deepest, latest objects first. An inactive object cuts off its whole
// subtree.
void collectTargets(GameObject& obj, std::vector<GameObject*>& out) {
  if (!obj.activeInHierarchy()) return;
  for (auto& b : obj.behaviours())
    if (auto* g = dynamic_cast<Graphic*>(b.get()); g && g->enabled() && g->raycastTarget) {
      out.push_back(&obj);
      break;
    }
  for (auto* c : obj.children()) collectTargets(*c, out);
}
}  // namespace

Rect RectTransform::canvasRect() const { return rectOf(gameObject(), engine().screenSize(), bleed); }

Rect RectTransform::screenRect() const {
  Vec2 screen = engine().screenSize();
  Rect r = canvasRect();
  const Canvas* c = owningCanvas(gameObject());
  float s = c ? c->scale(screen) : 1;
  Vec2 o = c ? c->origin(screen) : Vec2{};
  return {o.x + r.x * s, o.y + r.y * s, r.w * s, r.h * s};
}

void RectTransform::describe(Fields& f) {
  f.field("anchoredPositionX", anchoredPosition.x);
  f.field("anchoredPositionY", anchoredPosition.y);
  f.field("width", sizeDelta.x);
  f.field("height", sizeDelta.y);
}

void Image::describe(Fields& f) {
  f.field("sprite", sprite);
  f.field("fillAmount", fillAmount);
  f.field("fillOrigin", fillOrigin);
  f.field("fillClockwise", fillClockwise);
  f.field("fillMethod", fillMethod);
  f.field("raycastTarget", raycastTarget);
  f.field("alpha", color.a);
}

void Text::describe(Fields& f) {
  f.field("text", text);
  f.field("fontSize", fontSize);
}

void Button::setTarget(Behaviour& controller, std::string op, Value arg, std::function<void(Behaviour&)> method) {
  target = Handle<Behaviour>(&controller);
  operation = std::move(op);
  argument = std::move(arg);
  method_ = std::move(method);
  methodTarget_ = method_ ? Handle<Behaviour>(&controller) : Handle<Behaviour>();
}

// `target` is public and may be pointed elsewhere after binding. The stored member pointer casts
// to the bound controller's class, so it is used only while both handles give the same live
// object; otherwise click() falls back to the operation name.
Behaviour* Button::methodTarget() const {
  Behaviour* t = target.get();
  return method_ && t && t == methodTarget_.get() ? t : nullptr;
}

// Tries the same choices as click() without running them, and ignores `interactable`.
bool Button::resolves() const {
  if (onClick) return true;
  Behaviour* t = target.get();
  return t && (methodTarget() || t->fields().findOp(operation));
}

void Button::click() {
  if (!interactable) return;
  if (onClick) {
    onClick();
  } else if (Behaviour* m = methodTarget()) {
    method_(*m);
  } else if (Behaviour* t = target.get()) {
    t->callOperation(operation, argument);
  } else {
    engine().log().error("Button " + gameObject().path() + " is bound to nothing");
  }
}

void Button::onPointerDown(const PointerEvent&) {
  if (interactable) pressedVisual_ = true;
}

void Button::onPointerUp(const PointerEvent& e) {
  // Without an accepted press there is no click; onDisable() also clears the flag, so a button
  // hidden while held stays silent.
  if (!pressedVisual_) return;
  pressedVisual_ = false;
  // Small fingers slide: a release a little outside the button still counts.
  if (auto* rt = get<RectTransform>()) {
    Rect r = rt->screenRect();
    // A 100x40 button gains 25 pixels left and right and 10 above and below. One with no area, or
    // no RectTransform, accepts a release anywhere.
    float mx = r.w * 0.25f, my = r.h * 0.25f;
    Rect loose{r.x - mx, r.y - my, r.w + 2 * mx, r.h + 2 * my};
    if (r.w > 0 && r.h > 0 && !loose.contains(e.screen)) return;
  }
  click();
}

void Button::describe(Fields& f) {
  f.field("interactable", interactable);
  f.field("operation", operation);
  f.op("Click", [this] { click(); });
}

void Slider::describe(Fields& f) {
  f.field("value", value);
  f.field("minValue", minValue);
  f.field("maxValue", maxValue);
}

void Text3D::describe(Fields& f) {
  f.field("text", text);
  f.field("characterSize", characterSize);
}

GameObject* uiHitTest(const Scene& scene, Vec2 screen) { return uiHitTest(std::vector<const Scene*>{&scene}, screen); }

GameObject* uiHitTest(const std::vector<const Scene*>& scenes, Vec2 screen) {
  std::vector<const Canvas*> canvases;
  for (const Scene* s : scenes)
    for (auto* b : s->behaviours())
      if (s->belongsHere(b))
        if (auto* c = dynamic_cast<const Canvas*>(b); c && c->isActiveAndEnabled() && isTopCanvas(*c))
          canvases.push_back(c);
  // Higher sorting order on top; among equals, the later canvas.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
  for (std::size_t i = 0; i < canvases.size(); ++i) {
    // Reverse creation order among canvases of one sorting order.
    std::size_t j = i;
    while (j + 1 < canvases.size() && canvases[j + 1]->sortingOrder == canvases[i]->sortingOrder) ++j;
    // The test compares before decrementing, so k runs from j down to i without wrapping below 0.
    // Sorting orders 5, 0, 0 are visited as indices 0, 2, 1.
    for (std::size_t k = j + 1; k-- > i;) {
      std::vector<GameObject*> targets;
      collectTargets(canvases[k]->gameObject(), targets);
      for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        auto* rt = (*it)->get<RectTransform>();
        if (rt && rt->screenRect().contains(screen)) return *it;
      }
    }
    i = j;
  }
  return nullptr;
}

}  // namespace kt

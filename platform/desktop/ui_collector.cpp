/*
 * Turns canvases into a flat list of UI items and particle quads. collectUi picks the outermost
 * canvases, sorts them and sends a Walker down each tree. At an object the Walker takes the
 * laid-out rectangle, adds the object's scale and press effect to the Affine from its parent, and
 * pushes items for the result. Layout rectangles stay unscaled on the way down, and the Affine
 * carries the scaling. A parent's items go in before its children's.
 */
#include "platform/desktop/ui_collector.h"

#include <algorithm>
#include <cmath>

#include "platform/core/hold_button.h"
#include "platform/core/renderables.h"
#include "platform/core/ui.h"
#include "platform/desktop/fill_mapping.h"

namespace kt::desktop {
namespace {

// Scaling around pivots, composed down the tree: p -> offset + scale * p.
struct Affine {
  float sx = 1, sy = 1, ox = 0, oy = 0;
  Rect apply(const Rect& r) const {
    // A negative scale swaps the edges, so the smaller one is taken and the size stays positive:
    // with sx -1 and ox 200, x 50 and width 30 give edges 150 and 120, so x 120.
    float x0 = ox + sx * r.x, x1 = ox + sx * (r.x + r.w);
    float y0 = oy + sy * r.y, y1 = oy + sy * (r.y + r.h);
    return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
  }
  // This mapping after a scale of (s) around point p.
  Affine around(Vec2 p, float ssx, float ssy) const {
    Affine a;
    a.sx = sx * ssx;
    a.sy = sy * ssy;
    // Keeps p where it was: from the identity, half scale around x 100 gives ox 50, and 50 + 0.5 *
    // 100 is 100 again.
    a.ox = ox + sx * (p.x - p.x * ssx);
    a.oy = oy + sy * (p.y - p.y * ssy);
    return a;
  }
};

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
gfx::UiRect toUi(const Rect& r) { return {r.x, r.y, r.w, r.h}; }

gfx::TextAlign alignOf(TextAlign a) {
  switch (a) {
    case TextAlign::Left: return gfx::TextAlign::Left;
    case TextAlign::Right: return gfx::TextAlign::Right;
    case TextAlign::Center: break;
  }
  return gfx::TextAlign::Center;
}

bool isTopCanvas(const Canvas& c) {
  // A canvas inside another is reached by the walk from the outer one; starting there too would
  // push its items twice.
  for (const GameObject* o = c.gameObject().parent(); o; o = o->parent())
    if (o->get<Canvas>()) return false;
  return true;
}

struct Walker {
  Vec2 screen;
  float canvasScale;
  const TextureLookup& textures;
  ParticleBridge* particles;
  float dt;
  UiOutput out;

  void image(const Image& img, const Rect& r, float shadeBy, float uniform) {
    if (img.type == ImageType::Filled && img.fillAmount <= 0) return;  // nothing of it shows
    Color c = shade(times(img.color, img.sprite.color), shadeBy);
    if (!img.sprite.emoji.empty()) {
      gfx::UiEmoji e;
      e.emoji = img.sprite.emoji;
      e.rect = toUi(r);
      e.tint = c;
      out.items.push_back(gfx::uiEmoji(std::move(e)));
      return;
    }
    gfx::UiImage u;
    u.rect = toUi(r);
    u.color = c;
    u.texture = textures.spriteTexture(img.sprite);
    // Follows the smaller axis scale: radius 10 at canvas scale 1.5, drawn at 0.5 by 1, becomes
    // 7.5 pixels.
    u.cornerRadius = std::max(0.f, img.cornerRadius) * canvasScale * uniform;
    u.filled = img.type == ImageType::Filled;
    u.fillMethod = toGfx(img.fillMethod);
    u.fillOrigin = toGfxOrigin(img.fillMethod, img.fillOrigin);
    u.fillAmount = img.fillAmount;
    u.fillClockwise = img.fillClockwise;
    out.items.push_back(gfx::uiImage(u));
  }

  void text(const Text& t, const Rect& r, float sy) {
    if (t.text.empty()) return;
    gfx::UiText u;
    u.text = t.text;
    u.rect = toUi(r);
    u.wrap = true;
    // Letters are made at the laid-out size; animated scales stretch them on the GPU, so a
    // pop-in does not make new letters every frame.
    u.style.size = std::max(1.f, t.fontSize * canvasScale);
    u.scale = sy;
    u.style.bold = t.bold;
    u.style.color = t.color;
    u.style.align = alignOf(t.align);
    if (t.outline.a > 0) {
      u.style.effect = gfx::TextEffect::Outline;
      u.style.effectColor = t.outline;
      u.style.effectSize = std::max(1, static_cast<int>(std::lround(3 * canvasScale)));
    }
    // Runs last because the outline is part of what is measured. Dividing by sy undoes the
    // animated scale, so a 150 by 30 rectangle at 0.5 is fitted as 300 by 60 and the size holds
    // still through a pop-in. Near zero the quotient would blow up, so the asked size stands.
    if (textures.fitText && sy > 0.01f) u.style.size = textures.fitText(u.text, u.style, {r.w / sy, r.h / sy}).size;
    out.items.push_back(gfx::uiText(std::move(u)));
  }

  // A slider with no pictures of its own: a rounded track, the filled part and a knob.
  void slider(const Slider& s, const Rect& r) {
    float h = std::min(r.h, r.w);
    gfx::UiImage track;
    track.rect = toUi(r);
    track.color = Color::rgb(0xe6f0ff);
    track.cornerRadius = h * 0.5f;
    out.items.push_back(gfx::uiImage(track));
    gfx::UiImage fill = track;
    fill.color = Color::rgb(0x6bc7ff);
    // Never narrower than the round ends need: a 200 by 20 track at 0.05 gets 20, not 10.
    fill.rect.w = std::max(h, r.w * s.normalized());
    out.items.push_back(gfx::uiImage(fill));
    gfx::UiImage knob;
    float d = r.h * 1.3f;
    // Centred on the value, so at either end half the knob hangs over the track.
    knob.rect = {r.x + r.w * s.normalized() - d * 0.5f, r.y + (r.h - d) * 0.5f, d, d};
    knob.color = Color::rgb(0xffd84a);
    knob.cornerRadius = d * 0.5f;
    out.items.push_back(gfx::uiImage(knob));
  }

  void walk(GameObject& obj, const Rect& parentRect, const Affine& parentMap) {
    if (!obj.activeInHierarchy()) return;
    auto* rt = obj.get<RectTransform>();
    Rect rect = rt && rt->enabled() ? rt->screenRect() : parentRect;
    Affine map = parentMap;
    Vec3 ls = obj.transform().localScale;
    if (ls.x != 1 || ls.y != 1) {
      Vec2 pivot = rt ? Vec2{rect.x + rt->pivot.x * rect.w, rect.y + rt->pivot.y * rect.h} : rect.center();
      map = map.around(pivot, ls.x, ls.y);
    }
    const Button* button = obj.get<Button>();
    const HoldButton* hold = obj.get<HoldButton>();
    bool pressed = (button && button->enabled() && button->isPressed()) || (hold && hold->enabled() && hold->held());
    // Goes into the map handed to the children, so a button's label scales with it; the pressed
    // shade reaches only this object's own images.
    if (pressed) map = map.around(rect.center(), kPressedScale, kPressedScale);
    Rect shown = map.apply(rect);
    float sy = std::fabs(map.sy), uniform = std::min(std::fabs(map.sx), std::fabs(map.sy));
    // An object whose size is not finite pushes nothing itself, but its children are still walked.
    if (std::isfinite(shown.w) && std::isfinite(shown.h)) {
      for (auto& b : obj.behaviours()) {
        if (!b->enabled()) continue;
        if (auto* img = dynamic_cast<const Image*>(b.get())) image(*img, shown, pressed ? kPressedShade : 1, uniform);
        else if (auto* t = dynamic_cast<const Text*>(b.get())) text(*t, shown, sy);
        else if (auto* s = dynamic_cast<const Slider*>(b.get()); s && obj.childCount() == 0) slider(*s, shown);
        else if (auto* p = dynamic_cast<ParticleEffect*>(b.get()); p && particles) {
          Vec2 c = shown.center();
          // The presets are sized for the world; 72 px a unit at 720 p reads well on screen.
          particles->visit(*p, {c.x, c.y, 0}, true, 72 * canvasScale, dt, out.particles);
        }
      }
    }
    // The unscaled rect goes with the map; passing shown would scale the children twice.
    for (GameObject* c : obj.children()) walk(*c, rect, map);
  }
};

}  // namespace

void collectUi(const std::vector<const Scene*>& scenes, Vec2 screen, const TextureLookup& textures,
               ParticleBridge* particles, float dt, UiOutput out) {
  std::vector<const Canvas*> canvases;
  for (const Scene* s : scenes)
    for (Behaviour* b : s->behaviours())
      if (s->belongsHere(b))
        if (auto* c = dynamic_cast<const Canvas*>(b); c && c->isActiveAndEnabled() && isTopCanvas(*c))
          canvases.push_back(c);
  // Stable, so canvases of equal order keep the order of the scenes: buildFrame's persistent scene
  // comes after the current one.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  Rect full{0, 0, screen.x, screen.y};
  for (const Canvas* c : canvases) {
    Walker w{screen, c->scale(screen), textures, particles, dt, out};
    w.walk(c->gameObject(), full, Affine{});
  }
}

}  // namespace kt::desktop

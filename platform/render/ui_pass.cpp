/*
 * Turns a frame's screen items into pixel-space quads and passes them to the shared quad batch.
 * draw() sets the GL state, opens the batch, sends items to image, text or emoji in list order,
 * adds particles and the fade, then flushes. Depth testing is off, so the order of adding alone
 * decides what lies on top. screenLayerAlpha draws nothing: it tells how strongly one item covers
 * the whole screen, which is the kind of item draw() is told about through firstItem and
 * foldedDim.
 */
#include "platform/render/ui_pass.h"

#include <algorithm>
#include <cmath>

#include "platform/render/fill.h"
#include "platform/render/particle_atlas.h"

namespace kt::gfx {
namespace {

// Corners go bottom-left, bottom-right, top-right, top-left as seen on screen. With y pointing
// down the bottom edge is y + h: {10, 20, 30, 40} puts corner 0 at (10, 60) and corner 2 at (40,
// 20).
Quad rectQuad(const UiRect& r) {
  Quad q;
  q.corners[0] = {r.x, r.y + r.h, 0};
  q.corners[1] = {r.x + r.w, r.y + r.h, 0};
  q.corners[2] = {r.x + r.w, r.y, 0};
  q.corners[3] = {r.x, r.y, 0};
  q.sizePixels = {r.w, r.h};
  return q;
}

// Infinity would pass the size tests, so finiteness is checked separately.
bool usable(const UiRect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h) && r.w > 0 && r.h > 0;
}

}  // namespace

float screenLayerAlpha(const UiItem& it, const TextureStore& textures, int width, int height) {
  if (it.kind != UiItem::Kind::Image) return 0;
  const UiImage& i = it.image;
  bool unfilled = !i.filled || i.fillAmount >= 1;
  // The rectangle may overhang the screen but not fall short: on a 1280 wide screen x = -10 with w
  // = 1300 reaches 1290 and counts, while w = 1285 ends at 1275 and does not.
  bool layer = usable(i.rect) && i.cornerRadius <= 0 && unfilled && textures.get(i.texture).allWhite() &&
               i.rect.x <= 0 && i.rect.y <= 0 && i.rect.x + i.rect.w >= static_cast<float>(width) &&
               i.rect.y + i.rect.h >= static_cast<float>(height);
  // A NaN alpha fails the comparison and gives 0; values above 1 count as opaque.
  return layer && i.color.a > 0 ? std::min(i.color.a, 1.f) : 0;
}

// Maps x from 0..w to -1..1 and y from 0..h to 1..-1, as clip space points up. At w = 800, x = 200
// lands on 200 * 2 / 800 - 1 = -0.5. A zero size is taken as 1 to avoid dividing by it.
Mat4 screenProjection(int w, int h) {
  Mat4 m;
  m.at(0, 0) = 2.f / static_cast<float>(std::max(w, 1));
  m.at(1, 1) = -2.f / static_cast<float>(std::max(h, 1));
  m.at(0, 3) = -1;
  m.at(1, 3) = 1;
  return m;
}

void UiPass::image(const UiImage& i) {
  // Invisible pictures (tap areas) would still be shaded pixel by pixel.
  if (!usable(i.rect) || !(i.color.a > 0)) return;
  Quad q = rectQuad(i.rect);
  q.uvMin = i.uvMin;
  q.uvMax = i.uvMax;
  q.color = i.color;
  // Beyond half the shorter side the corners would overlap: a 100x40 picture asking for 30 gets
  // 20.
  q.cornerRadius = std::clamp(i.cornerRadius, 0.f, std::min(i.rect.w, i.rect.h) * 0.5f);
  q.fill = fillMask(i.filled, i.fillMethod, i.fillAmount, i.fillOrigin, i.fillClockwise);
  const Texture& tex = textures_->get(i.texture);
  // Splitting needs an all-white texture because every piece carries the uv range of the whole. An
  // area of exactly 32768, such as 256x128, is already split.
  if (q.cornerRadius > 0 && q.fill.kind == 0 && tex.allWhite() && i.rect.w * i.rect.h >= kSplitArea) {
    roundedInPieces(q, i.rect, tex);
    return;
  }
  // A rounded picture with a fill skips this and keeps its mask on the quad.
  if (q.fill.kind > 0 && q.cornerRadius <= 0) {
    // The visible part as geometry, drawn as a plain picture; a full fill is the plain picture.
    FillMask fill = q.fill;
    q.fill = {};
    if (fill.amount < 1) {
      quads_->addTriangles(q, fillTriangles(fill), tex);
      return;
    }
  }
  // False means nothing is left to draw.
  if (trimToContent(q, tex)) quads_->add(q, tex);
}

void UiPass::roundedInPieces(const Quad& whole, const UiRect& r, const Texture& white) {
  // Only the corners and a thin rim need the rounded-corner work per pixel; the rest of a big
  // panel is a plain colour (opaque ones are drawn without blending). The rim keeps straight
  // edges smooth at fractional positions.
  constexpr float kRim = 2;
  // The rim is never wider than the corner, or it would overlap the middle and blend twice.
  float c = whole.cornerRadius, e = std::min(kRim, c);
  float x0 = r.x, x1 = r.x + c, x2 = r.x + r.w - c, x3 = r.x + r.w;
  float y0 = r.y, y1 = r.y + c, y2 = r.y + r.h - c, y3 = r.y + r.h;
  auto piece = [&](float ax, float ay, float bx, float by, bool rounded) {
    // Drops empty pieces: a 400x100 panel with radius 50 has y1 equal to y2, so its side strips
    // vanish.
    if (!(bx > ax) || !(by > ay)) return;
    Quad q = rectQuad({ax, ay, bx - ax, by - ay});
    q.color = whole.color;
    q.uvMin = whole.uvMin;
    q.uvMax = whole.uvMax;
    // Size and local range refer to the whole panel, so each piece shows its own part of one
    // rounded shape. In a 400x200 panel with radius 20 the top-left piece spans local (0, 0.9) to
    // (0.05, 1).
    q.sizePixels = whole.sizePixels;
    // Local v runs from the bottom (y3) to the top (y0).
    q.localMin = {(ax - r.x) / r.w, (y3 - by) / r.h};
    q.localMax = {(bx - r.x) / r.w, (y3 - ay) / r.h};
    q.cornerRadius = rounded ? whole.cornerRadius : 0;
    quads_->add(q, white);
  };
  // The rounded pieces first, then the plain ones: two batches, not one per piece.
  piece(x0, y0, x1, y1, true);
  piece(x2, y0, x3, y1, true);
  piece(x0, y2, x1, y3, true);
  piece(x2, y2, x3, y3, true);
  piece(x1, y0, x2, y0 + e, true);
  piece(x1, y3 - e, x2, y3, true);
  piece(x0, y1, x0 + e, y2, true);
  piece(x3 - e, y1, x3, y2, true);
  // The middle column runs from rim to rim and the side strips only from y1 to y2, so no pixel is
  // covered twice and a translucent panel stays even.
  piece(x1, y0 + e, x2, y3 - e, false);
  piece(x0 + e, y1, x1, y2, false);
  piece(x2, y1, x3 - e, y2, false);
}

void UiPass::text(const UiText& t) {
  if (t.text.empty() || !std::isfinite(t.rect.x) || !std::isfinite(t.rect.y)) return;
  float scale = std::isfinite(t.scale) ? t.scale : 1;
  if (scale <= 0.01f) return;
  // Wrapping happens before scaling, so the width is divided by the scale: 300 pixels at scale 1.5
  // wrap at 200. Zero is passed when wrapping is off.
  const Texture* tex = text_->get(t.text, t.style, t.wrap ? t.rect.w / scale : 0);
  if (!tex) return;
  auto w = static_cast<float>(tex->width()) * scale, h = static_cast<float>(tex->height()) * scale;
  float x = t.rect.x;
  // Text wider than its rectangle gives a negative shift here and overhangs both sides equally.
  if (t.style.align == TextAlign::Center) x += (t.rect.w - w) * 0.5f;
  if (t.style.align == TextAlign::Right) x += t.rect.w - w;
  float y = t.rect.y + (t.rect.h - h) * 0.5f;
  // Whole pixels keep unscaled letters sharp.
  bool unscaled = std::fabs(scale - 1) < 1e-4f;
  Quad q = rectQuad({unscaled ? std::round(x) : x, unscaled ? std::round(y) : y, w, h});
  q.text = true;
  q.color = t.style.color;
  q.edge = t.style.effect == TextEffect::None ? Color{0, 0, 0, 0} : t.style.effectColor;
  quads_->add(q, *tex);
}

void UiPass::emoji(const UiEmoji& e) {
  if (!usable(e.rect) || !(e.tint.a > 0)) return;
  const Texture* tex = emoji_->get(e.emoji);
  if (!tex) return;
  float aspect = static_cast<float>(tex->width()) / static_cast<float>(tex->height());
  float w = e.rect.w, h = e.rect.w / aspect;
  // Fits the width first, then the height if that is too tall: a 2:1 picture in 100x40 would be
  // 100x50, so it becomes 80x40.
  if (h > e.rect.h) {
    h = e.rect.h;
    w = h * aspect;
  }
  Quad q = rectQuad({e.rect.x + (e.rect.w - w) * 0.5f, e.rect.y + (e.rect.h - h) * 0.5f, w, h});
  q.color = e.tint;
  if (trimToContent(q, *tex)) quads_->add(q, *tex);
}

void UiPass::draw(const FrameDesc& f, int width, int height, std::size_t firstItem, std::size_t foldedDim) {
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colours are premultiplied, hence GL_ONE for the source.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  Fog none;
  quads_->begin(screenProjection(width, height), {0, 0, 0}, none,
                {static_cast<float>(width), static_cast<float>(height)});
  // Items before the folded layer are tinted by its colour; the loop clears the overlay on
  // reaching it, so later items keep their own.
  if (foldedDim < f.ui.size()) quads_->setOverlay(f.ui[foldedDim].image.color);
  for (std::size_t i = firstItem; i < f.ui.size(); ++i) {
    const UiItem& it = f.ui[i];
    if (i == foldedDim) {
      quads_->setOverlay({0, 0, 0, 0});
      continue;
    }
    switch (it.kind) {
      case UiItem::Kind::Image: image(it.image); break;
      case UiItem::Kind::Text: text(it.text); break;
      case UiItem::Kind::Emoji: emoji(it.emoji); break;
    }
  }
  for (const ParticleQuad& p : f.screenParticles) {
    // Cosine and sine already include half the size, so r and u are half-edges. At angle 0 and
    // size 10, corner 0 is 5 left and 5 down, the same corner order as rectQuad.
    float a = p.rotation * kDegToRad, c = std::cos(a) * p.size * 0.5f, s = std::sin(a) * p.size * 0.5f;
    // Screen y points down, so this turns clockwise on screen for positive angles.
    Vec3 r{c, s, 0}, u{s, -c, 0};
    Quad q;
    q.corners[0] = p.position - r - u;
    q.corners[1] = p.position + r - u;
    q.corners[2] = p.position + r + u;
    q.corners[3] = p.position - r + u;
    particleUv(p.shape, q.uvMin, q.uvMax);
    q.color = p.color;
    quads_->add(q, *atlas_);
  }
  if (f.fade.a > 0) {
    Quad q = rectQuad({0, 0, static_cast<float>(width), static_cast<float>(height)});
    q.color = f.fade;
    quads_->add(q, textures_->white());
  }
  // Sends out what is still queued while this pass's GL state is in force.
  quads_->flush();
}

}  // namespace kt::gfx

#include "letters/stroke_picture.h"

#include <algorithm>
#include <cmath>

namespace kt::letters {
namespace {

float segmentDistance2(Vec2 p, Vec2 a, Vec2 ab, float invLen2) {
  Vec2 ap = p - a;
  float t = std::clamp((ap.x * ab.x + ap.y * ab.y) * invLen2, 0.f, 1.f);
  Vec2 d = ap - ab * t;
  return d.x * d.x + d.y * d.y;
}

std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

std::shared_ptr<const Picture> strokePicture(const std::vector<Vec2>& points, float thickness, Vec2 size,
                                             float density, Color color) {
  auto pic = std::make_shared<Picture>();
  pic->width = std::max(1, static_cast<int>(std::ceil(size.x * density)));
  pic->height = std::max(1, static_cast<int>(std::ceil(size.y * density)));
  const auto w = static_cast<std::size_t>(pic->width), h = static_cast<std::size_t>(pic->height);
  // Squared distance in pixels to the nearest point of the centre line, segment by segment
  // over the rows and columns each segment's stroke can reach.
  float half = thickness * 0.5f * density;
  const float far2 = (half + 1) * (half + 1);
  const float solid2 = half > 1 ? (half - 1) * (half - 1) : 0;  // nearer than this: fully opaque anyway
  std::vector<float> dist(w * h, far2);
  std::vector<int> rowLo(h, pic->width), rowHi(h, -1);  // the columns any segment reached
  auto toPixel = [&](Vec2 p) { return Vec2{(p.x + size.x * 0.5f) * density, (size.y * 0.5f - p.y) * density}; };
  std::vector<Vec2> px;
  for (Vec2 p : points) px.push_back(toPixel(p));
  if (px.size() == 1) px.push_back(px[0]);
  for (std::size_t i = 0; i + 1 < px.size(); ++i) {
    Vec2 a = px[i], b = px[i + 1], ab = b - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    float inv = len2 > 0 ? 1 / len2 : 0;
    float reach = half + 1;
    int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - reach)));
    int y1 = std::min(pic->height - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + reach)));
    for (int y = y0; y <= y1; ++y) {
      // The stroke around this segment is convex: on one row it spans one run of columns,
      // found from the two round ends and the band between them.
      float py = static_cast<float>(y) + 0.5f;
      float lo = 1e9f, hi = -1e9f;
      for (Vec2 e : {a, b}) {
        float dy = py - e.y;
        if (std::fabs(dy) <= reach) {
          float dx = std::sqrt(reach * reach - dy * dy);
          lo = std::min(lo, e.x - dx), hi = std::max(hi, e.x + dx);
        }
      }
      if (std::fabs(ab.y) > 1e-4f) {
        float len = std::sqrt(len2);
        float slack = reach * len / std::fabs(ab.y);  // half the band's width along the row
        float t = std::clamp((py - a.y) / ab.y, 0.f, 1.f);
        float cx = a.x + ab.x * t;
        if (t > 0 && t < 1) lo = std::min(lo, cx - slack), hi = std::max(hi, cx + slack);
      } else if (std::fabs(py - a.y) <= reach) {
        lo = std::min({lo, a.x, b.x}), hi = std::max({hi, a.x, b.x});
      }
      int x0 = std::max(0, static_cast<int>(std::floor(lo))), x1 = std::min(pic->width - 1, static_cast<int>(std::ceil(hi)));
      float* row = &dist[static_cast<std::size_t>(y) * w];
      rowLo[static_cast<std::size_t>(y)] = std::min(rowLo[static_cast<std::size_t>(y)], x0);
      rowHi[static_cast<std::size_t>(y)] = std::max(rowHi[static_cast<std::size_t>(y)], x1);
      for (int x = x0; x <= x1; ++x) {
        if (row[x] <= solid2) continue;
        float d2 = segmentDistance2({static_cast<float>(x) + 0.5f, py}, a, ab, inv);
        if (d2 < row[x]) row[x] = d2;
      }
    }
  }
  // Colour everywhere, so filtering at the soft edge does not darken it; alpha only where
  // the stroke reaches.
  pic->rgba.resize(w * h * 4);
  const std::uint8_t rgb[3] = {channel(color.r), channel(color.g), channel(color.b)};
  for (std::size_t i = 0; i < w * h * 4; i += 4) pic->rgba[i] = rgb[0], pic->rgba[i + 1] = rgb[1], pic->rgba[i + 2] = rgb[2], pic->rgba[i + 3] = 0;
  const float alpha255 = color.a * 255.f;
  for (std::size_t y = 0; y < h; ++y)
    for (int x = rowLo[y]; x <= rowHi[y]; ++x) {
      std::size_t i = y * w + static_cast<std::size_t>(x);
      if (dist[i] < far2)
        pic->rgba[i * 4 + 3] =
            static_cast<std::uint8_t>(std::clamp(half - std::sqrt(dist[i]) + 0.5f, 0.f, 1.f) * alpha255 + 0.5f);
    }
  return pic;
}

std::shared_ptr<const Picture> badgePicture(float diameter, float density, Color fill) {
  auto pic = std::make_shared<Picture>();
  int n = std::max(2, static_cast<int>(std::ceil(diameter * density)));
  pic->width = pic->height = n;
  pic->rgba.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(n) * 4);
  float r = static_cast<float>(n) * 0.5f, ring = std::max(1.5f, r * 0.14f);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
      float d = std::sqrt(dx * dx + dy * dy);
      float alpha = std::clamp(r - d, 0.f, 1.f);
      float inner = std::clamp(r - ring - d, 0.f, 1.f);  // 1 inside the ring
      std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(n) + static_cast<std::size_t>(x)) * 4;
      pic->rgba[i + 0] = channel(1 + (fill.r - 1) * inner);
      pic->rgba[i + 1] = channel(1 + (fill.g - 1) * inner);
      pic->rgba[i + 2] = channel(1 + (fill.b - 1) * inner);
      pic->rgba[i + 3] = channel(alpha);
    }
  return pic;
}

}  // namespace kt::letters

#include "letters/stroke_picture.h"

#include <algorithm>
#include <cmath>

namespace kt::letters {
namespace {

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a, ap = p - a;
  float len2 = ab.x * ab.x + ab.y * ab.y;
  float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.f, 1.f) : 0.f;
  Vec2 d = ap - ab * t;
  return std::sqrt(d.x * d.x + d.y * d.y);
}

std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

std::shared_ptr<const Picture> strokePicture(const std::vector<Vec2>& points, float thickness, Vec2 size,
                                             float density, Color color) {
  auto pic = std::make_shared<Picture>();
  pic->width = std::max(1, static_cast<int>(std::ceil(size.x * density)));
  pic->height = std::max(1, static_cast<int>(std::ceil(size.y * density)));
  const auto w = static_cast<std::size_t>(pic->width), h = static_cast<std::size_t>(pic->height);
  // Distance in pixels to the nearest point of the centre line, segment by segment over each
  // segment's own neighbourhood only.
  std::vector<float> dist(w * h, 1e9f);
  float half = thickness * 0.5f * density;
  auto toPixel = [&](Vec2 p) { return Vec2{(p.x + size.x * 0.5f) * density, (size.y * 0.5f - p.y) * density}; };
  std::vector<Vec2> px;
  for (Vec2 p : points) px.push_back(toPixel(p));
  if (px.size() == 1) px.push_back(px[0]);
  for (std::size_t i = 0; i + 1 < px.size(); ++i) {
    Vec2 a = px[i], b = px[i + 1];
    int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - half - 2)));
    int x1 = std::min(pic->width - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + half + 2)));
    int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - half - 2)));
    int y1 = std::min(pic->height - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + half + 2)));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        float d = segmentDistance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, a, b);
        float& cell = dist[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)];
        cell = std::min(cell, d);
      }
  }
  pic->rgba.resize(w * h * 4);
  for (std::size_t i = 0; i < w * h; ++i) {
    float alpha = std::clamp(half - dist[i] + 0.5f, 0.f, 1.f) * color.a;
    pic->rgba[i * 4 + 0] = channel(color.r);
    pic->rgba[i * 4 + 1] = channel(color.g);
    pic->rgba[i * 4 + 2] = channel(color.b);
    pic->rgba[i * 4 + 3] = channel(alpha);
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

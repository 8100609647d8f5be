#include "letters/stroke_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace kt::letters {
namespace {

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
  auto toPixel = [&](Vec2 p) { return Vec2{(p.x + size.x * 0.5f) * density, (size.y * 0.5f - p.y) * density}; };
  // Clear where the stroke does not reach; where it does, the colour goes with the alpha.
  pic->rgba.resize(w * h * 4);
  std::uint8_t* out = pic->rgba.data();
  const std::uint8_t rgb[3] = {channel(color.r), channel(color.g), channel(color.b)};
  if (points.empty()) return pic;
  std::vector<Vec2> px;
  for (Vec2 p : points) px.push_back(toPixel(p));
  if (px.size() == 1) px.push_back(px[0]);
  const float reach = half + 1;
  // Distances are kept only over the box the stroke can reach: a curve's square picture is
  // mostly empty, and the first spawn of a letter makes all of its pictures.
  float minX = px[0].x, maxX = px[0].x, minY = px[0].y, maxY = px[0].y;
  for (Vec2 p : px) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  const int bx0 = std::clamp(static_cast<int>(std::floor(minX - reach)), 0, pic->width - 1);
  const int bx1 = std::clamp(static_cast<int>(std::ceil(maxX + reach)), 0, pic->width - 1);
  const int by0 = std::clamp(static_cast<int>(std::floor(minY - reach)), 0, pic->height - 1);
  const int by1 = std::clamp(static_cast<int>(std::ceil(maxY + reach)), 0, pic->height - 1);
  const auto bw = static_cast<std::size_t>(bx1 - bx0 + 1);
  struct Segment { Vec2 a, ab; float len, inv; int y0, y1; };
  std::vector<Segment> segments;
  for (std::size_t i = 0; i + 1 < px.size(); ++i) {
    Vec2 a = px[i], ab = px[i + 1] - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    segments.push_back({a, ab, std::sqrt(len2), len2 > 0 ? 1 / len2 : 0,
                        std::max(by0, static_cast<int>(std::floor(std::min(a.y, a.y + ab.y) - reach))),
                        std::min(by1, static_cast<int>(std::ceil(std::max(a.y, a.y + ab.y) + reach)))});
  }
  // Row by row, one row of distances reused: the pictures are large and mostly empty.
  std::vector<float> row(bw);
  const float alpha255 = color.a * 255.f;
  for (int y = by0; y <= by1; ++y) {
    float py = static_cast<float>(y) + 0.5f;
    int rowLo = bx1 + 1, rowHi = bx0 - 1;  // the columns any segment reached
    for (const Segment& sg : segments) {
      if (y < sg.y0 || y > sg.y1) continue;
      // The stroke around this segment is convex: on one row it spans one run of columns,
      // found from the two round ends and the band between them.
      Vec2 a = sg.a, b = sg.a + sg.ab;
      float lo = 1e9f, hi = -1e9f;
      for (Vec2 e : {a, b}) {
        float dy = py - e.y;
        if (std::fabs(dy) <= reach) {
          float dx = std::sqrt(reach * reach - dy * dy);
          lo = std::min(lo, e.x - dx), hi = std::max(hi, e.x + dx);
        }
      }
      if (std::fabs(sg.ab.y) > 1e-4f) {
        float slack = reach * sg.len / std::fabs(sg.ab.y);  // half the band's width along the row
        float t = std::clamp((py - a.y) / sg.ab.y, 0.f, 1.f);
        float cx = a.x + sg.ab.x * t;
        if (t > 0 && t < 1) lo = std::min(lo, cx - slack), hi = std::max(hi, cx + slack);
      } else if (std::fabs(py - a.y) <= reach) {
        lo = std::min({lo, a.x, b.x}), hi = std::max({hi, a.x, b.x});
      }
      int x0 = std::max(bx0, static_cast<int>(std::floor(lo))), x1 = std::min(bx1, static_cast<int>(std::ceil(hi)));
      if (x1 < x0) continue;
      // Columns first reached now start far away.
      if (rowHi < rowLo) {
        std::fill(row.begin() + (x0 - bx0), row.begin() + (x1 - bx0) + 1, far2);
        rowLo = x0, rowHi = x1;
      } else {
        if (x0 < rowLo) std::fill(row.begin() + (x0 - bx0), row.begin() + (rowLo - bx0), far2), rowLo = x0;
        if (x1 > rowHi) std::fill(row.begin() + (rowHi - bx0) + 1, row.begin() + (x1 - bx0) + 1, far2), rowHi = x1;
      }
      float* r = row.data() + (x0 - bx0);
      const float apy = py - a.y, abx = sg.ab.x, aby = sg.ab.y;
      const float ax = static_cast<float>(x0) + 0.5f - a.x;
      for (int n = x1 - x0 + 1, k = 0; k < n; ++k) {
        if (r[k] <= solid2) continue;  // fully opaque already
        float apx = ax + static_cast<float>(k);
        float t = std::clamp((apx * abx + apy * aby) * sg.inv, 0.f, 1.f);
        float dx = apx - abx * t, dy = apy - aby * t;
        r[k] = std::min(r[k], dx * dx + dy * dy);
      }
    }
    std::uint8_t* line = out + static_cast<std::size_t>(y) * w * 4;
    for (int x = rowLo; x <= rowHi; ++x) {
      float d = row[static_cast<std::size_t>(x - bx0)];
      if (d >= far2) continue;
      std::uint8_t* t = line + static_cast<std::size_t>(x) * 4;
      t[0] = rgb[0], t[1] = rgb[1], t[2] = rgb[2];
      t[3] = static_cast<std::uint8_t>(std::clamp(half - std::sqrt(d) + 0.5f, 0.f, 1.f) * alpha255 + 0.5f);
    }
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

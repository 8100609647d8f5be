/*
 * Rasterises the particle shapes on the CPU into one row of square cells, and gives the uv
 * rectangle of a shape's cell. buildParticleAtlas maps each pixel centre to [-1, 1]^2 with y up
 * and lets shade work out its alpha and brightness. Both it and particleUv use the shape's numeric
 * value as the cell index, so the enum's order and kShapes have to agree.
 */
#include "platform/render/particle_atlas.h"

#include <algorithm>
#include <cmath>

namespace kt::gfx {
namespace {

// A shape whose value reached this count would get uvs past 1 and no cell of its own.
constexpr int kShapes = 5;

// Smoothstep from 0 at e0 to 1 at e1; the two must differ because their difference is the divisor.
// smooth(0.2, 1, 0.6) has t = 0.5 and gives 0.25 * 2 = 0.5.
float smooth(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

// Coverage (alpha) and brightness of one shape at a point in [-1, 1]^2.
void shade(ParticleShape s, float x, float y, float& alpha, float& light) {
  float r = std::sqrt(x * x + y * y);
  light = 1;
  switch (s) {
    case ParticleShape::Star: {
      float a = std::atan2(y, x) + kPi / 2;
      // Five rounded points: radius swings between inner and outer with the angle.
      float k = std::cos(a * 5) * 0.5f + 0.5f;
      // The radius runs from 0.45 to 0.95, so the points stay inside the cell. The power slims
      // them: k = 0.5 gives about 0.61 instead of 0.7.
      float edge = 0.45f + 0.5f * std::pow(k, 1.6f);
      alpha = 1 - smooth(edge - 0.08f, edge, r);
      light = 1 - 0.15f * r;
      break;
    }
    case ParticleShape::Confetti: {
      // Signed distance to a rounded rectangle, negative inside: a 0.55 by 0.3 core grown by 0.15,
      // so it reaches 0.7 by 0.45.
      float qx = std::fabs(x) - 0.55f, qy = std::fabs(y) - 0.3f;
      float d = std::sqrt(std::max(qx, 0.f) * std::max(qx, 0.f) + std::max(qy, 0.f) * std::max(qy, 0.f)) +
                std::min(std::max(qx, qy), 0.f) - 0.15f;
      alpha = 1 - smooth(-0.05f, 0.03f, d);
      break;
    }
    case ParticleShape::Bubble: {
      // The rim is strongest at r = 0.88, rising slowly from inside and dropping quickly outside.
      float ring = smooth(0.6f, 0.88f, r) * (1 - smooth(0.88f, 0.97f, r));
      float fillA = 0.18f * (1 - smooth(0.85f, 0.97f, r));
      float hx = x + 0.35f, hy = y - 0.35f;
      float high = 1 - smooth(0.05f, 0.22f, std::sqrt(hx * hx + hy * hy));
      // The parts overlap: at the highlight's centre fill and highlight add up to 1.18, hence the
      // clamp.
      alpha = std::clamp(ring * 0.85f + fillA + high, 0.f, 1.f);
      break;
    }
    case ParticleShape::Spark: {
      float core = 1 - smooth(0.0f, 0.35f, r);
      float glow = (1 - smooth(0.2f, 1.f, r)) * 0.6f;
      // The smaller of |x| and |y| is near zero along either axis, which makes four arms that fade
      // out by r = 1.
      float cross = (1 - smooth(0.f, 0.08f, std::min(std::fabs(x), std::fabs(y)))) * (1 - smooth(0.3f, 1.f, r));
      alpha = std::clamp(core + glow + cross, 0.f, 1.f);
      break;
    }
    case ParticleShape::SoftDot:
      // The Gaussian is still about 0.018 at r = 1; the second factor takes it to zero there, so
      // no edge shows.
      alpha = std::exp(-r * r * 4.f) * (1 - smooth(0.9f, 1.f, r));
      break;
  }
}

}  // namespace

RgbaImage buildParticleAtlas() {
  RgbaImage img;
  img.width = kParticleCell * kShapes;
  img.height = kParticleCell;
  img.pixels.assign(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4, 0);
  for (int s = 0; s < kShapes; ++s)
    for (int y = 0; y < kParticleCell; ++y)
      for (int x = 0; x < kParticleCell; ++x) {
        float fx = (static_cast<float>(x) + 0.5f) / kParticleCell * 2 - 1;
        float fy = 1 - (static_cast<float>(y) + 0.5f) / kParticleCell * 2;
        float a = 0, l = 1;
        shade(static_cast<ParticleShape>(s), fx, fy, a, l);
        // Rows span the whole atlas: shape 2 at x = 3, y = 1 lands at (320 + 131) * 4 = 1804.
        std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) +
                         static_cast<std::size_t>(s * kParticleCell + x)) * 4;
        auto v = static_cast<std::uint8_t>(std::lround(std::clamp(l, 0.f, 1.f) * 255));
        img.pixels[i] = img.pixels[i + 1] = img.pixels[i + 2] = v;
        img.pixels[i + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.f, 1.f) * 255));
      }
  return img;
}

void particleUv(ParticleShape s, Vec2& uvMin, Vec2& uvMax) {
  float w = 1.f / kShapes;
  // Half a texel in, so neighbouring cells never bleed in.
  float inset = 0.5f / (kParticleCell * kShapes);
  float i = static_cast<float>(static_cast<int>(s));
  // Shape 1 gets u from 0.2015625 to 0.3984375. Row 0 is the top of the cell, so uvMin is its
  // top-left corner.
  uvMin = {i * w + inset, 0.5f / kParticleCell};
  uvMax = {(i + 1) * w - inset, 1 - 0.5f / kParticleCell};
}

}  // namespace kt::gfx

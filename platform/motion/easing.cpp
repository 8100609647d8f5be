/*
 * Evaluates easing curves by closed formula and converts between curves and their scene-data names
 * through one table. It holds no changing state, so calls are independent of each other.
 */
#include "platform/motion/easing.h"

#include <array>
#include <cctype>
#include <cmath>

#include "platform/math/math.h"

namespace kt::motion {
namespace {

// Four parabolas with the same steepness, each shifted to start where the last one reached 1. The
// later arcs dip to 0.75, 0.9375 and 0.984375, so the rebounds shrink towards the end.
float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Indexed by the numeric value of Ease, so the order and count must match the enum; easeFromName
// casts the index straight back.
constexpr std::array<std::string_view, 16> kNames = {
    "linear",  "inQuad",    "outQuad",    "inOutQuad",    "inCubic",  "outCubic",
    "inOutCubic", "inBack", "outBack",    "inOutBack",    "inElastic", "outElastic",
    "inOutElastic", "inBounce", "outBounce", "inOutBounce"};

}  // namespace

float ease(Ease e, float t) {
  if (!(t > 0.f)) return 0.f;  // also catches NaN
  // Returning the ends early makes them exact. The InElastic formula alone would give about
  // -0.0005 at t = 0.
  if (t >= 1.f) return 1.f;
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.f - (1.f - t) * (1.f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) / 2.f;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.f - std::pow(1.f - t, 3.f);
    case Ease::InOutCubic: return t < 0.5f ? 4.f * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 3.f) / 2.f;
    // Dips to about -0.1 near t = 0.42 before rising, so callers must accept values below zero.
    case Ease::InBack: return (kBack + 1.f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1.f;
      return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
      return t < 0.5f ? (std::pow(2.f * t, 2.f) * ((kBackInOut + 1.f) * 2.f * t - kBackInOut)) / 2.f
                      : (std::pow(2.f * t - 2.f, 2.f) * ((kBackInOut + 1.f) * (t * 2.f - 2.f) + kBackInOut) + 2.f) / 2.f;
    case Ease::InElastic: {
      constexpr float c = 2.f * kPi / 3.f;
      return -std::pow(2.f, 10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * c);
    }
    case Ease::OutElastic: {
      constexpr float c = 2.f * kPi / 3.f;
      return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * c) + 1.f;
    }
    case Ease::InOutElastic: {
      constexpr float c = 2.f * kPi / 4.5f;
      return t < 0.5f ? -(std::pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * c)) / 2.f
                      : (std::pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * c)) / 2.f + 1.f;
    }
    // An in curve is the out curve reversed in time and flipped in value.
    case Ease::InBounce: return 1.f - outBounce(1.f - t);
    case Ease::OutBounce: return outBounce(t);
    // Each half runs a full bounce at double speed and half height, and the two meet at 0.5.
    case Ease::InOutBounce:
      return t < 0.5f ? (1.f - outBounce(1.f - 2.f * t)) / 2.f : (1.f + outBounce(2.f * t - 1.f)) / 2.f;
  }
  // Reached only by values outside the enum, which act as linear; easeName names them the same
  // way.
  return t;
}

std::optional<Ease> easeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    std::string_view n = kNames[i];
    if (n.size() != name.size()) continue;
    bool same = true;
    // Equal lengths were checked above, so one index suits both names. The unsigned char cast
    // matters because tolower is undefined for most negative values.
    for (std::size_t k = 0; k < n.size() && same; ++k)
      same = std::tolower(static_cast<unsigned char>(n[k])) == std::tolower(static_cast<unsigned char>(name[k]));
    if (same) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

std::string_view easeName(Ease e) {
  auto i = static_cast<std::size_t>(e);
  return i < kNames.size() ? kNames[i] : std::string_view{"linear"};
}

}  // namespace kt::motion

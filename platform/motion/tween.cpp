/*
 * Turns a tween and a number of elapsed seconds into a value, keeping no state of its own. The
 * factories fill in the data and wrap a typed setter into one that takes the variant. sampleTween
 * then finds the current pass and the progress within it, eases that and blends the two ends. It
 * relies on checkTween having accepted the tween, since some settings would make its division
 * meaningless.
 */
#include "platform/motion/tween.h"

#include <cmath>

namespace kt::motion {
namespace {

template <class T>
std::function<void(const TweenValue&)> typedSetter(std::function<void(T)> set) {
  // An empty setter stays empty so that callers can test apply; once wrapped it would look set and
  // throw when called.
  if (!set) return {};
  return [s = std::move(set)](const TweenValue& v) {
    if (const T* p = std::get_if<T>(&v)) s(*p);
  };
}

float mix(float a, float b, float t) { return a + (b - a) * t; }

bool finiteValue(const TweenValue& v) {
  struct {
    bool operator()(float f) const { return std::isfinite(f); }
    bool operator()(Vec3 p) const { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
    bool operator()(Color c) const {
      return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
    }
  } check;
  return std::visit(check, v);
}

}  // namespace

Tween Tween::ofFloat(float from, float to, float duration, std::function<void(float)> set) {
  Tween t;
  t.from = from; t.to = to; t.duration = duration; t.apply = typedSetter(std::move(set));
  return t;
}
Tween Tween::ofVec3(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> set) {
  Tween t;
  t.from = from; t.to = to; t.duration = duration; t.apply = typedSetter(std::move(set));
  return t;
}
Tween Tween::ofColor(Color from, Color to, float duration, std::function<void(Color)> set) {
  Tween t;
  t.from = from; t.to = to; t.duration = duration; t.apply = typedSetter(std::move(set));
  return t;
}

std::string checkTween(const Tween& t) {
  if (t.from.index() != t.to.index()) return "tween from and to hold different kinds of value";
  if (!finiteValue(t.from) || !finiteValue(t.to)) return "tween from or to is not a finite number";
  if (!std::isfinite(t.duration) || t.duration < 0.f) return "tween duration must be a finite number >= 0";
  if (!std::isfinite(t.delay) || t.delay < 0.f) return "tween delay must be a finite number >= 0";
  if (t.loops == 0 || t.loops < kLoopForever) return "tween loops must be >= 1 or -1 (forever)";
  // sampleTween divides by the duration. With a finite loop count a zero duration returns before
  // that point, but an endless tween would reach it.
  if (t.loops == kLoopForever && t.duration <= 0.f) return "a tween that loops forever needs a duration > 0";
  return {};
}

TweenValue blend(const TweenValue& a, const TweenValue& b, float t) {
  if (const float* fa = std::get_if<float>(&a)) {
    const float* fb = std::get_if<float>(&b);
    return fb ? mix(*fa, *fb, t) : *fa;
  }
  if (const Vec3* va = std::get_if<Vec3>(&a)) {
    const Vec3* vb = std::get_if<Vec3>(&b);
    return vb ? lerp(*va, *vb, t) : *va;
  }
  const Color& ca = std::get<Color>(a);
  const Color* cb = std::get_if<Color>(&b);
  if (!cb) return ca;
  return Color{mix(ca.r, cb->r, t), mix(ca.g, cb->g, t), mix(ca.b, cb->b, t), mix(ca.a, cb->a, t)};
}

TweenSample sampleTween(const Tween& t, double elapsed) {
  double run = elapsed - t.delay;
  bool forever = t.loops == kLoopForever;
  double passLen = t.duration;
  double total = forever ? INFINITY : passLen * t.loops;
  // The negated test also catches NaN. At run 0 a zero-length tween falls through, so it finishes
  // at once instead of holding at from.
  if (!(run >= 0.0) || (run == 0.0 && total > 0.0)) return {t.from, false};
  if (run >= total) {
    // The last pass ends at `to`, unless ping-pong with an even pass count brings it back.
    bool back = t.loopMode == LoopMode::PingPong && t.loops % 2 == 0;
    return {back ? t.from : t.to, true};
  }
  // Example: duration 2, delay 1, three ping-pong loops, elapsed 3.5. run is 2.5, pass 1 and
  // progress 0.25; the odd pass is reversed, so ease receives 0.75.
  double pass = std::floor(run / passLen);
  auto progress = static_cast<float>((run - pass * passLen) / passLen);
  bool reversed = t.loopMode == LoopMode::PingPong && std::fmod(pass, 2.0) >= 1.0;
  // Progress is turned round before easing, so a backward pass retraces the forward curve.
  float eased = ease(t.ease, reversed ? 1.f - progress : progress);
  return {blend(t.from, t.to, eased), false};
}

}  // namespace kt::motion

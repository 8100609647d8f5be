#pragma once
// Tweens: a float, Vec3 or Color animated from one value to another over time, with delay,
// loops and easing. The value reaches the object through a setter callback, so tweens know
// nothing about the engine's objects.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>

#include "platform/math/math.h"
#include "platform/motion/easing.h"

namespace kt::motion {

using TweenValue = std::variant<float, Vec3, Color>;
using TweenId = std::uint64_t;  // 0 is never a valid id
using OwnerId = std::uint64_t;  // who a tween belongs to, for stopping all of an object's tweens

enum class LoopMode {
  Restart,   // each pass runs from -> to
  PingPong,  // passes alternate from -> to and to -> from
};

inline constexpr int kLoopForever = -1;

struct Tween {
  TweenValue from = 0.f;
  TweenValue to = 0.f;  // same alternative as from
  float duration = 1.f;  // seconds of one pass, >= 0
  float delay = 0.f;     // seconds before the first pass; the value holds at from meanwhile
  int loops = 1;         // passes to play (>= 1), or kLoopForever
  LoopMode loopMode = LoopMode::Restart;
  Ease ease = Ease::Linear;
  OwnerId owner = 0;
  std::function<void(const TweenValue&)> apply;  // receives the value every update
  std::function<void()> onComplete;              // once, after the last pass

  static Tween ofFloat(float from, float to, float duration, std::function<void(float)> set);
  static Tween ofVec3(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> set);
  static Tween ofColor(Color from, Color to, float duration, std::function<void(Color)> set);

  Tween& withDelay(float seconds) { delay = seconds; return *this; }
  Tween& withLoops(int count, LoopMode mode = LoopMode::Restart) { loops = count; loopMode = mode; return *this; }
  Tween& withEase(Ease e) { ease = e; return *this; }
  Tween& withOwner(OwnerId id) { owner = id; return *this; }
  Tween& whenComplete(std::function<void()> f) { onComplete = std::move(f); return *this; }
};

// Empty when the tween can be played, otherwise what is wrong with it.
std::string checkTween(const Tween& t);

// Componentwise blend; t may leave [0, 1] for overshooting eases. b must hold a's alternative.
TweenValue blend(const TweenValue& a, const TweenValue& b, float t);

struct TweenSample {
  TweenValue value;
  bool finished = false;
};
// The tween's value `elapsed` seconds after it was started (delay included).
TweenSample sampleTween(const Tween& t, double elapsed);

}  // namespace kt::motion

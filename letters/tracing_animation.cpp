/*
 * Animates the tracing screen by polling Animator flags each frame: the hand that shows a stroke,
 * the finished letter's jump, the pulsing marker and the backdrop's particles. Other code, such as
 * GameManager1, only sets flags and triggers; the update methods here consume a trigger, turn it
 * into a lasting flag and act until that flag is cleared. StrokeGuide supplies the geometry that
 * the showing hand follows.
 */
#include "letters/tracing_animation.h"

#include <algorithm>
#include <cmath>

#include "letters/compound_shape.h"
#include "letters/path.h"
#include "letters/shape.h"
#include "letters/ui_place.h"
#include "platform/core/components.h"
#include "platform/core/engine.h"
#include "platform/core/renderables.h"

namespace kt::letters {
namespace {
// The jump is a swell in scale, peaking at 1.12 after 0.3 seconds.
constexpr float kJumpSeconds = 0.6f, kJumpHeight = 0.12f;
// The pulse swings between 0.92 and 1.08, one round taking 2π / 5, about 1.26 seconds.
constexpr float kPulseSpeed = 5, kPulseSize = 0.08f;
// The hand emoji's fingertip sits above its picture's centre.
constexpr Vec2 kFingertip{-8, 36};
}  // namespace

// Walks the line by length, not by point count. For (0,0), (3,0), (3,4) and a share of 0.5, want
// is 3.5 of 7; the first segment uses 3 and the rest lands at (3, 0.5).
Vec2 StrokeGuide::at(float share) const {
  if (points.empty()) return {};
  float total = 0;
  for (std::size_t i = 1; i < points.size(); ++i) total += (points[i] - points[i - 1]).length();
  float want = std::clamp(share, 0.f, 1.f) * total;
  for (std::size_t i = 1; i < points.size(); ++i) {
    float len = (points[i] - points[i - 1]).length();
    // The length test skips repeated points, which would divide by zero.
    if (want <= len && len > 0) return points[i - 1] + (points[i] - points[i - 1]) * (want / len);
    want -= len;
  }
  // Reached by a single point, a line of no length, or a rounding remainder after the last
  // segment.
  return points.back();
}

float StrokeGuide::distance(Vec2 p) const {
  if (points.empty()) return 0;
  float best = (p - points.front()).length();
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Vec2 a = points[i - 1], ab = points[i] - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    // The clamp keeps the nearest point on the segment: from (0,0) to (10,0), the point (13,4)
    // projects to 1.3, is held at 1 and measures 5. A segment of no length counts as its start
    // point.
    const float t = len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.f, 1.f) : 0;
    best = std::min(best, (p - (a + ab * t)).length());
  }
  return best;
}

// In a letter of several figures only the figure being traced shows its hand.
bool TracingAnimation::isCurrentFigure(const Shape& shape) const {
  const GameObject* parent = gameObject().parent();
  const auto* compound = parent ? parent->get<CompoundShape>() : nullptr;
  if (!compound) return true;
  int i = compound->GetCurrentShapeIndex();
  // With no current figure (a negative index) every figure passes, as does one without a compound
  // parent.
  return i < 0 || compound->shapes[static_cast<std::size_t>(i)].get() == &shape;
}

// Leaves the Animator's flags as they are; the hand returns only on a fresh trigger.
void TracingAnimation::stopHand() {
  playing_ = -1;
  playingParam_.clear();
  if (GameObject* h = hand.get()) h->setActive(false);
}

void TracingAnimation::update() {
  auto* anim = get<Animator>();
  auto* shape = get<Shape>();
  if (!anim || !shape) return;
  const std::string& own = gameObject().name;
  float dt = engine().time().deltaTime;
  if (anim->consumeTrigger(own)) anim->setBool(own, true);
  for (std::size_t i = 0; i < shape->paths.size(); ++i) {
    Path* p = shape->paths[i].get();
    if (!p) continue;
    std::string param = shape->tracingHandParameter(*p);
    // The trigger is consumed before the figure is checked, so one meant for a waiting figure is
    // dropped and does not fire later. If several arrive in one frame, the last stroke wins.
    if (anim->consumeTrigger(param) && isCurrentFigure(*shape)) {
      anim->setBool(param, true);
      playing_ = static_cast<int>(i);
      playingParam_ = param;
      t_ = 0;
    }
  }
  if (playing_ >= 0) {
    const Path* p = shape->paths[static_cast<std::size_t>(playing_)].get();
    // Switched off, the figure finished, or the stroke already traced: nothing left to show.
    if (!anim->getBool(playingParam_) || !anim->getBool(own) || !p || p->completed) stopHand();
  }
  if (playing_ >= 0) {
    Path* p = shape->paths[static_cast<std::size_t>(playing_)].get();
    auto* guide = p ? p->get<StrokeGuide>() : nullptr;
    GameObject* h = hand.get();
    if (!guide || !h) {
      stopHand();
    } else {
      t_ += engine().restClock().deltaTime();  // the showing hand rests with the screen
      float cycle = handSeconds + 2 * handPause;
      // The pause falls at both ends, since at() clamps the share. With handSeconds 2 and
      // handPause 0.5 the cycle is 3: at 0.2 the hand waits at the start, at 1.5 it is halfway, at
      // 2.8 it rests at the end.
      float into = std::fmod(t_, cycle) - handPause;
      Vec2 local = guide->at(into / handSeconds);
      Vec3 sp = p->gameObject().transform().localPosition;
      // Guide points are relative to the stroke, so its position is added; subtracting the
      // fingertip offset puts the finger, not the picture's centre, on the line.
      placeUi(*h, Vec2{sp.x, sp.y} + local - kFingertip);
      h->setActive(true);
    }
  }
  if (anim->consumeTrigger("Completed")) {
    anim->setBool("Completed", true);
    jump_ = 0;
  }
  if (jump_ >= 0) {
    jump_ += dt;
    float k = jump_ < kJumpSeconds && anim->getBool("Completed") ? std::sin(jump_ / kJumpSeconds * kPi) : 0.f;
    float s = 1 + kJumpHeight * k;
    transform().localScale = {s, s, 1};
    // Time is up or the flag was cleared; the scale is already back at 1, so the jump can end.
    if (k == 0.f) jump_ = -1;
  }
}

void MarkerPulse::update() {
  auto* anim = get<Animator>();
  float s = 1;
  if (anim && anim->getBool("Select")) {
    t_ += engine().restClock().deltaTime();
    s = 1 + kPulseSize * std::sin(t_ * kPulseSpeed);
  } else {
    // Restarting the clock makes the next pulse begin at normal size.
    t_ = 0;
  }
  transform().localScale = {s, s, 1};
}

void BackdropMotion::update() {
  auto* anim = get<Animator>();
  if (!anim) return;
  if (anim->consumeTrigger("Running")) anim->setBool("Running", true);
  bool on = anim->getBool("Running");
  if (auto* fx = gameObject().getInChildren<ParticleEffect>(true)) {
    // Checking streaming() first means play and stop are called only when the state has to change,
    // not every frame.
    if (on && !fx->streaming()) fx->play();
    if (!on && fx->streaming()) fx->stop();
  }
}

}  // namespace kt::letters

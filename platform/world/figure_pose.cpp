/*
 * Turns animator parameters into joint rotations once per frame. lateUpdate measures the ground
 * covered, lets a running one shot finish or picks a state from the table, advances that state's
 * clocks, and samples its keys and swings. The result is blended with the pose shown when the
 * state began, written to the joints, and only then bent towards the inverse-kinematics goals. The
 * current state is kept by name and looked up again each frame, so pointers into the table are not
 * held between frames.
 */
#include "platform/world/figure_pose.h"

#include <algorithm>
#include <cmath>

#include "platform/core/components.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/world/figure_reach.h"

namespace kt {
namespace {

// Eases in and out with zero slope at both ends: 0.25 gives 0.156 and 0.5 gives 0.5. The clamp
// lets callers pass times beyond the end.
float smooth(float t) {
  t = std::clamp(t, 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

float oneShotLength(const FigureState& s) {
  if (s.duration > 0) return s.duration;
  return s.keys.empty() ? 0.f : s.keys.back().at;
}

// Keys must be in ascending order of `at`, as the search takes the first key not yet passed. With
// keys at 0.15 and 0.35, a time of 0.25 is halfway and eases to 0.5. No keys gives the zero pose.
Pose keyedPose(const FigureState& s, float time) {
  if (s.keys.empty()) return {};
  if (s.keys.size() == 1 || time <= s.keys.front().at) return s.keys.front().pose;
  float t = time;  // the last key holds; swings carry what repeats
  for (std::size_t i = 1; i < s.keys.size(); ++i) {
    const PoseKey& a = s.keys[i - 1];
    const PoseKey& b = s.keys[i];
    if (t <= b.at) {
      float span = b.at - a.at;
      return blend(a.pose, b.pose, span > 0 ? smooth((t - a.at) / span) : 1.f);
    }
  }
  return s.keys.back().pose;
}

}  // namespace

const char* jointName(Joint j) {
  // The order must match the Joint enum, which indexes this array.
  static constexpr const char* kNames[] = {"Body", "Head", "ArmL", "ArmR", "ElbowL",
                                           "ElbowR", "LegL", "LegR", "KneeL", "KneeR"};
  int i = static_cast<int>(j);
  return i >= 0 && i < kJointCount ? kNames[i] : "?";
}

Pose blend(const Pose& a, const Pose& b, float t) {
  Pose r;
  // Euler angles are blended component by component without wrapping, so going from -155 to 155
  // passes through 0 and not through 180.
  for (std::size_t i = 0; i < r.angles.size(); ++i) r.angles[i] = lerp(a.angles[i], b.angles[i], t);
  r.lift = lerp(a.lift, b.lift, t);
  return r;
}

float poseDistance(const Pose& a, const Pose& b) {
  float d = 0;
  for (std::size_t i = 0; i < a.angles.size(); ++i) {
    Vec3 v = a.angles[i] - b.angles[i];
    d = std::max({d, std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
  }
  // Metres become centimetres, so a lift difference of 0.05 weighs as much as 5 degrees.
  Vec3 l = (a.lift - b.lift) * 100.f;
  return std::max({d, std::fabs(l.x), std::fabs(l.y), std::fabs(l.z)});
}

// The first match wins, so rows sharing a name hide the later ones. The pointer is into the table
// and does not survive adding rows.
const FigureState* FigureStateTable::find(const std::string& name) const {
  if (name == idle.name) return &idle;
  for (const FigureState& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

Pose samplePose(const FigureState& s, float time, float cycles, float pace) {
  Pose p = keyedPose(s, time);
  bool paced = s.cycleSeconds > 0 || !s.phaseParameter.empty() || s.strideMetres > 0;
  if (!paced || s.swings.empty()) return p;
  bool scaled = !s.paceParameter.empty() || s.strideMetres > 0;
  // Slow movement gets smaller swings but never still ones: pace 0 gives 0.45, 0.25 gives about
  // 0.59 and 1 gives full size.
  float size = scaled ? 0.45f + 0.55f * std::clamp(pace, 0.f, 1.f) : 1.f;
  for (const PoseSwing& w : s.swings) {
    // The harmonic multiplies the cycles but not the phase, so a phase of 0.25 is a quarter of the
    // swing's own wave.
    float wave = std::sin(2 * kPi * (cycles * w.harmonic + w.phase)) * size;
    p[w.joint] += w.amplitude * wave;
    if (w.joint == Joint::Body) p.lift += w.liftAmplitude * wave;
  }
  return p;
}

void FigurePose::apply(const Pose& p) {
  for (int i = 0; i < kJointCount; ++i) {
    GameObject* j = joints[static_cast<std::size_t>(i)].get();
    if (!j) continue;
    j->transform().localRotation = Quat::euler(p.angles[static_cast<std::size_t>(i)]);
    // The body alone is also moved; the other joints keep the offsets they were built with.
    if (i == static_cast<int>(Joint::Body))
      j->transform().localPosition = restPositions[0] + p.lift * scale;
  }
}

bool FigurePose::holds(const FigureState& s, const Animator& a) const {
  switch (s.kind) {
    case ParamKind::Bool: return a.getBool(s.parameter);
    // Only looks at the trigger. enter() consumes it, so a trigger whose row loses to an earlier
    // one stays set.
    case ParamKind::Trigger: return a.isTriggerSet(s.parameter);
    case ParamKind::FloatAbove: return a.getFloat(s.parameter) > s.threshold;
    case ParamKind::IntEquals: return a.getInteger(s.parameter) == static_cast<int>(std::lround(s.threshold));
  }
  return false;
}

const FigureState& FigurePose::chooseState(Animator& a) {
  // A finished one shot stays barred while its flag holds, or it would restart at once. It is
  // released when the flag drops or its row leaves the table.
  if (!spent_.empty()) {
    const FigureState* s = table.find(spent_);
    if (!s || !holds(*s, a)) spent_.clear();
  }
  for (const FigureState& s : table.states)
    if (s.name != spent_ && !s.parameter.empty() && holds(s, a)) return s;
  return table.idle;
}

void FigurePose::enter(const FigureState& s, Animator& a) {
  // Starts from the pose now shown, even one in mid-blend, so an interrupted crossfade does not
  // jump. Before the first pose there is nothing to blend from, hence zero seconds.
  from_ = current_;
  blendTime_ = 0;
  blendSeconds_ = posed_ ? s.blendSeconds : 0.f;
  state_ = s.name;
  stateTime_ = 0;
  cycles_ = 0;
  if (s.kind == ParamKind::Trigger) a.consumeTrigger(s.parameter);
}

// Ground covered since the last frame; a jump of metres in one frame is a teleport, not travel.
float FigurePose::travelled(float dt) {
  Vec3 at = transform().position();
  Vec3 step = at - lastAt_;
  step.y = 0;
  // The first call has no earlier position to measure from and counts as no travel.
  float d = placed_ ? step.length() : 0.f;
  if (d > 3.f) d = 0;
  lastAt_ = at;
  placed_ = true;
  if (dt > 0) speed_ = d / dt;
  return d;
}

void FigurePose::lateUpdate() {
  Animator* a = animator ? animator.get() : get<Animator>();
  if (!a || !a->enabled()) return;  // a stopped animator holds its last pose
  float dt = engine().time().deltaTime;
  float travel = travelled(dt);

  const FigureState* cur = table.find(state_);
  // A one shot is not interrupted before its length is up; looping states are reconsidered every
  // frame.
  bool playing = cur && !cur->loop && stateTime_ < oneShotLength(*cur);
  if (!playing) {
    if (cur && !cur->loop && cur->kind != ParamKind::Trigger) spent_ = cur->name;
    const FigureState& next = chooseState(*a);
    if (!cur || next.name != cur->name || !posed_) enter(next, *a);
    cur = table.find(state_);
    if (!cur) return;
  }

  stateTime_ += dt;
  blendTime_ += dt;
  float pace = 1;
  if (!cur->paceParameter.empty()) pace = std::clamp(a->getFloat(cur->paceParameter), cur->minPace, 1.f);
  // Swing cycles come from one source, in this order: the game's phase as given, the distance
  // travelled, or the clock.
  if (!cur->phaseParameter.empty()) {
    cycles_ = a->getFloat(cur->phaseParameter);
  } else if (cur->strideMetres > 0) {
    float stride = cur->strideMetres * std::max(scale, 0.05f);
    cycles_ += travel / stride;
    // With a stride of 1.6 and cycleSeconds of 0.45, full speed is about 3.56 m/s, so moving at
    // 1.78 gives pace 0.5. Without cycleSeconds, full speed is one stride per second.
    float fullSpeed = cur->cycleSeconds > 0 ? stride / cur->cycleSeconds : stride;
    pace = std::clamp(speed_ / fullSpeed, cur->minPace, 1.f);
  } else if (cur->cycleSeconds > 0) {
    cycles_ += dt / cur->cycleSeconds * pace;
  }
  Pose target = samplePose(*cur, stateTime_, cycles_, pace);
  float w = blendSeconds_ > 0 ? smooth(blendTime_ / blendSeconds_) : 1.f;
  current_ = blend(from_, target, w);
  posed_ = true;
  apply(current_);
  // Must follow apply(), which overwrites the joint rotations. current_ stays free of the reach,
  // so later blends start from the plain animation.
  reachForGoals(*this, a->ikGoals());
}

void FigurePose::describe(Fields& f) {
  f.field("animator", animator).field("scale", scale);
}

}  // namespace kt

#pragma once
// A prepared tween: a named list of steps (move, scale, rotate, fade) set up on an object in
// the scene data and played later by name. Steps run one after another, or together with the
// step before them.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.h"
#include "platform/motion/easing.h"

namespace kt::motion {

enum class StepKind { Move, Scale, Rotate, Fade };

struct TweenStep {
  StepKind kind = StepKind::Move;
  Vec3 to{};                  // local position, scale or Euler degrees; fade uses to.x as alpha
  std::optional<Vec3> from;   // absent: the object's value when the step starts
  bool relative = false;      // to is an offset from the start value
  float duration = 0.5f;
  float delay = 0.f;          // within its group
  Ease ease = Ease::OutQuad;
  bool withPrevious = false;  // starts together with the step before instead of after it
};

struct PreparedTween {
  std::string name;
  std::vector<TweenStep> steps;
  int loops = 1;  // whole-list repeats, or -1 forever; each repeat starts from the first values
};

// How a prepared tween reads and writes its object. The engine binds these to a transform and
// a renderer; only the accessors that the played steps use must be set.
struct TweenTarget {
  std::function<Vec3()> getPosition;
  std::function<void(Vec3)> setPosition;
  std::function<Vec3()> getScale;
  std::function<void(Vec3)> setScale;
  std::function<Vec3()> getRotation;  // Euler degrees
  std::function<void(Vec3)> setRotation;
  std::function<float()> getAlpha;
  std::function<void(float)> setAlpha;
};

// Empty when `p` can be played on `target`, otherwise what is wrong.
std::string checkPrepared(const PreparedTween& p, const TweenTarget& target);

// The prepared tween called `name`, or null.
const PreparedTween* findPrepared(std::span<const PreparedTween> list, std::string_view name);

// Steps grouped into runs that play together: [begin, end) index ranges, in order.
struct StepGroup {
  std::size_t begin = 0, end = 0;
  float duration = 0;  // longest delay + duration in the group
};
std::vector<StepGroup> groupSteps(const std::vector<TweenStep>& steps);

}  // namespace kt::motion

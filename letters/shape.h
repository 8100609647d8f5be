#pragma once
// One traceable figure: its strokes in the order the child writes them, the tracing hand
// demonstration on its animator, and which stroke may be traced now.
#include <string>
#include <vector>

#include "platform/core/audio.h"
#include "platform/core/behaviour.h"

namespace kt {
class Animator;
}

namespace kt::letters {

class Path;

class Shape : public Behaviour {
  KT_BEHAVIOUR(Shape)
 public:
  std::vector<Handle<Path>> paths;
  AudioClip clip;
  int threeStarsTimePeriod = 0, twoStarsTimePeriod = 0;
  bool completed = false;
  bool enablePriorityOrder = true;

  void start() override;

  void ShowPathNumbers(int index);
  int GetCurrentPathIndex() const;
  bool IsCurrentPath(const Path* p) const;
  void EnableTracingHand();
  void DisableTracingHand();
  void Spell() {}

  // The animator parameter of a stroke's hand demonstration: the stroke's name with "Path"
  // replaced by the shape's name up to its first "-" (B-Shape, Path2 -> B2).
  std::string tracingHandParameter(const Path& p) const;
  void describe(Fields& f) override;

 private:
  void drawOnTop(Path& current);
};

}  // namespace kt::letters

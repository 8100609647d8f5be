#pragma once
// A participant on a course: keeps its CourseProgress from the object's position every frame
// and the last checkpoint it passed, which rescues go back behind. Progress for standings,
// laps and the wrong way are read from here.
#include <memory>
#include <optional>
#include <vector>

#include "kit/course_progress.h"
#include "platform/core/behaviour.h"

namespace kt::kit {

class OnCourse : public Behaviour {
  KT_BEHAVIOUR(OnCourse)
 public:
  void setCourse(std::shared_ptr<const Course> course, ProgressRules rules = {});
  const Course* course() const { return course_.get(); }
  const CourseProgress* progress() const { return progress_ ? &*progress_ : nullptr; }
  // Restarts the measure at the object's position (after a teleport).
  void replace();

  int lastCheckpoint = -1;  // index of the last checkpoint passed; the game sets it...
  bool checkpointsFromProgress = false;  // ...or it follows the distance along the line
  // Read-backs for scripts and labels.
  float distance = 0;
  int laps = 0;
  bool wrongWay = false;

  void update() override;
  void describe(Fields& f) override;

 private:
  std::shared_ptr<const Course> course_;
  std::optional<CourseProgress> progress_;
  std::vector<float> checkpoints_;
};

}  // namespace kt::kit

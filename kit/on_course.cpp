/*
 * Feeds the object's position and facing to a CourseProgress each frame and copies the results
 * into public fields. Until setCourse gets a course, update does nothing.
 */
#include "kit/on_course.h"

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace kt::kit {

// The shared pointer keeps the course alive for the progress, which holds only a plain pointer to
// it. A null course stops the measuring and leaves the public fields at their last values.
void OnCourse::setCourse(std::shared_ptr<const Course> course, ProgressRules rules) {
  course_ = std::move(course);
  progress_.reset();
  checkpoints_.clear();
  if (course_) progress_.emplace(*course_, rules), checkpoints_ = course_->checkpointDistances();
}

void OnCourse::replace() {
  if (progress_) progress_->place(transform().position());
}

void OnCourse::update() {
  if (!progress_) return;
  const Transform& t = transform();
  progress_->update(t.position(), t.rotation().rotate({0, 0, 1}), engine().time().deltaTime);
  distance = progress_->distance();
  laps = progress_->laps();
  wrongWay = progress_->wrongWay();
  if (checkpointsFromProgress) {
    // The last checkpoint at or behind the place on the line, this lap or the one before.
    const std::vector<float>& cps = checkpoints_;
    lastCheckpoint = -1;
    // Takes the last match, so the distances must be ascending: with 10, 40 and 70, a place at 55
    // gives index 1.
    for (std::size_t k = 0; k < cps.size(); ++k)
      if (cps[k] <= progress_->s()) lastCheckpoint = static_cast<int>(k);
    // Before the first checkpoint of a later lap, the last one of the previous lap still holds. At
    // the very start, distance is not yet past the first checkpoint either, but a positive
    // distance is enough to select it.
    if (lastCheckpoint < 0 && course_->closed() && distance > 0 && !cps.empty())
      lastCheckpoint = static_cast<int>(cps.size()) - 1;
  }
}

void OnCourse::describe(Fields& f) {
  f.field("lastCheckpoint", lastCheckpoint);
  f.field("distance", distance);
  f.field("laps", laps);
  f.field("wrongWay", wrongWay);
}

}  // namespace kt::kit

#pragma once
// Where one participant is along a course, frame by frame: distance along the line, laps,
// heading against the way on and whether it has been going the wrong way for a while.
// Pure: it reads positions and directions and nothing of the scene.
#include "kit/course.h"

namespace kt::kit {

struct ProgressRules {
  float wrongWayCos = -0.5f;   // facing further back than this against the way on...
  float wrongWaySpeed = 1.f;   // ...and moving back along the line at least this fast (m/s)...
  float wrongWayAfter = 1.5f;  // ...for this long is the wrong way
};

class CourseProgress {
 public:
  explicit CourseProgress(const Course& course, ProgressRules rules = {}) : course_(&course), rules_(rules) {}

  // Starts (or restarts after a teleport) at a position; the distance run so far is kept and
  // moves by the jump along the line.
  void place(Vec3 position);
  void update(Vec3 position, Vec3 forward, float dt);

  // Distance run from the lap line (closed course) or the start (open): laps × length + place
  // on the line. Negative on a grid behind the lap line. What standings compare.
  float distance() const { return distance_; }
  // Whole laps run: crossing the lap line backwards and then forwards again counts nothing.
  int laps() const;
  float s() const { return spot_.s; }
  const CourseSpot& spot() const { return spot_; }
  // Cosine between the participant's facing and the way on: 1 along it, -1 against it.
  float heading() const { return heading_; }
  bool wrongWay() const { return wrongWay_; }
  bool placed() const { return placed_; }

 private:
  const Course* course_;
  ProgressRules rules_;
  CourseSpot spot_;
  float distance_ = 0;
  float heading_ = 1;
  float backwards_ = 0;  // seconds going the wrong way
  bool wrongWay_ = false;
  bool placed_ = false;
};

}  // namespace kt::kit

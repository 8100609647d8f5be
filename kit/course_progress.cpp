/*
 * Follows one participant by adding up signed steps along the line instead of reading the distance
 * from the position, which lets the total run on over the lap line. place sets the starting spot
 * and clears the wrong-way state; update calls it by itself on the first frame, then measures each
 * step from the spot kept last time.
 */
#include "kit/course_progress.h"

#include <cmath>

namespace kt::kit {

void CourseProgress::place(Vec3 p) {
  CourseSpot spot = course_->locate(p);
  if (!placed_) {
    // On a closed course the start is measured from the lap line, so a grid just behind it begins
    // slightly negative and not almost a lap ahead.
    distance_ = course_->closed() ? course_->ahead(0, spot.s) : spot.s;
  } else {
    distance_ += course_->ahead(spot_.s, spot.s);
  }
  spot_ = spot;
  placed_ = true;
  backwards_ = 0;
  wrongWay_ = false;
}

void CourseProgress::update(Vec3 p, Vec3 forward, float dt) {
  if (course_->empty()) return;
  if (!placed_) return place(p);
  CourseSpot spot = course_->locate(p, spot_.sample);
  float moved = course_->ahead(spot_.s, spot.s);
  distance_ += moved;
  spot_ = spot;
  CourseFrame f = course_->at(spot.s);
  Vec3 flat = Vec3{forward.x, 0, forward.z}.normalized();
  // A facing that is nearly vertical has no direction on the ground, so the last heading is kept.
  heading_ = flat.length() > 0.5f ? dot(flat, f.tangent) : heading_;
  // Distance and heading are already up to date here; only the speed and the timer need a positive
  // dt.
  if (!(dt > 0)) return;
  bool back = heading_ < rules_.wrongWayCos && -moved / dt >= rules_.wrongWaySpeed;
  // The timer clears only on facing forward again. Stopping or turning sideways holds it, so
  // wrongWay_ doesn't flicker.
  if (back)
    backwards_ += dt;
  else if (heading_ > 0)
    backwards_ = 0;
  wrongWay_ = backwards_ >= rules_.wrongWayAfter;
}

int CourseProgress::laps() const {
  // A negative distance counts as no laps, where the floor below would give -1.
  if (!course_->closed() || course_->length() <= 0 || distance_ < 0) return 0;
  return static_cast<int>(std::floor(distance_ / course_->length()));
}

}  // namespace kt::kit

#pragma once
// A course as data: a centre line of points, each with the road's width there, closed (a
// lap) or open (a road from one end to the other). From the line come a smooth road, its
// walls, checkpoints, "waypoint N" zones, a lap line, a start grid, routes for computer
// drivers, restart points, and where along the line anything is (for standings, wrong way
// and rescues). One table per course; the scene builders live in course_build.h.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/math/math.h"

namespace kt::kit {

struct CoursePoint {
  float x, z;
  float width;  // road width at this point, metres
};

// One table row per course.
struct CourseTable {
  std::span<const CoursePoint> line;
  bool closed = true;
  int checkpoints = 0;   // checkpoint zones, evenly along the line, the first one `firstCheckpoint` in
  float firstCheckpoint = 20;
  int waypoints = 0;     // "waypoint N" zones, N = 1..waypoints, the last one on the lap line
  int gridSlots = 3;     // start places behind the lap line (closed) or after the start (open)
  float sampleStep = 2;  // metres between samples of the smooth line
};

// A place on the line: where, which way on, to the left, how wide.
struct CourseFrame {
  float s = 0;      // distance along the line from its start (the lap line of a closed course)
  Vec3 position;    // on the centre line, y = 0
  Vec3 tangent;     // the way on, unit, on the ground
  Vec3 right;       // the way on's right hand, as the car's steering sees it
  float width = 0;
  float yawDeg() const;
};

// Where a point is against the line.
struct CourseSpot {
  float s = 0;        // distance along the line of the nearest centre point
  float lateral = 0;  // metres to the right of the centre line (negative: left)
  float halfWidth = 0;
  int sample = 0;     // index of the nearest sample: a hint for the next query
  bool onRoad() const { return lateral <= halfWidth && lateral >= -halfWidth; }
};

struct GridSlot {
  Vec3 position;
  float yawDeg = 0;
};

class Course {
 public:
  // Fewer than two points (three for a closed course), a width that is not positive or a
  // point that is not finite leave the course empty; `error` says why.
  explicit Course(const CourseTable& table, std::string* error = nullptr);

  bool empty() const { return samples_.size() < 2; }
  bool closed() const { return closed_; }
  float length() const { return length_; }
  const CourseTable& table() const { return table_; }
  // The smooth line, a sample every table().sampleStep metres or so.
  const std::vector<CourseFrame>& samples() const { return samples_; }

  // The frame at a distance along the line (wrapped on a closed course, clamped on an open one).
  CourseFrame at(float s) const;
  // Nearest place on the line. With a hint (the last answer's sample) only the samples within
  // `window` of it are searched, so a car moves along the line and never jumps across a bend.
  CourseSpot locate(Vec3 p, int hint = -1, int window = 12) const;
  // Signed distance from a to b along the way on, the shorter way round a closed course.
  float ahead(float a, float b) const;
  float wrap(float s) const;

  // Distances along the line.
  std::vector<float> checkpointDistances() const;
  std::vector<float> waypointDistances() const;  // waypoint N at entry N-1
  // Start places, nearest the line first, two abreast.
  std::vector<GridSlot> grid(float spacing = 6, float firstBack = 6) const;
  // A route of points every `step` metres, `lane` metres right of the centre line.
  std::vector<Vec3> route(float lane = 0, float step = 6) const;
  // Where a vehicle goes back to after passing checkpoint k (-1: none yet): `back` metres
  // behind it, facing the way on.
  GridSlot restartPoint(int checkpoint, float back = 6) const;

 private:
  CourseTable table_;
  std::vector<CoursePoint> points_;
  bool closed_ = true;
  float length_ = 0;
  std::vector<CourseFrame> samples_;
};

}  // namespace kt::kit

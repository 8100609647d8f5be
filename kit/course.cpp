/*
 * Turns a list of centre-line points into a sampled road and answers distance queries on it. The
 * constructor does the heavy work once: it checks the points, runs a spline through them and
 * stores samples with a running distance. After that the course is read-only, and positions along
 * it are plain distances that wrap on a closed course and clamp on an open one. Checkpoints, grid,
 * routes and restart points compute such distances and most turn them into places through at().
 */
#include "kit/course.h"

#include <algorithm>
#include <cmath>

#include "platform/motion/motion_math.h"

namespace kt::kit {

namespace {
constexpr Vec3 kUp{0, 1, 0};

Vec3 flat(Vec3 v) { return Vec3{v.x, 0, v.z}.normalized(); }

// Uniform Catmull-Rom through p1..p2 with neighbours p0 and p3.
Vec3 spline(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  float t2 = t * t, t3 = t2 * t;
  return (p1 * 2.f + (p2 - p0) * t + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * t2 + (p1 * 3.f - p0 - p2 * 3.f + p3) * t3) *
         0.5f;
}
}  // namespace

float CourseFrame::yawDeg() const { return motion::yawOf(tangent); }

Course::Course(const CourseTable& table, std::string* error) : table_(table), closed_(table.closed) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    samples_.clear();
    length_ = 0;
  };
  // The stored table's span is pointed at the copied points, so the caller's array need not
  // outlive construction.
  points_.assign(table.line.begin(), table.line.end());
  table_.line = points_;
  // Written as a negated comparison so that NaN also falls back to 2 metres.
  if (!(table_.sampleStep > 0.1f) || !std::isfinite(table_.sampleStep)) table_.sampleStep = 2;
  std::size_t n = points_.size();
  if (n < (closed_ ? 3u : 2u)) {
    fail("a course needs at least two points (three when closed)");
    return;
  }
  for (const CoursePoint& p : points_)
    if (!std::isfinite(p.x) || !std::isfinite(p.z) || !std::isfinite(p.width) || !(p.width > 0))
    {
      fail("a course point must be finite with a positive width");
      return;
    }

  // Neighbour lookup past the ends: with 4 closed points, -1 gives point 3; an open line repeats
  // its end point instead. The second modulo is needed because % keeps the sign of a negative
  // index.
  auto pos = [&](long i) {
    long k = closed_ ? ((i % static_cast<long>(n)) + static_cast<long>(n)) % static_cast<long>(n)
                     : std::clamp(i, 0L, static_cast<long>(n) - 1);
    return Vec3{points_[static_cast<std::size_t>(k)].x, 0, points_[static_cast<std::size_t>(k)].z};
  };
  auto width = [&](long i) {
    return points_[static_cast<std::size_t>(closed_ ? i % static_cast<long>(n) : std::min(i, static_cast<long>(n) - 1))].width;
  };
  long segments = static_cast<long>(closed_ ? n : n - 1);
  for (long i = 0; i < segments; ++i) {
    Vec3 p0 = pos(i - 1), p1 = pos(i), p2 = pos(i + 1), p3 = pos(i + 2);
    float chord = (p2 - p1).length();
    // Repeated points add no samples, which keeps zero-length steps out of the line.
    if (chord < 1e-3f) continue;
    // A 7 m chord with a 2 m step gets 4 samples, at t = 0, 0.25, 0.5 and 0.75. t = 1 is left to
    // the next segment, so joints are not doubled; an open line adds its last point below.
    int steps = std::max(1, static_cast<int>(std::ceil(chord / table_.sampleStep)));
    for (int k = 0; k < steps; ++k) {
      float t = static_cast<float>(k) / static_cast<float>(steps);
      CourseFrame f;
      f.position = spline(p0, p1, p2, p3, t);
      f.width = width(i) + (width(i + 1) - width(i)) * t;
      samples_.push_back(f);
    }
  }
  if (!closed_) {
    CourseFrame last;
    last.position = pos(static_cast<long>(n) - 1);
    last.width = points_.back().width;
    samples_.push_back(last);
  }
  if (samples_.size() < 2) {
    fail("a course's points must not all lie on one spot");
    return;
  }
  std::size_t m = samples_.size();
  // The tangent runs from the previous sample to the next, one-sided at the ends of an open line.
  // Distances add up straight steps between samples, starting from 0.
  for (std::size_t i = 0; i < m; ++i) {
    std::size_t prev = i == 0 ? (closed_ ? m - 1 : 0) : i - 1;
    std::size_t next = i + 1 == m ? (closed_ ? 0 : m - 1) : i + 1;
    samples_[i].tangent = flat(samples_[next].position - samples_[prev].position);
    samples_[i].right = cross(samples_[i].tangent, kUp);
    if (i > 0) samples_[i].s = samples_[i - 1].s + (samples_[i].position - samples_[i - 1].position).length();
  }
  // A closed course also counts the gap from the last sample back to the first.
  length_ = samples_.back().s + (closed_ ? (samples_.front().position - samples_.back().position).length() : 0.f);
}

float Course::wrap(float s) const {
  if (!closed_) return std::clamp(s, 0.f, length_);
  if (length_ <= 0) return 0;
  // fmod keeps the sign: on a 100 m lap, -6 stays -6 and then becomes 94.
  s = std::fmod(s, length_);
  return s < 0 ? s + length_ : s;
}

// On a 100 m lap, from 90 to 10 is -80, which becomes 20 ahead. Exactly half a lap counts as
// ahead.
float Course::ahead(float a, float b) const {
  float d = b - a;
  if (!closed_ || length_ <= 0) return d;
  d = std::fmod(d, length_);
  if (d > length_ * 0.5f) d -= length_;
  if (d <= -length_ * 0.5f) d += length_;
  return d;
}

CourseFrame Course::at(float s) const {
  if (empty()) return {};
  s = wrap(s);
  // Finds the first sample beyond s; the one before it starts the stretch that holds s.
  auto it = std::upper_bound(samples_.begin(), samples_.end(), s, [](float v, const CourseFrame& f) { return v < f.s; });
  std::size_t i = it == samples_.begin() ? 0 : static_cast<std::size_t>(it - samples_.begin()) - 1;
  std::size_t j = i + 1 < samples_.size() ? i + 1 : (closed_ ? 0 : i);
  const CourseFrame &a = samples_[i], &b = samples_[j];
  // Sample 0 has s = 0, so the closing stretch must be measured to the lap length instead.
  float span = j == 0 ? length_ - a.s : b.s - a.s;
  float t = span > 1e-6f ? std::clamp((s - a.s) / span, 0.f, 1.f) : 0.f;
  CourseFrame f;
  f.s = s;
  f.position = a.position + (b.position - a.position) * t;
  f.tangent = flat(a.tangent + (b.tangent - a.tangent) * t);
  // Nearly opposite tangents cancel out when blended; the earlier sample's direction is kept then.
  if (f.tangent.length() < 0.5f) f.tangent = a.tangent;
  f.right = cross(f.tangent, kUp);
  f.width = a.width + (b.width - a.width) * t;
  return f;
}

CourseSpot Course::locate(Vec3 p, int hint, int window) const {
  CourseSpot best;
  if (empty()) return best;
  long m = static_cast<long>(samples_.size());
  long segs = closed_ ? m : m - 1;
  long from = 0, to = segs - 1;
  // With window 12 and hint 3, segments -9 to 15 are tried, and -9 wraps to the ninth from the end
  // on a closed course. An unusable hint, or a window covering the whole line, means a full
  // search.
  if (hint >= 0 && hint < m && window * 2 + 1 < segs) from = hint - window, to = hint + window;
  float bestD = 1e30f;
  Vec3 q{p.x, 0, p.z};
  for (long k = from; k <= to; ++k) {
    long i = closed_ ? ((k % segs) + segs) % segs : std::clamp(k, 0L, segs - 1);
    long j = i + 1 < m ? i + 1 : 0;
    const CourseFrame &a = samples_[static_cast<std::size_t>(i)], &b = samples_[static_cast<std::size_t>(j)];
    Vec3 ab = b.position - a.position;
    float len2 = dot(ab, ab);
    // Projects the point onto the segment, ignoring height, and clamps to its ends.
    float t = len2 > 1e-9f ? std::clamp(dot(q - a.position, ab) / len2, 0.f, 1.f) : 0.f;
    Vec3 c = a.position + ab * t;
    float d = (q - c).length();
    if (d < bestD) {
      bestD = d;
      float span = j == 0 ? length_ - a.s : b.s - a.s;
      best.s = wrap(a.s + span * t);
      Vec3 right = cross(flat(ab), kUp);
      best.lateral = dot(q - c, right);
      best.halfWidth = (a.width + (b.width - a.width) * t) * 0.5f;
      best.sample = static_cast<int>(t < 0.5f ? i : j);
    }
  }
  return best;
}

std::vector<float> Course::checkpointDistances() const {
  std::vector<float> out;
  int n = table_.checkpoints;
  if (n <= 0 || empty()) return out;
  float first = std::clamp(table_.firstCheckpoint, 0.f, length_);
  // With 4 checkpoints, the first at 20 m, a 400 m lap gives 20, 120, 220 and 320. An open road
  // keeps the same margin at both ends: 20, 140, 260 and 380.
  float step = closed_ ? length_ / static_cast<float>(n)
                       : (n > 1 ? std::max(0.f, length_ - 2 * first) / static_cast<float>(n - 1) : 0.f);
  for (int k = 0; k < n; ++k) out.push_back(wrap(first + step * static_cast<float>(k)));
  return out;
}

std::vector<float> Course::waypointDistances() const {
  std::vector<float> out;
  int n = table_.waypoints;
  for (int k = 1; k <= n && !empty(); ++k) out.push_back(wrap(length_ * static_cast<float>(k) / static_cast<float>(n)));
  return out;
}

std::vector<GridSlot> Course::grid(float spacing, float firstBack) const {
  std::vector<GridSlot> out;
  int n = std::max(table_.gridSlots, 0);
  int rows = (n + 1) / 2;
  for (int i = 0; i < n && !empty(); ++i) {
    int row = i / 2;
    float stagger = static_cast<float>(i % 2) * spacing * 0.5f;
    float back = firstBack + static_cast<float>(row) * spacing + stagger;
    // Slots count backwards from the lap line when closed: 6, 9, 12 and 15 m behind it with the
    // defaults. On an open road the order is turned round so that slot 0 is still in front: three
    // slots stand at 12, 9 and 6 m.
    float s = closed_ ? -back : firstBack + static_cast<float>(rows - 1 - row) * spacing - stagger;
    CourseFrame f = at(s);
    float side = i % 2 == 0 ? -0.25f : 0.25f;
    out.push_back({f.position + f.right * (side * f.width), f.yawDeg()});
  }
  return out;
}

std::vector<Vec3> Course::route(float lane, float step) const {
  std::vector<Vec3> out;
  if (empty() || !(step > 0.5f)) return out;
  // Stopping half a step early keeps the last point from crowding the lap-line point added after
  // the loop.
  float end = closed_ ? length_ - step * 0.5f : length_;
  for (float s = step; s <= end; s += step) {
    CourseFrame f = at(s);
    out.push_back(f.position + f.right * lane);
  }
  if (closed_) out.push_back(at(0).position + at(0).right * lane);
  return out;
}

GridSlot Course::restartPoint(int checkpoint, float back) const {
  std::vector<float> cps = checkpointDistances();
  // A checkpoint index out of range, such as -1, restarts behind the lap line, or `back` metres
  // into an open road.
  float s = checkpoint >= 0 && checkpoint < static_cast<int>(cps.size()) ? cps[static_cast<std::size_t>(checkpoint)] - back
            : closed_                                                    ? -back
                                                                         : back;
  CourseFrame f = at(s);
  return {f.position, f.yawDeg()};
}

}  // namespace kt::kit

/*
 * Turns a course's sampled centre line into ribbon meshes and sets them in a scene with walls and
 * zones. courseMeshes walks neighbouring samples, and each pair gives one stretch of road, kerb,
 * dash and wall through band and wallPiece, which both end in quad. buildCourse calls it first,
 * puts the drawn meshes on objects under one root, then places checkpoints, waypoints and the lap
 * line from distances along the same course. What collides is a separate mesh of inner wall faces,
 * so the drawn wall may differ from it in height.
 */
#include "kit/course_build.h"

#include <cmath>

#include "kit/scenery.h"
#include "platform/core/renderables.h"
#include "platform/world/colliders3d.h"

namespace kt::kit {

namespace {
constexpr Vec3 kUp{0, 1, 0};
// Flat layers are stacked a few centimetres apart, line over kerb over road, so that they don't
// flicker where they overlap; lapLook sits above them at 0.07.
constexpr float kRoadY = 0.03f, kKerbY = 0.05f, kLineY = 0.06f;
constexpr float kDash = 2.5f, kDashGap = 5;
constexpr float kLineWidth = 0.3f;

// Two triangles over a, b, c, d (a-b one edge, c-d the opposite one), facing `facing`.
void quad(TriangleMesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 facing) {
  // All four corners get the same normal and are not shared with other quads, so shading is flat
  // and neighbouring stretches keep separate vertices.
  Vec3 n = facing.normalized();
  std::uint32_t ia = m.add(a, n), ib = m.add(b, n), ic = m.add(c, n), id = m.add(d, n);
  // The winding is chosen from the corners themselves, so callers may pass a and b in either
  // order: band and the mirrored left and right walls rely on this to face the right way.
  if (dot(cross(b - a, c - a), n) >= 0) {
    m.triangle(ia, ib, ic);
    m.triangle(ib, id, ic);
  } else {
    m.triangle(ia, ic, ib);
    m.triangle(ib, ic, id);
  }
}

// A flat band from `inner` to `outer` metres right of the line (negative: left), between two frames.
void band(TriangleMesh& m, const CourseFrame& f0, const CourseFrame& f1, float inner0, float outer0, float inner1,
          float outer1, float y) {
  // The lift goes along world up and the band is lit as facing straight up, even where the course
  // slopes.
  Vec3 lift{0, y, 0};
  quad(m, f0.position + f0.right * inner0 + lift, f0.position + f0.right * outer0 + lift,
       f1.position + f1.right * inner1 + lift, f1.position + f1.right * outer1 + lift, kUp);
}

// Tells whether p lies on the road of a joining course widened by margin on both sides. Null and
// empty entries are skipped.
bool insideJoining(Vec3 p, const std::vector<const Course*>& joining, float margin) {
  for (const Course* c : joining) {
    if (!c || c->empty()) continue;
    CourseSpot spot = c->locate(p);
    if (std::fabs(spot.lateral) < spot.halfWidth + margin) {
      // Past an open course's ends the road is not there.
      if (c->closed() || (spot.s > 0.01f && spot.s < c->length() - 0.01f)) return true;
    }
  }
  return false;
}

// Builds one stretch of wall from a to b, where index 0 is the edge toward the road and 1 the far
// edge. Only the near face goes into wallFaces, up to `height`; the drawn faces and the top use
// `look`.
void wallPiece(CourseMeshes& out, Vec3 a0, Vec3 a1, Vec3 b0, Vec3 b1, Vec3 inward, float height, float look) {
  Vec3 up{0, look, 0}, hold{0, height, 0};
  quad(*out.wallFaces, a0, b0, a0 + hold, b0 + hold, inward);
  quad(*out.wall, a0, b0, a0 + up, b0 + up, inward);   // the face toward the road
  quad(*out.wall, a1, b1, a1 + up, b1 + up, -inward);  // the far face
  quad(*out.wallTop, a0 + up, b0 + up, a1 + up, b1 + up, kUp);
}
}  // namespace

CourseMeshes courseMeshes(const Course& course, const CourseLook& look, const std::vector<const Course*>& joining) {
  CourseMeshes out;
  out.road = std::make_shared<TriangleMesh>();
  out.kerbA = std::make_shared<TriangleMesh>();
  out.kerbB = std::make_shared<TriangleMesh>();
  out.line = std::make_shared<TriangleMesh>();
  out.wall = std::make_shared<TriangleMesh>();
  out.wallTop = std::make_shared<TriangleMesh>();
  out.wallFaces = std::make_shared<TriangleMesh>();
  // An empty course still returns seven allocated meshes, just without triangles, so callers can
  // read their indices without a null check.
  if (course.empty()) return out;
  const auto& sm = course.samples();
  // A closed course has one more segment, from the last sample back to the first.
  std::size_t segs = course.closed() ? sm.size() : sm.size() - 1;
  float wallIn = look.kerbWidth + look.wallGap;
  float wallLook = look.wallLook > 0 ? look.wallLook : look.wallHeight;
  float wallOut = wallIn + look.wallThickness;
  for (std::size_t i = 0; i < segs; ++i) {
    const CourseFrame& f0 = sm[i];
    const CourseFrame& f1 = sm[(i + 1) % sm.size()];
    float h0 = f0.width * 0.5f, h1 = f1.width * 0.5f;
    // On the closing segment f1 is the first sample, so its s can't serve as the segment's end;
    // the course length stands in for it.
    float s1 = i + 1 < sm.size() ? f1.s : course.length();
    band(*out.road, f0, f1, -h0, h0, -h1, h1, kRoadY);
    // The segment's midpoint picks the colour, so a segment is never split. With stripes of 3 m,
    // one from 1 to 2 m gives floor(0.5) = 0, kerbA, and one from 3 to 5 m gives floor(1.33) = 1,
    // kerbB. The floor of 0.5 m keeps a zero stripe from dividing by zero.
    bool stripeA = static_cast<int>(std::floor((f0.s + s1) * 0.5f / std::max(look.kerbStripe, 0.5f))) % 2 == 0;
    TriangleMesh& kerb = stripeA ? *out.kerbA : *out.kerbB;
    band(kerb, f0, f1, h0, h0 + look.kerbWidth, h1, h1 + look.kerbWidth, kKerbY);
    band(kerb, f0, f1, -h0 - look.kerbWidth, -h0, -h1 - look.kerbWidth, -h1, kKerbY);
    // A segment is drawn whole or not at all, by where it starts in the 7.5 m cycle: one starting
    // at 8 m (0.5) is drawn, one at 11 m (3.5) is not. Dash lengths therefore follow the sample
    // spacing.
    if (look.centreLine && std::fmod(f0.s, kDash + kDashGap) < kDash)
      band(*out.line, f0, f1, -kLineWidth * 0.5f, kLineWidth * 0.5f, -kLineWidth * 0.5f, kLineWidth * 0.5f, kLineY);
    for (float side : {-1.f, 1.f}) {
      // With the default look and an 8 m road, the inner face stands 4 + 0.8 + 0.6 = 5.4 m from
      // the line and the outer face at 6 m.
      Vec3 a0 = f0.position + f0.right * (side * (h0 + wallIn)), a1 = f0.position + f0.right * (side * (h0 + wallOut));
      Vec3 b0 = f1.position + f1.right * (side * (h1 + wallIn)), b1 = f1.position + f1.right * (side * (h1 + wallOut));
      // One end inside a joining road drops the whole piece, so openings are cut in steps of a
      // segment. The margin keeps walls off the other road's verge as well.
      if (insideJoining(a0, joining, wallIn) || insideJoining(b0, joining, wallIn)) continue;
      wallPiece(out, a0, a1, b0, b1, f0.right * -side, look.wallHeight, wallLook);
    }
  }
  if (!course.closed() && look.capEnds) {
    for (bool end : {false, true}) {
      CourseFrame f = end ? sm.back() : sm.front();
      Vec3 out1 = f.tangent * (end ? 1.f : -1.f);
      float reach = f.width * 0.5f + wallOut;
      // The cap stands beyond the end of the line by the same kerb and gap as the side walls keep
      // from the road.
      Vec3 c0 = f.position + out1 * wallIn, c1 = f.position + out1 * wallOut;
      if (insideJoining(c0, joining, 0)) continue;
      wallPiece(out, c0 - f.right * reach, c1 - f.right * reach, c0 + f.right * reach, c1 + f.right * reach, -out1,
                look.wallHeight, wallLook);
    }
  }
  return out;
}

namespace {
GameObject& meshObject(Scene& s, GameObject& parent, const std::string& name, std::shared_ptr<TriangleMesh> mesh,
                       Color color) {
  GameObject& o = s.create(name, &parent);
  // An empty mesh gets an object without a renderer, so the reference stays usable as a parent, as
  // buildCourse does with "Walls".
  if (mesh->indices.empty()) return o;
  auto& r = o.add<MeshRenderer>();
  r.mesh = std::move(mesh);
  r.color = color;
  return o;
}

// A chequered strip across the road at the lap line.
void lapLook(Scene& s, GameObject& zone, float width) {
  // Whole squares fill the width exactly: 7.6 m gives 7 squares of about 1.09 m. The minimum of
  // two also keeps the division below from zero.
  int squares = std::max(2, static_cast<int>(width));
  float size = width / static_cast<float>(squares);
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < squares; ++i) {
      bool dark = (i + row) % 2 == 0;
      part(s, &zone, "Square", PrimitiveKind::Box,
           {-width * 0.5f + size * (static_cast<float>(i) + 0.5f), 0.07f, (static_cast<float>(row) - 0.5f) * size},
           {size, 0.02f, size}, dark ? Color::rgb(0x35405a) : Color::rgb(0xfff7e6));
    }
}
}  // namespace

BuiltCourse buildCourse(Scene& s, const Course& course, const CourseLook& look,
                        const std::vector<const Course*>& joining) {
  BuiltCourse b;
  b.root = &s.create(look.name);
  CourseMeshes m = courseMeshes(course, look, joining);
  b.road = &s.create("Road", b.root);
  meshObject(s, *b.road, "Surface", m.road, look.road);
  meshObject(s, *b.road, "KerbA", m.kerbA, look.kerbA);
  meshObject(s, *b.road, "KerbB", m.kerbB, look.kerbB);
  meshObject(s, *b.road, "Line", m.line, look.line);
  b.walls = &meshObject(s, *b.root, "Walls", m.wall, look.wall);
  meshObject(s, *b.walls, "Top", m.wallTop, look.wallTop);
  b.wallMesh = m.wallFaces;
  // The collider is added only when there are faces; it shares its mesh with b.wallMesh.
  if (!m.wallFaces->indices.empty())
    b.walls->add<MeshCollider>().shapes.push_back(phys::Shape3::triangles(m.wallFaces));

  b.destinations = &s.create("Destinations", b.root);
  int k = 0;
  for (float d : course.checkpointDistances()) {
    CourseFrame f = course.at(d);
    GameObject& cp = s.create("CheckPoint" + std::to_string(k++), b.destinations);
    // The checkpoint object carries the pose, so the zone and aim point below it are placed in its
    // local space. The zone must be created first, since BuiltCourse promises it as child 0.
    cp.transform().localPosition = f.position;
    cp.transform().localRotation = Quat::axisAngle(kUp, f.yawDeg());
    GameObject& zone = buildZone(s, &cp, "Zone", look.checkpointTag, {}, {f.width + look.kerbWidth * 2, 3, 2});
    buildCheckpointLook(s, zone, f.width);
    s.create("AimPoint", &cp).transform().localPosition = {0, 1, 0};
    // Checkpoints start switched off; whoever runs the course activates them.
    cp.setActive(false);
  }
  b.waypoints = &s.create("Waypoints", b.root);
  int n = 1;
  for (float d : course.waypointDistances()) {
    CourseFrame f = course.at(d);
    GameObject& z = buildZone(s, b.waypoints, look.waypointWord + " " + std::to_string(n++), look.waypointTag,
                              f.position, {f.width + look.kerbWidth * 2, 3, 1.5f});
    z.transform().localRotation = Quat::axisAngle(kUp, f.yawDeg());
  }
  if (course.closed() && look.lapLine) {
    CourseFrame f = course.at(0);
    b.lapLine = &buildZone(s, b.root, "LapLine", look.lapTag, f.position, {f.width + look.kerbWidth * 2, 3, 1.5f});
    b.lapLine->transform().localRotation = Quat::axisAngle(kUp, f.yawDeg());
    lapLook(s, *b.lapLine, f.width);
  }
  return b;
}

}  // namespace kt::kit

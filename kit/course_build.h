#pragma once
// A course in a scene: the road as ribbon meshes (surface, striped kerbs, a dashed centre line),
// soft walls on both sides (one triangle-mesh collider and their look), and, as the course's
// table asks, checkpoints, "waypoint N" zones and a lap line.
#include <memory>
#include <string>
#include <vector>

#include "kit/course.h"
#include "platform/core/scene.h"
#include "platform/math/triangle_mesh.h"

namespace kt::kit {

struct CourseLook {
  std::string name = "Course";
  Color road = Color::rgb(0x6f7fa8);  // a soft blue road, not grey
  Color kerbA = Color::rgb(0xff6f91), kerbB = Color::rgb(0xfff7e6);
  Color line = Color::rgb(0xfff7e6);
  Color wall = Color::rgb(0x4d9de0), wallTop = Color::rgb(0xffc83d);
  float kerbWidth = 0.8f;
  float kerbStripe = 3;    // metres of one colour
  float wallGap = 0.6f;    // grass between kerb and wall
  float wallHeight = 1.2f; // what collides: reaches the chassis of a car or kart
  float wallLook = 0;      // how high the wall is drawn; 0: as high as it collides
  float wallThickness = 0.6f;
  bool centreLine = true;
  bool capEnds = true;     // walls across both ends of an open course
  // Zone tags and names.
  std::string checkpointTag = "kartTargetEnd";
  std::string waypointTag = "waypoint", waypointWord = "waypoint";
  std::string lapTag = "finishPoint";
  bool lapLine = true;     // closed courses: a zone across the lap line
};

// What was built; every object is under `root`.
struct BuiltCourse {
  GameObject* root = nullptr;
  GameObject* road = nullptr;
  GameObject* walls = nullptr;
  GameObject* destinations = nullptr;  // checkpoints in order: child 0 the zone, child 1 the aim point
  GameObject* waypoints = nullptr;     // "waypoint N" zones
  GameObject* lapLine = nullptr;
  std::shared_ptr<const TriangleMesh> wallMesh;  // the walls' collider
};

// Walls are left out where they would cross the road of one of `joining` (a fork or crossing).
BuiltCourse buildCourse(Scene& s, const Course& course, const CourseLook& look = {},
                        const std::vector<const Course*>& joining = {});

// The meshes alone, for tests and benchmarks.
struct CourseMeshes {
  std::shared_ptr<TriangleMesh> road, kerbA, kerbB, line, wall, wallTop;
  std::shared_ptr<TriangleMesh> wallFaces;  // the faces toward the road alone: what collides
};
CourseMeshes courseMeshes(const Course& course, const CourseLook& look, const std::vector<const Course*>& joining = {});

}  // namespace kt::kit

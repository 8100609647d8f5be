#include "town/town_roads.h"

#include <cmath>
#include <memory>
#include <vector>

#include "kit/course_build.h"
#include "kit/rescue.h"
#include "kit/soft_walls.h"
#include "platform/core/game_object.h"
#include "platform/world/car_controller.h"
#include "town/driving_game_controller.h"
#include "town/town_map.h"

namespace kt {

namespace {
using namespace town;
constexpr float kRestartBack = 6;  // metres behind the last checkpoint passed

// Where each checkpoint group's drive starts: home, the two parking spots (group 2 is on no route).
constexpr P2 kRouteStarts[5] = {kHomeCar, kHomeCar, kHomeCar, kVideoParking, kGroundParking};
constexpr P2 kRouteEnds[5] = {kVideoMark, kGroundMark, kHomeMark, kHomeMark, kHomeMark};

// A route as an open course through its start, its checkpoints and its mark: the way on for
// a car put back on it.
std::shared_ptr<const kit::Course> routeCourse(int group) {
  std::vector<kit::CoursePoint> line;
  auto add = [&](P2 p) { line.push_back({p.x, p.z, kRoadWidth}); };
  add(kRouteStarts[group]);
  for (const P2& p : kCheckpoints[group]) add(p);
  add(kRouteEnds[group]);
  return std::make_shared<const kit::Course>(kit::CourseTable{.line = line, .closed = false});
}
}  // namespace

void buildTownRoads(Scene& s, DrivingGameController& town, GameObject& car) {
  auto north = std::make_shared<const kit::Course>(kit::CourseTable{.line = kNorthRoad, .closed = false});
  auto south = std::make_shared<const kit::Course>(kit::CourseTable{.line = kSouthRoad, .closed = false});
  GameObject& roads = s.create("Roads");
  // Low hedges along the roads: they hold the car's body higher than they are drawn, and leave
  // the town in view (and the frame as cheap as the old kerbs).
  kit::CourseLook look{.wall = Color::rgb(0x3fbf5a), .wallTop = Color::rgb(0x7ed957), .wallHeight = 0.9f,
                       .wallLook = 0.45f, .lapLine = false};
  look.name = "NorthRoad";
  buildCourse(s, *north, look, {south.get()}).root->setParent(&roads, false);
  look.name = "SouthRoad";
  buildCourse(s, *south, look, {north.get()}).root->setParent(&roads, false);

  auto& walls = roads.add<kit::SoftWalls>();
  walls.courses = {north, south};
  walls.vehicles.emplace_back(&car);

  std::vector<std::shared_ptr<const kit::Course>> routes;
  for (int g = 0; g < 5; ++g) routes.push_back(routeCourse(g));
  auto& rescue = car.add<kit::Rescue>();
  DrivingGameController* t = &town;
  CarController* cc = car.get<CarController>();
  rescue.tryingToMove = [t, cc] { return t->isDrivingCar && cc && !cc->arrived && std::fabs(cc->throttle) > 0.1f; };
  // The group being driven, remembered: it leaves the scene once its last checkpoint is passed.
  auto driven = std::make_shared<int>(-1);
  rescue.restartAt = [t, routes, driven](Vec3& position, float& yaw) {
    for (std::size_t g = 0; g < t->checkPoints.size(); ++g)
      if (t->destinations.get() && t->checkPoints[g].get() == t->destinations.get()) *driven = static_cast<int>(g);
    int group = *driven;
    if (!t->isDrivingCar || group < 0 || group >= static_cast<int>(routes.size())) return false;
    const kit::Course& route = *routes[static_cast<std::size_t>(group)];
    // Passed: every checkpoint before the lit one (all of them once the group is gone).
    int passed = t->destinations.get() && t->destinations.get()->activeInHierarchy() ? t->currrentNum : kCheckpointsPerGroup;
    float along = 0;
    if (passed > 0) along = route.locate(at(kCheckpoints[group][std::min(passed, kCheckpointsPerGroup) - 1])).s - kRestartBack;
    kit::CourseFrame f = route.at(std::max(along, 0.f));
    position = f.position;
    yaw = f.yawDeg();
    return true;
  };
}

}  // namespace kt

/*
 * Builds the blocked-cell grid that agents find their paths on, from the scene's enabled,
 * non-trigger, Rigidbody-free 3D colliders. The first grid() after construction or rebuild() runs
 * build(), which scans the behaviours and blocks the footprint of shapes standing at walking
 * height. Each build raises the generation, which is how an agent made on an older grid notices
 * the change.
 */
#include "platform/world/nav_area.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/motion/motion_math.h"
#include "platform/world/colliders3d.h"

namespace kt {

const motion::NavGrid* NavArea::grid() {
  if (dirty_) build();
  return grid_.get();
}

void NavArea::build() {
  // Cleared before anything can fail, so an unusable area logs its error once and grid() keeps
  // returning null until rebuild() is called.
  dirty_ = false;
  ++generation_;
  grid_.reset();
  Vec3 c = transform().position();
  std::string why;
  auto g = motion::NavGrid::create({c.x - sizeX * 0.5f, c.z - sizeZ * 0.5f}, {c.x + sizeX * 0.5f, c.z + sizeZ * 0.5f},
                                   cellSize, &why);
  if (!g) {
    engine().log().error("NavArea " + gameObject().path() + " cannot be built: " + why);
    return;
  }
  float floor = c.y;
  for (Behaviour* b : scene().behaviours()) {
    if (!scene().belongsHere(b) || !b->isActiveAndEnabled()) continue;
    auto* col = dynamic_cast<Collider3D*>(b);
    if (!col || col->isTrigger || col->gameObject().get<Rigidbody>()) continue;
    Transform& t = col->gameObject().transform();
    Vec3 pos = t.position();
    Quat rot = t.rotation();
    float yaw = motion::yawOf(rot.rotate({0, 0, 1}));
    std::vector<phys::Shape3> shapes;
    col->appendShapes(shapes, t.lossyScale());
    for (const phys::Shape3& s : shapes) {
      Vec3 at = pos + rot.rotate(s.offset);
      float halfY = 0;
      switch (s.kind) {
        case phys::ShapeKind::Box:
        case phys::ShapeKind::Cylinder: halfY = s.halfExtents.y; break;
        case phys::ShapeKind::Sphere: halfY = s.radius; break;
        case phys::ShapeKind::Capsule: halfY = s.radius + s.height * 0.5f; break;
        case phys::ShapeKind::Plane: continue;  // the ground itself
        case phys::ShapeKind::Mesh: continue;   // road walls: agents keep to their routes
      }
      // With the floor at 0, stepHeight 0.3 and headroom 2, a box centred at 0.1 with half height
      // 0.1 tops out at 0.2 and is stepped over, while one whose underside is at 2.5 is passed
      // beneath.
      if (at.y + halfY < floor + stepHeight || at.y - halfY > floor + headroom) continue;
      if (s.kind == phys::ShapeKind::Box)
        g->blockBox(motion::ground(at), {s.halfExtents.x, s.halfExtents.z}, yaw, clearance);
      else
        g->blockCircle(motion::ground(at), s.kind == phys::ShapeKind::Cylinder ? s.halfExtents.x : s.radius, clearance);
    }
  }
  grid_ = std::make_unique<motion::NavGrid>(std::move(*g));
}

void NavArea::describe(Fields& f) {
  f.field("sizeX", sizeX);
  f.field("sizeZ", sizeZ);
  f.field("cellSize", cellSize);
  f.field("clearance", clearance);
  f.op("Rebuild", [this] { rebuild(); });
}

}  // namespace kt

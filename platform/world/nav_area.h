#pragma once
// The walkable ground of a scene for NavMeshAgents: a grid over a rectangle centred on this
// object, with the cells under the scene's static colliders blocked (objects with a Rigidbody
// move, so they are left out). Built on first use; Rebuild after the scenery changes.
#include <memory>

#include "platform/core/behaviour.h"
#include "platform/motion/nav_grid.h"

namespace kt {

class NavArea : public Behaviour {
  KT_BEHAVIOUR(NavArea)
 public:
  float sizeX = 60, sizeZ = 60;  // metres
  float cellSize = 0.25f;
  float clearance = 0.35f;       // paths keep this far from obstacles (a runner's radius)
  float stepHeight = 0.3f;       // colliders lower than this above the ground are walked over
  float headroom = 2.f;          // colliders higher than this above the ground are walked under

  // The grid, built now if needed; null (with an error line) when the area is unusable.
  const motion::NavGrid* grid();
  // Bumped each time the grid is built, so agents know to start again on the new one.
  int generation() const { return generation_; }
  void rebuild() { dirty_ = true; }

  void describe(Fields& f) override;

 private:
  void build();
  std::unique_ptr<motion::NavGrid> grid_;
  bool dirty_ = true;
  int generation_ = 0;
};

}  // namespace kt

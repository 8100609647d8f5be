/*
 * Checks 2D picking, dragging and trigger zones with pointer events given in screen coordinates.
 * World points are turned into screen points by the scene's camera, the engine picks the object
 * under the pointer, and a dragged tile moves itself to the event's world position. Zone callbacks
 * then follow from the overlap seen in the ticked frames and are read from the ZoneLog on each
 * side.
 */
#include <gtest/gtest.h>

#include "platform/core/components.h"
#include "platform/world/colliders2d.h"
#include "platform/world/physics2d.h"
#include "tests/platform/world/world_fixture.h"

namespace kt {
namespace {

using test::WorldScene;
using test::ZoneLog;

// Follows the pointer while dragged, as the drag-and-drop games' tiles do.
class DragTile : public Behaviour {
  KT_BEHAVIOUR(DragTile)
 public:
  int presses = 0;
  void onPointerDown(const PointerEvent&) override { ++presses; }
  // The z is forced to 0, so a drag keeps the tile in the plane of the other boxes.
  void onDrag(const PointerEvent& e) override { transform().setPosition({e.world.x, e.world.y, 0}); }
};

Camera& camera2d(Scene& s) {
  GameObject& c = s.create("Main Camera");
  c.tag = "MainCamera";
  c.transform().setPosition({0, 0, -10});
  auto& cam = c.add<Camera>();
  cam.orthographic = true;
  cam.orthographicSize = 5;
  return cam;
}

// The name doubles as the tag, which is what ZoneLog records for the other object.
GameObject& box2d(Scene& s, const char* name, Vec2 at, Vec2 size, int order, bool trigger = false) {
  GameObject& o = s.create(name);
  o.tag = name;
  o.transform().setPosition({at.x, at.y, 0});
  auto& c = o.add<BoxCollider2D>();
  c.size = size;
  c.sortingOrder = order;
  c.isTrigger = trigger;
  return o;
}

TEST(Physics2DTest, DraggedTileEntersAndLeavesZone) {
  WorldScene w;
  Camera* cam = nullptr;
  GameObject *tile = nullptr, *zone = nullptr;
  w.build([&](Scene& s) {
    cam = &camera2d(s);
    zone = &box2d(s, "Basket", {3, 0}, {2, 2}, 0, true);
    zone->add<ZoneLog>();
    tile = &box2d(s, "Apple", {-3, 0}, {1, 1}, 1);
    tile->add<DragTile>();
    tile->add<ZoneLog>();
  });
  w.engine->tick(test::kFrame);
  Vec2 screen = w.engine->screenSize();
  auto at = [&](Vec2 p) { return cam->worldToScreen({p.x, p.y, 0}, screen); };
  Input& in = w.engine->input();
  in.pointerDown(at({-3, 0}));
  w.engine->tick(test::kFrame);
  EXPECT_EQ(w.engine->pressedObject(), tile);
  // Into the basket in small steps, then out above it, then let go.
  for (int i = 1; i <= 30; ++i) {
    // Thirty steps of 0.2 carry the tile from x -3 to 3. Its right edge reaches the basket's left
    // edge at x 2 when its centre is at 1.5, so the overlap begins around step 23.
    in.pointerMove(at({-3 + i * 0.2f, 0}));
    w.engine->tick(test::kFrame);
  }
  EXPECT_NEAR(tile->transform().position().x, 3, 1e-3f);
  for (int i = 1; i <= 20; ++i) {
    // The basket ends at y 1 and the tile reaches 0.5 below its centre, so it is clear from about
    // y 1.6, step 8.
    in.pointerMove(at({3, i * 0.2f}));
    w.engine->tick(test::kFrame);
  }
  in.pointerUp(at({3, 4}));
  // The extra frames would reveal an enter or exit raised twice after the release.
  test::runFrames(*w.engine, 10);
  auto* log = tile->get<ZoneLog>();
  EXPECT_EQ(log->enters, std::vector<std::string>{"Basket"});
  EXPECT_EQ(log->exits, std::vector<std::string>{"Basket"});
  EXPECT_EQ(zone->get<ZoneLog>()->enters, std::vector<std::string>{"Apple"});
  EXPECT_EQ(tile->get<DragTile>()->presses, 1);
}

TEST(Physics2DTest, PointHitTestPicksTopmost) {
  WorldScene w;
  GameObject *low = nullptr, *high = nullptr, *hidden = nullptr;
  w.build([&](Scene& s) {
    camera2d(s);
    low = &box2d(s, "Board", {0, 0}, {6, 6}, 0);
    high = &box2d(s, "Card", {1, 1}, {2, 2}, 5);
    // Covers the card exactly and has the highest order, so it would win every pick on the card if
    // being inactive did not rule it out.
    hidden = &box2d(s, "Hidden", {1, 1}, {2, 2}, 9);
  });
  hidden->setActive(false);
  w.engine->tick(test::kFrame);
  Physics2D& p = Physics2D::of(*w.scene);
  struct Case { Vec2 point; GameObject* want; float distance; };
  // The distance is measured from the object's centre: (1.5, 1) is 0.5 from the card at (1, 1).
  // That point is on the board too, so the sorting order decides. The board ends at 3, so (4, 4)
  // hits nothing.
  for (const Case& c : {Case{{1.5f, 1}, high, 0.5f}, Case{{-2, 0}, low, 2}, Case{{4, 4}, nullptr, 0}}) {
    auto hit = p.hitTest(c.point);
    if (!c.want) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, c.want);
    EXPECT_EQ(hit->point, c.point);
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
  }
  // The engine's pointer dispatch goes through the same pick.
  Camera* cam = w.engine->mainCamera();
  EXPECT_EQ(w.engine->hitTest(cam->worldToScreen({1.5f, 1, 0}, w.engine->screenSize())), high);
}

}  // namespace
}  // namespace kt

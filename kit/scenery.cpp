/*
 * Assembles the ground, houses, trees, cars, signs and checkpoints from scaled primitives. The
 * coloured pieces go through part(), which creates a child object with a renderer and no collider;
 * builders that need collision or a trigger add the collider to a parent object themselves.
 * Offsets are local to the object a builder creates, so moving or turning that object carries its
 * pieces along. buildCheckpoint() combines buildZone() with buildCheckpointLook() and returns the
 * result switched off.
 */
#include "kit/scenery.h"

#include "platform/world/colliders3d.h"

namespace kt::kit {

namespace {
constexpr Color kGrassColor = Color::rgb(0x8fdc6a);
constexpr Color kTrunk = Color::rgb(0xa0673a);
constexpr Color kLeaves = Color::rgb(0x3fbf5a);
constexpr Color kWindow = Color::rgb(0x9fd8ff);
constexpr Color kDoor = Color::rgb(0x8a5a3b);
constexpr Color kBeacon = Color::rgb(0xffd23d);
}  // namespace

GameObject& part(Scene& s, GameObject* parent, const std::string& name, PrimitiveKind kind, Vec3 pos, Vec3 scale,
                 Color color, float yawDeg) {
  GameObject& o = s.create(name, parent);
  o.transform().localPosition = pos;
  o.transform().localScale = scale;
  // Only yaw is handled here; pieces that tilt about another axis, such as wheels and the arrow's
  // head, get their rotation from the caller afterwards.
  if (yawDeg != 0) o.transform().localRotation = Quat::axisAngle({0, 1, 0}, yawDeg);
  auto& m = o.add<MeshRenderer>();
  m.primitive = kind;
  m.color = color;
  return o;
}

GameObject& buildGround(Scene& s, P2 min, P2 max) {
  GameObject& ground = s.create("Ground");
  P2 mid{(min.x + max.x) * 0.5f, (min.z + max.z) * 0.5f};
  float w = max.x - min.x, d = max.z - min.z;
  part(s, &ground, "Grass", PrimitiveKind::Plane, at(mid), {w, 1, d}, kGrassColor);
  auto& col = ground.add<MeshCollider>();
  // The grass above is only drawn; collision with the ground comes from this plane, which takes
  // neither w nor d.
  col.shapes.push_back(phys::Shape3::plane());
  // A hedge all round, so that nothing ever leaves the world.
  GameObject& hedge = s.create("Hedge", &ground);
  auto& walls = hedge.add<MeshCollider>();
  for (int side = 0; side < 4; ++side) {
    bool alongX = side < 2;
    Vec3 c = alongX ? Vec3{mid.x, 0.8f, side == 0 ? max.z : min.z} : Vec3{side == 2 ? max.x : min.x, 0.8f, mid.z};
    // These are half extents, hence the doubling for the drawn box. The extra 0.8 makes
    // neighbouring sides overlap at the corners: a ground 100 wide gets a hedge 101.6 long. Each
    // side is centred on the edge, so it also reaches 0.8 inward.
    Vec3 half = alongX ? Vec3{w * 0.5f + 0.8f, 0.8f, 0.8f} : Vec3{0.8f, 0.8f, d * 0.5f + 0.8f};
    walls.shapes.push_back(phys::Shape3::box(half, c));
    part(s, &hedge, "Side" + std::to_string(side), PrimitiveKind::RoundedBox, c, half * 2, kLeaves);
  }
  return ground;
}

GameObject& buildHouse(Scene& s, GameObject& parent, const House& h, const std::string& name) {
  GameObject& house = s.create(name, &parent);
  house.transform().localPosition = at(h.at);
  house.transform().localRotation = Quat::axisAngle({0, 1, 0}, h.yaw);
  float w = h.size;
  part(s, &house, "Walls", PrimitiveKind::RoundedBox, {0, w * 0.35f, 0}, {w, w * 0.7f, w}, Color::rgb(h.wall));
  // The cone's base rests on top of the walls: with w = 10 its centre is at 7 + 3 = 10 and its
  // height is 6, so it runs from 7 to 13.
  part(s, &house, "Roof", PrimitiveKind::Cone, {0, w * 0.7f + w * 0.3f, 0}, {w * 1.25f, w * 0.6f, w * 1.25f},
       Color::rgb(h.roof));
  part(s, &house, "Door", PrimitiveKind::RoundedBox, {0, w * 0.16f, w * 0.5f}, {w * 0.2f, w * 0.32f, 0.15f}, kDoor);
  for (float x : {-0.3f, 0.3f})
    part(s, &house, x < 0 ? "WindowL" : "WindowR", PrimitiveKind::RoundedBox, {x * w, w * 0.45f, w * 0.5f},
         {w * 0.18f, w * 0.18f, 0.12f}, kWindow);
  auto& box = house.add<BoxCollider>();
  // The box covers the walls alone, from the ground up to 0.7 w; the roof, which overhangs them at
  // 1.25 w, has no collision.
  box.size = {w, w * 0.7f, w};
  box.center = {0, w * 0.35f, 0};
  return house;
}

// Adds no collider, so a tree does not stop anything. The crown begins at 1.6 k, below the trunk's
// top at 2 k, so the two overlap at any size.
GameObject& buildTree(Scene& s, GameObject& parent, const Tree& t, int index) {
  GameObject& tree = s.create("Tree" + std::to_string(index), &parent);
  tree.transform().localPosition = at(t.at);
  float k = t.size;
  part(s, &tree, "Trunk", PrimitiveKind::Cylinder, {0, 1.f * k, 0}, {0.5f * k, 2.f * k, 0.5f * k}, kTrunk);
  part(s, &tree, "Crown", PrimitiveKind::Sphere, {0, 2.8f * k, 0}, {2.6f * k, 2.4f * k, 2.6f * k}, kLeaves);
  return tree;
}

GameObject& buildCarModel(Scene& s, GameObject* parent, const std::string& name, Color body) {
  GameObject& car = s.create(name, parent);
  // The pieces hang under "Look" and not under the car itself, so the visible body can be moved or
  // tilted without touching the car's own transform.
  GameObject& look = s.create("Look", &car);
  part(s, &look, "Body", PrimitiveKind::RoundedBox, {0, 0.1f, 0}, {1.7f, 0.7f, 3.3f}, body).get<MeshRenderer>()->castsBlobShadow = true;
  part(s, &look, "Cabin", PrimitiveKind::RoundedBox, {0, 0.7f, -0.2f}, {1.4f, 0.6f, 1.7f}, Color::rgb(0xfff7e6));
  part(s, &look, "Windscreen", PrimitiveKind::RoundedBox, {0, 0.72f, 0.66f}, {1.2f, 0.45f, 0.08f}, kWindow);
  int i = 0;
  for (float x : {-0.85f, 0.85f})
    for (float z : {-1.05f, 1.05f}) {
      GameObject& wheel = part(s, &look, "Wheel" + std::to_string(i++), PrimitiveKind::Cylinder, {x, -0.2f, z},
                               {0.7f, 0.3f, 0.7f}, Color::rgb(0x35405a));
      // The cylinder stands along y; a quarter turn about z lays it along x like an axle, and its
      // y scale of 0.3 becomes the width of the wheel.
      wheel.transform().localRotation = Quat::axisAngle({0, 0, 1}, 90);
    }
  for (float x : {-0.5f, 0.5f})
    part(s, &look, x < 0 ? "LampL" : "LampR", PrimitiveKind::Sphere, {x, 0.2f, 1.66f}, {0.3f, 0.3f, 0.1f},
         Color::rgb(0xfff1a8));
  return car;
}

GameObject& buildZone(Scene& s, GameObject* parent, const std::string& name, const std::string& tag, Vec3 pos,
                      Vec3 size) {
  GameObject& z = s.create(name, parent);
  z.tag = tag;
  z.transform().localPosition = pos;
  auto& box = z.add<BoxCollider>();
  box.isTrigger = true;
  box.size = size;
  // Lifts the box by half its height so that pos is the middle of its floor: a zone 3 high reaches
  // from 0 to 3 above pos.
  box.center = {0, size.y * 0.5f, 0};
  return z;
}

void buildCheckpointLook(Scene& s, GameObject& zone, float width) {
  for (float x : {-1.f, 1.f})
    part(s, &zone, x < 0 ? "PostL" : "PostR", PrimitiveKind::Cylinder, {x * width * 0.5f, 2.5f, 0}, {0.5f, 5, 0.5f},
         kBeacon);
  part(s, &zone, "Top", PrimitiveKind::RoundedBox, {0, 5, 0}, {width + 0.5f, 0.6f, 0.6f}, Color::rgb(0xff6f91));
  part(s, &zone, "Beacon", PrimitiveKind::Cylinder, {0, 9, 0}, {0.6f, 8, 0.6f}, Color::rgb(0xfff1a8, 0.9f));
  part(s, &zone, "Star", PrimitiveKind::Sphere, {0, 13.5f, 0}, {1.6f, 1.6f, 1.6f}, kBeacon);
}

GameObject& buildCheckpoint(Scene& s, GameObject& group, int index, Vec3 pos, float yawDeg, float width,
                            const std::string& tag) {
  GameObject& cp = buildZone(s, &group, "CheckPoint" + std::to_string(index), tag, pos, {width, 3, 2});
  cp.transform().localRotation = Quat::axisAngle({0, 1, 0}, yawDeg);
  buildCheckpointLook(s, cp, width);
  cp.setActive(false);
  return cp;
}

GameObject& buildArrowModel(Scene& s, GameObject& parent, const std::string& name, Color color) {
  GameObject& arrow = s.create(name, &parent);
  part(s, &arrow, "Shaft", PrimitiveKind::RoundedBox, {0, 0, -0.3f}, {0.5f, 0.3f, 1.4f}, color);
  GameObject& head = part(s, &arrow, "Head", PrimitiveKind::Cone, {0, 0, 0.75f}, {1.3f, 0.9f, 0.3f}, color);
  // The quarter turn about x points the cone along z. Its 0.9 of height then covers z 0.3 to 1.2
  // and overlaps the shaft, which ends at 0.4.
  head.transform().localRotation = Quat::axisAngle({1, 0, 0}, 90);
  return arrow;
}

GameObject& buildSign(Scene& s, GameObject& parent, const std::string& name, Vec3 pos, const std::string& picture,
                      Color board) {
  GameObject& sign = s.create(name, &parent);
  sign.transform().localPosition = pos;
  part(s, &sign, "Post", PrimitiveKind::Cylinder, {0, 1.2f, 0}, {0.25f, 2.4f, 0.25f}, Color::rgb(0xfff7e6));
  part(s, &sign, "Board", PrimitiveKind::RoundedBox, {0, 2.9f, 0}, {2.2f, 2.2f, 0.2f}, board);
  GameObject& pic = s.create("Picture", &sign);
  // The board is 0.2 thick with its face at z = -0.1, so the picture floats 0.05 in front of it,
  // on the -Z side.
  pic.transform().localPosition = {0, 2.9f, -0.15f};
  auto& sr = pic.add<SpriteRenderer>();
  sr.sprite.emoji = picture;
  sr.size = {1.8f, 1.8f};
  return sign;
}

}  // namespace kt::kit

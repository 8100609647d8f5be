/*
 * Builds a goal with its net and surrounding trigger zones, and a football to go with it. The goal
 * line is at z = 0 of the root, with the net toward +Z and the pitch toward -Z. Frame and net each
 * have their own collider and material, so a ball can react differently to them, while the zones
 * only report by tag. Drawn parts and collision shapes are made separately from the same measures
 * and must be changed together.
 */
#include "kit/props/goal.h"

#include <algorithm>
#include <cmath>

#include "kit/props/prop_part.h"
#include "platform/world/colliders3d.h"

namespace kt::props {
namespace {

const Color kPostWhite = Color::rgb(0xffffff);
const Color kNetWhite = Color::rgb(0xf4f8ff);
const Color kBallWhite = Color::rgb(0xfdfdfd);
const Color kPatch = Color::rgb(0x2b2b3a);

constexpr float kNetCord = 0.018f;  // radius of a drawn cord
constexpr float kMesh = 0.33f;      // cord spacing

// The corners become a centred box. Each component of min must be below that of max, or the size
// turns negative.
GameObject& zone(Scene& s, GameObject& parent, const std::string& name, const std::string& tag, Vec3 min, Vec3 max) {
  GameObject& z = propGroup(s, &parent, name, (min + max) * 0.5f);
  z.tag = tag;
  auto& c = z.add<BoxCollider>();
  c.size = max - min;
  c.isTrigger = true;
  return z;
}

void cord(Scene& s, GameObject& net, Vec3 a, Vec3 b) {
  // Cords shorter than a millimetre are skipped, as they have no usable direction for a rod.
  if (distance(a, b) > 1e-3f) propRod(s, net, "Cord", kNetWhite, a, b, kNetCord);
}

// Cords over the rectangle corner + u·i + v·j, every kMesh along each side.
void mesh(Scene& s, GameObject& net, Vec3 corner, Vec3 u, Vec3 v) {
  // The spacing is rounded so that cords fall exactly on both edges: a 3 m side gives 9 gaps of
  // 0.333 m and so 10 cords. A short side still gets one gap.
  int nu = std::max(1, static_cast<int>(std::lround(u.length() / kMesh)));
  int nv = std::max(1, static_cast<int>(std::lround(v.length() / kMesh)));
  for (int i = 0; i <= nu; ++i) {
    Vec3 a = corner + u * (static_cast<float>(i) / static_cast<float>(nu));
    cord(s, net, a, a + v);
  }
  for (int j = 0; j <= nv; ++j) {
    Vec3 a = corner + v * (static_cast<float>(j) / static_cast<float>(nv));
    cord(s, net, a, a + u);
  }
}

}  // namespace

Goal buildGoal(Scene& s, GameObject* parent, const std::string& name, const GoalSetup& g) {
  Goal out;
  GameObject& root = propGroup(s, parent, name, g.at);
  out.root = &root;
  const float halfW = g.width * 0.5f, r = g.postRadius;
  // Width and height are the clear opening; posts and bar lie wholly outside it, which adds a full
  // post diameter on each side and on top.
  const float outerW = halfW + 2 * r, outerH = g.height + 2 * r;

  // Posts and crossbar: the ball rings off them.
  GameObject& frame = propGroup(s, &root, "Frame");
  auto& frameBody = frame.add<MeshCollider>();
  frameBody.material = g.frame;
  for (float side : {-1.f, 1.f}) {
    propPart(s, frame, side < 0 ? "PostL" : "PostR", PrimitiveKind::Cylinder, kPostWhite,
             {side * (halfW + r), outerH * 0.5f, 0}, {2 * r, outerH, 2 * r});
    // The drawn cylinder takes its full height and the shape takes half. With a height of 2 and a
    // radius of 0.06, both are 2.12 m tall, centred at 1.06.
    frameBody.shapes.push_back(phys::Shape3::cylinder(r, outerH * 0.5f, {side * (halfW + r), outerH * 0.5f, 0}));
  }
  propPart(s, frame, "Crossbar", PrimitiveKind::Cylinder, kPostWhite, {0, g.height + r, 0}, {2 * r, 2 * outerW, 2 * r},
           {0, 0, 90});
  // The cylinder stands upright until turned by 90 degrees about Z, like the drawn bar. Its
  // half-length is outerW, so it reaches across the tops of both posts.
  phys::Shape3 bar = phys::Shape3::cylinder(r, outerW, {0, g.height + r, 0});
  bar.rotation = Quat::axisAngle({0, 0, 1}, 90);
  frameBody.shapes.push_back(bar);

  // The net: back, sides and roof catch the ball without sending it back out.
  GameObject& net = propGroup(s, &root, "Net");
  out.net = &net;
  auto& netBody = net.add<MeshCollider>();
  netBody.material = g.net;
  // t is half the thickness of the net's boxes. Shifting each box outward by t puts its inner face
  // exactly on the drawn net, so the opening isn't narrowed.
  const float d = g.depth, t = 0.05f;
  netBody.shapes.push_back(phys::Shape3::box({halfW, g.height * 0.5f, t}, {0, g.height * 0.5f, d + t}));
  for (float side : {-1.f, 1.f})
    netBody.shapes.push_back(phys::Shape3::box({t, g.height * 0.5f, d * 0.5f}, {side * (halfW + t), g.height * 0.5f, d * 0.5f}));
  netBody.shapes.push_back(phys::Shape3::box({halfW, t, d * 0.5f}, {0, g.height + t, d * 0.5f}));
  mesh(s, net, {-halfW, 0, d}, {g.width, 0, 0}, {0, g.height, 0});
  // Side and roof cords start 5 cm behind the goal line, clear of the middle of the posts.
  for (float side : {-1.f, 1.f}) mesh(s, net, {side * halfW, 0, 0.05f}, {0, 0, d - 0.05f}, {0, g.height, 0});
  mesh(s, net, {-halfW, g.height, 0.05f}, {g.width, 0, 0}, {0, 0, d - 0.05f});
  for (float side : {-1.f, 1.f})
    propPart(s, net, "BackBar", PrimitiveKind::Cylinder, kPostWhite, {side * halfW, g.height * 0.5f, d},
             {0.06f, g.height, 0.06f});

  // A ball counts once it is wholly over the line, inside the net.
  out.goalArea = &zone(s, root, "GoalArea", g.goalTag, {-halfW, 0, 0.25f}, {halfW, g.height, d});

  // Side zones: just behind the goal line beside and above the goal, along both touchlines,
  // over the pitch and behind the kicker, so every ball that leaves the pitch meets one.
  const float W = g.pitchHalfWidth, L = g.pitchLength, H = g.pitchHeight, back0 = 0.3f, back1 = 1.3f;
  auto side = [&](const char* n, Vec3 a, Vec3 b) { out.sideZones.push_back(&zone(s, root, n, g.sideTag, a, b)); };
  side("BesideGoalL", {-W, 0, back0}, {-outerW - 0.15f, H, back1});
  side("BesideGoalR", {outerW + 0.15f, 0, back0}, {W, H, back1});
  side("OverGoal", {-outerW - 0.15f, outerH + 0.15f, back0}, {outerW + 0.15f, H, back1});
  side("TouchlineL", {-W - 1, 0, -L}, {-W, H, back1});
  side("TouchlineR", {W, 0, -L}, {W + 1, H, back1});
  side("Sky", {-W - 1, H, -L}, {W + 1, H + 1, back1});
  side("BehindKicker", {-W - 1, 0, -L - 1}, {W + 1, H + 1, -L});
  return out;
}

GameObject& buildFootball(Scene& s, GameObject* parent, const std::string& name, Vec3 at, const FootballSetup& f) {
  GameObject& ball = propGroup(s, parent, name, at);
  dressFootball(s, ball, f);
  return ball;
}

// Turns an existing object into a football, with the collider and body on the object itself and
// the look as children. Call it once per object, since each call adds a new set of parts.
void dressFootball(Scene& s, GameObject& ball, const FootballSetup& f) {
  ball.tag = f.tag;
  GameObject& look = propPart(s, ball, "Leather", PrimitiveKind::Sphere, kBallWhite, {}, Vec3{1, 1, 1} * (2 * f.radius));
  look.get<MeshRenderer>()->castsBlobShadow = true;
  // Dark patches round the ball, so that it shows its spin.
  const Vec3 patches[] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1},
                          {0.6f, 0.6f, 0.6f}, {-0.6f, -0.6f, 0.6f}, {0.6f, -0.6f, -0.6f}, {-0.6f, 0.6f, -0.6f}};
  for (Vec3 p : patches)
    propPart(s, ball, "Patch", PrimitiveKind::Sphere, kPatch, p.normalized() * (f.radius * 0.93f),
             Vec3{1, 1, 1} * (f.radius * 0.55f));
  auto& c = ball.add<SphereCollider>();
  c.radius = f.radius;
  c.material = f.surface;
  auto& rb = ball.add<Rigidbody>();
  rb.mass = f.mass;
  // The ball starts kinematic, so it stays put until the game clears the flag to let physics move
  // it.
  rb.isKinematic = true;
  rb.drag = 0.1f;
  rb.angularDrag = 0.4f;
}

}  // namespace kt::props

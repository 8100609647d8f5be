/*
 * Builds a figure as a tree of scene objects: a root, a scaled model, the body joint, and below it
 * the head, arm and leg joints with primitive parts hung on them. buildFigure works from the top
 * down, because a joint or part needs its parent first, and the arm and leg helpers store their
 * joints in the root's FigurePose as they go. That component later moves the figure by turning the
 * stored joints, so the parts need no movement of their own. The idle pose comes last, since it
 * needs the joints and the body's rest position in place.
 */
#include "platform/world/figure.h"

#include "platform/core/components.h"
#include "platform/core/game_object.h"
#include "platform/core/renderables.h"
#include "platform/world/figure_pose.h"

namespace kt {
namespace {

// Proportions of a figure 1.2 m tall; the model is scaled to the look's height.
constexpr float kHipY = 0.46f;
// The head joint sits here and the centre of the face one head radius higher, so the head turns
// about the neck and not about its own middle.
constexpr float kNeckY = 0.36f;  // above the hips
constexpr float kHeadRadius = 0.2f;
constexpr float kShoulderX = 0.235f, kShoulderY = 0.3f;
// The table in figure_reach.cpp repeats these two lengths, and also the hand and shoe offsets of
// 0.19 and 0.2 used below. Change them together, or the limbs bend for the wrong proportions.
constexpr float kUpperArm = 0.2f, kUpperLeg = 0.22f;
constexpr float kLegX = 0.095f;

const Color kEyeWhite = Color::rgb(0xffffff);
const Color kPupil = Color::rgb(0x2b2233);
const Color kMouth = Color::rgb(0xc2405a);

GameObject& part(Scene& s, GameObject& parent, const char* name, PrimitiveKind kind, Color c, Vec3 at, Vec3 size,
                 Vec3 euler = {}) {
  return addPrimitive(s, parent, name, kind, c, at, size, euler);
}

// The unit capsule is half as wide as it is tall: sizes here are the real width and length.
GameObject& limb(Scene& s, GameObject& parent, const char* name, Color c, Vec3 at, float width, float length) {
  // A real width of 0.064 needs a scale of 0.128, because the unscaled capsule is 0.5 wide; the
  // length passes through unchanged.
  return part(s, parent, name, PrimitiveKind::Capsule, c, at, {width * 2, length, width * 2});
}

GameObject& joint(Scene& s, GameObject& parent, Joint j, Vec3 at) {
  GameObject& g = s.create(jointName(j), &parent);
  g.transform().localPosition = at;
  return g;
}

Color darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// The first sphere is there for every style and the switch only adds to it, which is why Short
// adds nothing. Offsets start at the neck, with y the height of the face's centre.
void buildHair(Scene& s, GameObject& head, const FigureLook& look) {
  const float r = kHeadRadius, y = r;
  // Low enough in front for a fringe, clear of the eyes.
  part(s, head, "Hair", PrimitiveKind::Sphere, look.hair, {0, y + 0.08f, -0.035f}, {2.16f * r, 1.6f * r, 2.16f * r});
  switch (look.hairStyle) {
    case HairStyle::Short: break;
    case HairStyle::Long:
      part(s, head, "HairBack", PrimitiveKind::RoundedBox, look.hair, {0, y - 0.07f, -0.12f}, {0.4f, 0.34f, 0.14f});
      break;
    case HairStyle::Bunches:
      part(s, head, "BunchL", PrimitiveKind::Sphere, look.hair, {-0.21f, y + 0.02f, -0.05f}, {0.14f, 0.16f, 0.14f});
      part(s, head, "BunchR", PrimitiveKind::Sphere, look.hair, {0.21f, y + 0.02f, -0.05f}, {0.14f, 0.16f, 0.14f});
      part(s, head, "BowL", PrimitiveKind::Sphere, look.shirt, {-0.18f, y + 0.1f, -0.03f}, {0.06f, 0.06f, 0.06f});
      part(s, head, "BowR", PrimitiveKind::Sphere, look.shirt, {0.18f, y + 0.1f, -0.03f}, {0.06f, 0.06f, 0.06f});
      break;
    case HairStyle::Spiky:
      for (int i = 0; i < 5; ++i) {
        // The five cones fan outwards: the first has a = -44, sits at x = -0.14 and is turned by
        // +44 about z, which tips it towards -X, while the middle one stands upright.
        float a = static_cast<float>(i - 2) * 22.f;
        part(s, head, "Spike", PrimitiveKind::Cone, look.hair, {static_cast<float>(i - 2) * 0.07f, y + 0.2f, -0.02f},
             {0.1f, 0.14f, 0.1f}, {0, 0, -a});
      }
      break;
    case HairStyle::Cap:
      part(s, head, "Cap", PrimitiveKind::Sphere, look.shirt, {0, y + 0.09f, -0.01f}, {2.18f * r, 1.3f * r, 2.18f * r});
      part(s, head, "Peak", PrimitiveKind::Cylinder, darker(look.shirt, 0.85f), {0, y + 0.1f, 0.17f},
           {0.26f, 0.025f, 0.18f});
      break;
  }
}

void buildFace(Scene& s, GameObject& head, const FigureLook& look) {
  const float y = kHeadRadius;
  for (float side : {-1.f, 1.f}) {
    part(s, head, "Eye", PrimitiveKind::Sphere, kEyeWhite, {side * 0.075f, y + 0.03f, 0.172f}, {0.085f, 0.095f, 0.05f});
    // The white ends at z = 0.172 + 0.025 = 0.197 and the pupil at 0.196 + 0.015 = 0.211, so the
    // pupil shows in front of it.
    part(s, head, "Pupil", PrimitiveKind::Sphere, kPupil, {side * 0.075f, y + 0.025f, 0.196f}, {0.056f, 0.066f, 0.03f});
    part(s, head, "Cheek", PrimitiveKind::Sphere, look.cheeks, {side * 0.12f, y - 0.05f, 0.15f}, {0.06f, 0.04f, 0.03f});
    // Two short strokes tilted up at the corners make the smile.
    part(s, head, "Smile", PrimitiveKind::Capsule, kMouth, {side * 0.03f, y - 0.085f, 0.178f}, {0.035f, 0.075f, 0.03f},
         {0, 0, -side * 65.f});
  }
  part(s, head, "Nose", PrimitiveKind::Sphere, darker(look.skin, 0.92f), {0, y - 0.02f, 0.2f}, {0.045f, 0.04f, 0.04f});
}

// `side` is -1 for the left arm (-X) or 1 for the right. The elbow is a child of the arm joint, so
// turning the shoulder carries the forearm and hand along.
void buildArm(Scene& s, GameObject& body, FigurePose& pose, const FigureLook& look, float side) {
  const bool left = side < 0;
  GameObject& arm = joint(s, body, left ? Joint::ArmL : Joint::ArmR, {side * kShoulderX, kShoulderY, 0});
  // The sleeve is 0.25 long around y = -0.09, so it runs from 0.035 to -0.215 and covers both the
  // shoulder and the elbow at -0.2 when they bend.
  limb(s, arm, "Sleeve", look.shirt, {0, -0.09f, 0}, 0.064f, kUpperArm + 0.05f);
  GameObject& elbow = joint(s, arm, left ? Joint::ElbowL : Joint::ElbowR, {0, -kUpperArm, 0});
  limb(s, elbow, "Forearm", look.skin, {0, -0.08f, 0}, 0.052f, 0.2f);
  part(s, elbow, "Hand", PrimitiveKind::Sphere, look.skin, {0, -0.19f, 0}, {0.11f, 0.11f, 0.11f});
  // Slots are indexed by Joint. FigurePose::apply passes over an empty slot, so a joint not stored
  // here would never be animated.
  pose.joints[static_cast<std::size_t>(left ? Joint::ArmL : Joint::ArmR)] = arm;
  pose.joints[static_cast<std::size_t>(left ? Joint::ElbowL : Joint::ElbowR)] = elbow;
}

void buildLeg(Scene& s, GameObject& body, FigurePose& pose, const FigureLook& look, float side) {
  const bool left = side < 0;
  GameObject& leg = joint(s, body, left ? Joint::LegL : Joint::LegR, {side * kLegX, 0, 0});
  limb(s, leg, "Thigh", look.trousers, {0, -0.1f, 0}, 0.078f, kUpperLeg + 0.06f);
  GameObject& knee = joint(s, leg, left ? Joint::KneeL : Joint::KneeR, {0, -kUpperLeg, 0});
  limb(s, knee, "Shin", look.shorts ? look.skin : look.trousers, {0, -0.08f, 0}, 0.066f, 0.2f);
  // Hip to sole is 0.22 + 0.2 + 0.045 = 0.465, close to the hip height of 0.46, which puts the
  // soles about level with the root.
  part(s, knee, "Shoe", PrimitiveKind::RoundedBox, look.shoes, {0, -0.2f, 0.035f}, {0.14f, 0.09f, 0.22f});
  pose.joints[static_cast<std::size_t>(left ? Joint::LegL : Joint::LegR)] = leg;
  pose.joints[static_cast<std::size_t>(left ? Joint::KneeL : Joint::KneeR)] = knee;
}

}  // namespace

GameObject& buildFigure(Scene& s, const std::string& name, const FigureLook& look, GameObject* parent) {
  GameObject& root = s.create(name, parent);
  root.add<Animator>();
  auto& pose = root.add<FigurePose>();

  GameObject& model = s.create("Model", &root);
  // A height of 1.8 gives 1.5. Heights of 0.05 or less, zero and negative ones included, fall back
  // to 1 instead of collapsing or mirroring the model.
  float k = look.height > 0.05f ? look.height / 1.2f : 1.f;
  model.transform().localScale = {k, k, k};

  GameObject& body = joint(s, model, Joint::Body, {0, kHipY, 0});
  pose.joints[0] = body;
  // apply() sets the body to this position plus the pose's lift, so without it the hips would drop
  // to the model's origin.
  pose.restPositions[0] = body.transform().localPosition;

  // The torso is oval, so it bypasses limb(): with the capsule's half-unit width these scales make
  // it 0.43 across and 0.31 deep.
  GameObject& torso = part(s, body, "Torso", PrimitiveKind::Capsule, look.shirt, {0, 0.19f, 0}, {0.86f, 0.44f, 0.62f});
  torso.get<MeshRenderer>()->castsBlobShadow = look.castsShadow;
  part(s, body, "Hips", PrimitiveKind::RoundedBox, look.trousers, {0, 0.02f, 0}, {0.42f, 0.2f, 0.3f});

  GameObject& head = joint(s, body, Joint::Head, {0, kNeckY, 0});
  pose.joints[static_cast<std::size_t>(Joint::Head)] = head;
  part(s, head, "Face", PrimitiveKind::Sphere, look.skin, {0, kHeadRadius, 0}, {2 * kHeadRadius, 1.95f * kHeadRadius, 1.9f * kHeadRadius});
  buildFace(s, head, look);
  buildHair(s, head, look);
  for (float side : {-1.f, 1.f}) {
    buildArm(s, body, pose, look, side);
    buildLeg(s, body, pose, look, side);
  }
  // Puts the figure in its idle stance at once, so it does not show straight limbs before the
  // first lateUpdate.
  pose.apply(samplePose(pose.table.idle, 0, 0, 1));
  return root;
}

}  // namespace kt

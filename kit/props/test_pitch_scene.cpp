/*
 * Lays out the test scene in world coordinates, from camera, ground and goal to the figures, the
 * vehicles and the texts. The TestPitch object comes last because it is given handles to objects
 * made before it. No ball is made here: TestPitch::NewBall() puts one on the spot, under the Balls
 * group. registerPropsScenes() makes the builder known to the engine under its scene name.
 */
#include <cmath>

#include "kit/props/bicycle.h"
#include "kit/props/goal.h"
#include "kit/props/kart.h"
#include "kit/props/prop_part.h"
#include "kit/props/test_pitch.h"
#include "platform/core/components.h"
#include "platform/core/engine.h"
#include "platform/core/ui.h"
#include "platform/world/bicycle_controller.h"
#include "platform/world/colliders3d.h"
#include "platform/world/figure.h"
#include "shell/scene_names.h"
#include "shell/ui_kit.h"

namespace kt::props {

void buildTestPitch(Scene& s) {
  // ---- scene values ----
  const Vec3 kGoalLine{0, 0, 11};
  // The height is the football's default radius, so the ball just touches the ground at y = 0.
  const Vec3 kSpot{0, 0.11f, 0};
  const Vec3 kKeeperAt{0, 0, 10.6f};
  const Vec3 kKickerAt{-0.55f, 0, -0.8f};
  const float kKickerYaw = 35;
  const Vec3 kKartAt{-14.5f, 0, -4.5f};
  const Vec3 kBikeAt{-19, 0, -2};
  const Vec3 kRunnerCentre{-22, 0, 9};
  const float kRunnerRadius = 3.5f, kRunnerSpeed = 2.8f;
  const float kBikePedal = 0.5f, kBikeSteer = 0.45f;
  const phys::PhysicsMaterial kGrass{.friction = 0.8f, .bounciness = 0.f, .rollingFriction = 0.02f};
  const Color kGrassLight = Color::rgb(0x7ed957), kGrassDark = Color::rgb(0x69c646), kLine = Color::rgb(0xffffff);

  GameObject& cam = s.create("Main Camera");
  cam.tag = "MainCamera";
  auto& camera = cam.add<Camera>();
  camera.fieldOfView = 45;
  camera.background = ui::palette::kSky;

  GameObject& ground = s.create("Ground");
  // The box is 1 m thick, so its centre lies half a metre down to bring the top to y = 0, the
  // level the figures stand on.
  ground.transform().setPosition({0, -0.5f, 0});
  auto& groundBody = ground.add<BoxCollider>();
  groundBody.size = {120, 1, 120};
  groundBody.material = kGrass;
  propPart(s, ground, "Grass", PrimitiveKind::Box, kGrassDark, {0, 0, 0}, {120, 1, 120});
  // The markings are stacked in small steps, stripes at 0.01, lines at 0.02 and the spot at 0.025,
  // since faces at the same height would flicker through each other.
  GameObject& marks = propGroup(s, nullptr, "Marks");
  for (int i = 0; i < 9; ++i)  // mown stripes across the pitch
    propPart(s, marks, "Stripe", PrimitiveKind::Plane, kGrassLight, {0, 0.01f, -14 + 3.f * static_cast<float>(i)},
             {18, 1, 1.5f});
  propPart(s, marks, "GoalLine", PrimitiveKind::Plane, kLine, {0, 0.02f, kGoalLine.z}, {18, 1, 0.1f});
  propPart(s, marks, "BoxFront", PrimitiveKind::Plane, kLine, {0, 0.02f, kGoalLine.z - 5}, {12, 1, 0.1f});
  for (float x : {-6.f, 6.f})
    propPart(s, marks, "BoxSide", PrimitiveKind::Plane, kLine, {x, 0.02f, kGoalLine.z - 2.5f}, {0.1f, 1, 5});
  propPart(s, marks, "Spot", PrimitiveKind::Cylinder, kLine, {kSpot.x, 0.025f, kSpot.z}, {0.3f, 0.01f, 0.3f});

  // The default pitch fits these markings: 9 m to either side matches the 18 m goal line, and 16 m
  // of length reaches from z = 11 back to -5, behind the kicker.
  buildGoal(s, nullptr, "Goal", {.at = kGoalLine});

  GameObject& spot = propGroup(s, nullptr, "BallSpot", kSpot);
  GameObject& balls = propGroup(s, nullptr, "Balls");

  GameObject& keeper = buildFigure(s, "Keeper", {.skin = Color::rgb(0xc98b62), .hair = Color::rgb(0x2a1a10),
                                                 .shirt = Color::rgb(0xffd23f), .trousers = Color::rgb(0x35405a),
                                                 .height = 1.45f, .hairStyle = HairStyle::Spiky});
  // ShotJudge counts a touch as a save by this tag, which must equal its keeperTag.
  keeper.tag = "keeper";
  keeper.transform().setPosition(kKeeperAt);
  // Turned to face the kicker, towards -Z; PitchKeeper's choice of left and right steps relies on
  // it.
  keeper.transform().setRotation(Quat::axisAngle({0, 1, 0}, 180));
  auto& keeperBody = keeper.add<CapsuleCollider>();
  keeperBody.radius = 0.32f;
  keeperBody.height = 1.45f;
  keeperBody.center = {0, 0.72f, 0};
  // PitchKeeper moves the body by setting its position, so physics must not push it about when the
  // ball hits.
  keeper.add<Rigidbody>().isKinematic = true;
  keeper.add<PitchKeeper>();

  GameObject& kicker = buildFigure(s, "Kicker", {.shirt = Color::rgb(0xff6f61), .height = 1.2f, .shorts = true});
  kicker.transform().setPosition(kKickerAt);
  kicker.transform().setRotation(Quat::axisAngle({0, 1, 0}, kKickerYaw));

  // Beside the pitch: the kart and its driver, a bicycle ridden round and round, a runner.
  Kart kart = buildKart(s, nullptr, "Kart");
  kart.root->transform().setPosition(kKartAt);
  kart.root->transform().setRotation(Quat::axisAngle({0, 1, 0}, 60));
  Bicycle bike = buildBicycle(s, nullptr, "Bicycle", {.at = kBikeAt, .yawDeg = 30});
  bike.hub->Vertical = kBikePedal;
  bike.hub->Horizontal = kBikeSteer;
  GameObject& runner = buildFigure(s, "Runner", {.shirt = Color::rgb(0x9b6bff), .trousers = Color::rgb(0x3fb8ff),
                                                 .height = 1.25f, .hairStyle = HairStyle::Long, .shorts = true});
  runner.get<Animator>()->setBool("isRaceStarted", true);
  // Sets position and heading every frame, so the runner needs no placing here; a lap takes 2π ×
  // 3.5 / 2.8, about 7.9 s.
  auto& lap = runner.add<CircleRunner>();
  lap.centre = kRunnerCentre;
  lap.radius = kRunnerRadius;
  lap.speed = kRunnerSpeed;

  // Below the band at the top where an app-wide banner may show.
  GameObject& canvas = ui::canvas(s, "Canvas");
  auto& hint = ui::text(s, canvas, {.name = "HintTxt", .text = "Swipe the ball into the goal!", .anchor = ui::Anchor::Top,
                                    .offset = {0, 140}, .size = {900, 70}, .fontSize = 44,
                                    .color = ui::palette::kWhite, .outline = ui::palette::kOutline, .bold = true});
  auto& score = ui::text(s, canvas, {.name = "ScoreTxt", .anchor = ui::Anchor::TopLeft, .offset = {170, 200},
                                     .size = {300, 56}, .fontSize = 32, .color = ui::palette::kInk});

  GameObject& root = s.create("TestPitch");
  // TestPitch looks for its sound source on its own object and plays nothing without one.
  root.add<AudioSource>();
  auto& pitch = root.add<TestPitch>();
  pitch.camera = camera;
  pitch.ballSpot = spot;
  pitch.ballsParent = balls;
  pitch.keeper = keeper;
  pitch.kicker = kicker;
  pitch.hintTxt = hint.get<Text>();
  pitch.scoreTxt = score.get<Text>();
}

void registerPropsScenes(Engine& e) { e.registerScene(scenes::kTestPitch, buildTestPitch); }

}  // namespace kt::props

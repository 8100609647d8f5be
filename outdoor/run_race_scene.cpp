// Layout of the running race: an open course of checkpoint arches to a finish line, jump
// hurdles on it, the child's runner and two computer runners with their routes and position
// labels, the crowd, flags and a bird, the podium, the cameras and the panels.
#include <memory>

#include "kit/course_build.h"
#include "kit/on_course.h"
#include "kit/rescue.h"
#include "kit/scenery.h"
#include "outdoor/competitive_racer.h"
#include "outdoor/race_controller.h"
#include "outdoor/race_countdown.h"
#include "outdoor/race_panels.h"
#include "outdoor/race_podium.h"
#include "outdoor/race_standings.h"
#include "platform/core/engine.h"
#include "platform/core/renderables.h"
#include "platform/world/colliders3d.h"
#include "platform/world/figure.h"
#include "platform/world/follow_camera_rig.h"
#include "platform/world/nav_area.h"
#include "platform/world/nav_mesh_agent.h"
#include "platform/world/third_person.h"
#include "platform/world/touch_joystick.h"
#include "shell/final_sound_controller.h"
#include "shell/idle_motion.h"
#include "shell/scene_names.h"
#include "town/left_handed.h"
#include "town/own_character_controller.h"
#include "town/stick_visual.h"
#include "town/town_life.h"

namespace kt {

namespace {
using namespace ui;
using kit::at;
using kit::P2;

// ---- scene values ----
constexpr float kWidth = 9;
constexpr kit::CoursePoint kLine[] = {
    {0, -6, kWidth}, {0, 30, kWidth}, {12, 55, kWidth}, {38, 62, kWidth}, {60, 50, kWidth},
    {66, 25, kWidth}, {62, 0, kWidth}, {70, -22, kWidth}, {92, -28, kWidth},
};
// The checkpoint count comes from the controller, so the course and the race rules can't drift
// apart. Three grid slots serve the child and the two computer runners.
const kit::CourseTable kCourse{.line = kLine, .closed = false, .checkpoints = RaceController::kCheckpoints,
                               .firstCheckpoint = 12, .waypoints = 40, .gridSlots = 3};
// Used for both the finish line and the winner camera, so moving the line moves its camera too.
constexpr float kFinishBack = 8;     // metres before the end of the course
constexpr float kChildSpeed = 4;      // m/s at full deflection
constexpr int kCoinsPerCheckpoint = 1;
constexpr int kCoinsFactor = 10;
struct RunnerRow {
  const char* name;
  // Runner0 has 3.45 / 4 = 86 % and Runner1 3.3 / 4 = 82.5 % of the child's speed, before the 5 %
  // spread added when the runner is built.
  float speed;  // m/s: 80 to 90 % of the child's
  float lane;   // metres right of the centre line
  FigureLook look;
};
// The index of a row is the runner's playerNum, its place in the manager's carObjects and its
// place among the podium looks. Reordering the rows is fine, but these uses have to stay in step;
// the child follows as number 2.
const RunnerRow kRunners[] = {
    {"Runner0", 3.45f, -2.6f, {.shirt = Color::rgb(0x4d9de0), .trousers = Color::rgb(0x35405a), .height = 1.22f,
                               .hairStyle = HairStyle::Spiky, .shorts = true}},
    {"Runner1", 3.3f, 2.6f, {.skin = Color::rgb(0xc98b62), .hair = Color::rgb(0x2a1a10), .shirt = Color::rgb(0x2fb67c),
                              .trousers = Color::rgb(0xffc83d), .height = 1.18f, .hairStyle = HairStyle::Long,
                              .shorts = true}},
};
const FigureLook kChild{.shirt = Color::rgb(0xff6f91), .trousers = Color::rgb(0x3f7fd9), .height = 1.2f, .shorts = true};
// The points of the line are about 213 m apart in total, so the finish lies near 205 m and the
// last jump stands well before it. Check these distances when the line is shortened.
constexpr float kJumpsAt[] = {40, 95, 150};  // metres along the course
constexpr P2 kPodiumAt{30, 20};
constexpr P2 kCrowd[] = {{-8, 8}, {-8, 14}, {-8, 20}, {20, 70}, {40, 72}, {76, 40}, {76, 14}, {100, -18}};
constexpr P2 kFlags[] = {{-7, -2}, {7, -2}, {84, -36}, {84, -20}, {30, 50}, {52, 40}};
constexpr kit::Tree kTrees[] = {{{-20, 40}, 1.3f}, {{20, 30}, 1.1f}, {{45, 30}, 1.2f}, {{90, 10}, 1.3f},
                                {{-15, -15}, 1.1f}, {{60, 80}, 1.2f}, {{100, -45}, 1}, {{40, -10}, 1.2f}};
// Sets the drawn ground and the navigation area alike, so the computer runners' routes have to
// stay inside it.
const kit::P2 kGroundMin{-30, -50}, kGroundMax{115, 90};
constexpr float kCameraFar = 140;
constexpr Vec3 kPodiumCamera{2.5f, 1.5f, 14};  // off to one side: the steps clear of the coins
constexpr float kPodiumCameraPitch = 18;  // degrees down
constexpr float kPodiumDim = 0.12f;

GameObject& label(Scene& s, GameObject& runner, Color c) {
  GameObject& l = s.create("Position", &runner);
  l.setSiblingIndex(0);  // child 0: what the standings write and the result reads
  l.transform().localPosition = {0, 2.1f, 0};
  auto& t = l.add<Text3D>();
  // A placeholder until the first standings pass overwrites it.
  t.text = "1";
  t.characterSize = 0.7f;
  t.color = c;
  return l;
}

// Builds a trigger zone across the course, turned with it so that depth runs along the way the
// runners go. The extra 1.6 m of width reaches 0.8 m past each edge: a 9 m course gets a 10.6 m
// zone, so a runner on the very edge still meets it.
GameObject& zone(Scene& s, GameObject* parent, const std::string& name, const std::string& tag, const kit::CourseFrame& f,
                 float depth) {
  GameObject& z = kit::buildZone(s, parent, name, tag, f.position, {f.width + 1.6f, 3, depth});
  z.transform().localRotation = Quat::axisAngle({0, 1, 0}, f.yawDeg());
  return z;
}

// Builds the finish zone with its posts, banner and chequered line, and gives the controller the
// zone and the confetti. It has to run before the computer runners are built, since they take
// race.endPoint as their goal.
void buildFinish(Scene& s, RaceController& race, const kit::Course& course) {
  kit::CourseFrame f = course.at(course.length() - kFinishBack);
  GameObject& finish = zone(s, nullptr, "FinishLine", "raceEndPoint", f, 1.5f);
  // Child 0: the marker shown when the child crosses.
  GameObject& marker = s.create("FinishMarker", &finish);
  marker.setSiblingIndex(0);
  kit::part(s, &marker, "Star", PrimitiveKind::Sphere, {0, 4.6f, 0}, {1.2f, 1.2f, 1.2f}, palette::kSun);
  marker.setActive(false);
  // The same 0.8 m as in zone(), so the posts stand at the ends of the trigger: 5.3 m either side
  // of the middle on a 9 m course.
  float half = f.width / 2 + 0.8f;
  for (float x : {-half, half})
    kit::part(s, &finish, "Post", PrimitiveKind::Cylinder, {x, 1.8f, 0}, {0.35f, 3.6f, 0.35f}, palette::kCream);
  kit::part(s, &finish, "Banner", PrimitiveKind::RoundedBox, {0, 3.7f, 0}, {half * 2, 0.8f, 0.2f}, palette::kBerry);
  // Each tile is centred half a tile in from its own left edge: on a 9 m course tiles are 1.125 m
  // wide, the first centre is at -3.94 and the last at 3.94. The small height keeps them clear of
  // the road surface.
  for (int i = 0; i < 8; ++i)  // the chequered line on the ground
    kit::part(s, &finish, "Check", PrimitiveKind::Box,
              {-f.width / 2 + f.width * (static_cast<float>(i) + 0.5f) / 8, 0.03f, 0}, {f.width / 8, 0.02f, 1.2f},
              i % 2 ? palette::kInk : palette::kWhite);
  race.endPoint = &finish;
  GameObject& fx = s.create("EndParticles", &finish);
  fx.transform().localPosition = {0, 3, 0};
  fx.add<ParticleEffect>().preset = ParticlePresetKind::Confetti;
  // With the object switched off below, playOnAwake leaves the burst waiting until the object is
  // activated.
  fx.get<ParticleEffect>()->playOnAwake = true;
  fx.setActive(false);
  race.endparticles = &fx;
}

void buildJumps(Scene& s, const kit::Course& course) {
  GameObject& jumps = s.create("Jumps");
  int i = 0;
  // The distance along the course gives position and heading, so a hurdle on a bend still stands
  // square to the runners.
  for (float d : kJumpsAt) {
    kit::CourseFrame f = course.at(d);
    GameObject& j = zone(s, &jumps, "Jump" + std::to_string(i++), "Jump", f, 1);
    // A low hurdle to leap: drawn only, the zone is what the runners meet.
    for (float x : {-f.width / 2 + 0.3f, f.width / 2 - 0.3f})
      kit::part(s, &j, "Leg", PrimitiveKind::Cylinder, {x, 0.3f, 0}, {0.15f, 0.6f, 0.15f}, palette::kCream);
    kit::part(s, &j, "Bar", PrimitiveKind::RoundedBox, {0, 0.55f, 0}, {f.width, 0.18f, 0.18f}, palette::kSun);
  }
}

// Assembles one computer runner: figure, label, body, navigation, standings and rescue, then a
// route of points in its own lane. The start and finish objects must exist already, because the
// runner keeps references to both. num has to equal its index in the manager's list.
GameObject& buildComputerRunner(Scene& s, GameObject& group, const RunnerRow& row, int num, const kit::GridSlot& slot,
                                const kit::Course& course, std::shared_ptr<const kit::Course> shared,
                                GameObject& start, GameObject& finish) {
  GameObject& r = buildFigure(s, row.name, row.look, &group);
  label(s, r, row.look.shirt);
  r.transform().setPosition(slot.position);
  r.transform().setRotation(Quat::axisAngle({0, 1, 0}, slot.yawDeg));
  auto& body = r.add<CapsuleCollider>();
  body.radius = 0.3f;
  body.height = 1.2f;
  body.center = {0, 0.6f, 0};
  auto& rb = r.add<Rigidbody>();
  // The navigation agent moves the figure, so physics must not push it about; the body is there
  // for contacts and triggers.
  rb.isKinematic = true;
  rb.mass = 50;
  rb.freezeRotationX = rb.freezeRotationZ = true;
  auto& agent = r.add<NavMeshAgent>();
  agent.speed = row.speed;
  agent.acceleration = 6;
  agent.angularSpeed = 360;
  agent.stoppingDistance = 1.2f;
  agent.autoBraking = false;  // a runner runs through its route points
  auto& car = r.add<Car>();
  car.playerNum = num;
  // Until the first waypoint is hit, progress is the distance from here. Without it each car would
  // measure 0 and all would share first place.
  car.lastWaypoint = &start;
  auto& on = r.add<kit::OnCourse>();
  on.setCourse(std::move(shared));
  on.checkpointsFromProgress = true;
  auto& racer = r.add<CompetitiveRacer>();
  racer.playerNum = num;
  racer.finishPos = &finish;
  // 5 % either way: Runner0 gets 3.28, 3.45 or 3.62 m/s and Runner1 3.14, 3.3 or 3.47. Even the
  // highest stays below the child's 4 m/s, so a child at full deflection can overtake.
  racer.randSpeed = {row.speed * 0.95f, row.speed, row.speed * 1.05f};
  auto& rescue = r.add<kit::Rescue>();
  rescue.watching = false;
  // Standing still counts as being stuck only while the race is on and the runner isn't jumping,
  // so the wait at the start doesn't call for a rescue. The reference is to a component on the
  // same figure.
  rescue.tryingToMove = [&racer] { return RaceController::isRaceStarted && !RaceController::isRaceEnd && !racer.isJump; };
  // Created apart from the runner: as children of the figure the points would move along with it.
  GameObject& route = s.create(std::string(row.name) + "Route");
  // The lanes are 2.6 m left and right of the centre, which keeps the two runners apart and inside
  // the 4.5 m half width.
  for (const Vec3& p : course.route(row.lane, 6)) {
    GameObject& point = s.create("Point", &route);
    point.transform().setPosition(p);
    racer.wayPointList.emplace_back(&point);
  }
  return r;
}

// A hidden message card with one wide button. Unlike the shared race panels it takes a member
// function of RaceController, so a wrong operation is caught when compiling. The spoken text is
// separate from the title because it may say more.
GameObject& panelWithButton(Scene& s, GameObject& canvas, RaceController& race, const char* name, const char* emoji,
                            const char* title, const char* speech, const char* buttonName, const char* buttonLabel,
                            void (RaceController::*op)()) {
  auto& dim = panel(s, canvas, {.name = name, .color = Color::rgb(0x35405a, 0.45f)});
  auto& card = panel(s, dim, {.name = "Card", .anchor = Anchor::Center, .size = {760, 440}, .color = palette::kCream,
                              .radius = 50});
  auto& pic = picture(s, card, {.name = "Picture", .picture = emoji, .anchor = Anchor::Top, .offset = {0, 20},
                                .size = {110, 110}});
  pic.add<IdleMotion>().kind = IdleMotion::Kind::Bob;
  text(s, card, {.name = "Title", .text = title, .anchor = Anchor::Center, .offset = {0, -20}, .size = {680, 150},
                 .fontSize = 48, .bold = true});
  button(s, card, {.name = buttonName, .label = buttonLabel, .picture = "👍", .anchor = Anchor::Bottom,
                   .offset = {0, -30}, .size = {300, 130}, .color = palette::kGrass, .onClick = {race, op}});
  dim.add<outdoor::SpokenPanel>().line = speech;
  dim.setActive(false);
  return dim;
}

// Decoration only: flags, a bird and the crowd. Nothing here is handed to the controller or the
// standings.
void buildLife(Scene& s) {
  GameObject& life = s.create("Life");
  int i = 0;
  for (P2 p : kFlags) {
    GameObject& pole = kit::part(s, &life, "FlagPole", PrimitiveKind::Cylinder, at(p, 2.5f), {0.2f, 5, 0.2f},
                                 palette::kCream);
    (void)pole;
    // The flag is 1.3 wide and shifted by 0.7, so its near edge is 0.05 from the pole's centre and
    // looks attached. Its top at 4.9 stays just under the pole's 5.
    kit::part(s, &life, "Flag", PrimitiveKind::RoundedBox, at({p.x + 0.7f, p.z}, 4.5f), {1.3f, 0.8f, 0.1f},
              i % 2 ? palette::kBerry : palette::kOcean)
        .add<TownDrift>()
        .kind = DriftKind::Sway;
    ++i;
  }
  GameObject& bird = s.create("Bird", &life);
  bird.transform().localPosition = {30, 14, 20};
  kit::part(s, &bird, "Body", PrimitiveKind::Sphere, {}, {0.8f, 0.6f, 1.2f}, Color::rgb(0xffc83d));
  for (float x : {-0.8f, 0.8f})
    kit::part(s, &bird, x < 0 ? "WingL" : "WingR", PrimitiveKind::RoundedBox, {x, 0.1f, 0}, {1.2f, 0.1f, 0.6f},
              Color::rgb(0xff9f43));
  auto& fly = bird.add<TownDrift>();
  fly.kind = DriftKind::Circle;
  fly.centre = {35, 14, 20};
  fly.radius = 30;
  fly.speed = 0.2f;
  // The crowd cheers the runners on, each at its own pace.
  const Color shirts[] = {palette::kBerry, palette::kOcean, palette::kSun, palette::kGrass};
  i = 0;
  for (P2 p : kCrowd) {
    // Shirts repeat every four fans and heights every three (1.1, 1.15, 1.2), so the same pairing
    // returns only after twelve.
    GameObject& f = buildFigure(s, "Fan" + std::to_string(i), {.shirt = shirts[i % 4], .height = 1.1f + 0.05f * static_cast<float>(i % 3)},
                                &life);
    f.transform().setPosition(at(p));
    // Fan and target use the same default height, so the figures turn without tilting.
    f.transform().lookAt(at({35, 25}));
    f.get<Animator>()->setBool(i % 2 ? "nowClap" : "haveToWave", true);
    ++i;
  }
}
}  // namespace

// Builds the scene and wires it to the controller, which sits on the canvas object. The order
// matters: finish and start come before the runners that point to them, the child's figure before
// its camera, and the joystick before the links that need it. On the canvas, later items cover
// earlier ones, so the panels come last.
void buildRunRace(Scene& s) {
  // Shared because the runners' OnCourse components go on using the course after this function has
  // returned.
  auto course = std::make_shared<const kit::Course>(kCourse);
  auto& race = buildScreen<RaceController>(s, {});
  race.energyBy1CheckPass = kCoinsPerCheckpoint;
  race.energyByLevelCmp = kCoinsFactor;
  GameObject& canvas = race.gameObject();

  GameObject& music = s.create("BgSound");
  auto& musicSrc = music.add<AudioSource>();
  musicSrc.clip = {"music_game"};
  musicSrc.loop = true;
  musicSrc.playOnAwake = true;
  race.bgsound = &music;
  GameObject& sfx = s.create("FinalSoundController");
  sfx.add<AudioSource>();
  auto& fsc = sfx.add<FinalSoundController>();
  fsc.sounds = {{"click"}, {"checkpoint"}, {"complete"}, {"fail"}};
  fsc.bgsound = &musicSrc;

  kit::buildGround(s, kGroundMin, kGroundMax);
  kit::BuiltCourse built = kit::buildCourse(
      s, *course,
      {.name = "RunCourse", .road = Color::rgb(0xe8765c), .kerbA = palette::kWhite, .kerbB = Color::rgb(0xe8765c),
       .line = palette::kWhite, .wallHeight = 1.2f, .wallLook = 0.5f, .checkpointTag = "check",
       .waypointWord = "word"});
  race.destinations = built.destinations;
  GameObject& trees = s.create("Trees");
  int t = 0;
  for (const kit::Tree& tree : kTrees) kit::buildTree(s, trees, tree, t++);
  auto& nav = s.create("NavArea").add<NavArea>();
  // The area is placed by its centre: (-30 + 115) / 2 = 42.5 and (-50 + 90) / 2 = 20, with sides
  // of 145 and 140. It thus matches the ground exactly.
  nav.transform().setPosition({(kGroundMin.x + kGroundMax.x) / 2, 0, (kGroundMin.z + kGroundMax.z) / 2});
  nav.sizeX = kGroundMax.x - kGroundMin.x;
  nav.sizeZ = kGroundMax.z - kGroundMin.z;
  nav.cellSize = 0.5f;

  buildFinish(s, race, *course);
  buildJumps(s, *course);
  GameObject& start = s.create("StartPoint");
  start.transform().setPosition(course->at(0).position);

  // Slot 0 is the child's; slots 1 and 2 go to the computer runners.
  std::vector<kit::GridSlot> grid = course->grid(2.8f, 1);
  GameObject& runners = s.create("CompetitivePlayers");
  race.competitivePlayers = &runners;
  auto& manager = s.create("RaceManager").add<RaceManager>();
  race.raceManager = &manager.gameObject();
  // The computer runners on either side of the child.
  kit::GridSlot slots[] = {grid[1], grid[2]};
  for (int k = 0; k < 2; ++k)
    manager.carObjects.emplace_back(&buildComputerRunner(s, runners, kRunners[k], k, slots[k], *course, course,
                                                          start, *race.endPoint.get()));

  // The child's runner: the walking figure, its joystick and its camera.
  GameObject& me = buildFigure(s, "ThirdPerson", kChild);
  label(s, me, kChild.shirt);
  me.transform().setPosition(grid[0].position);
  me.transform().setRotation(Quat::axisAngle({0, 1, 0}, grid[0].yawDeg));
  auto& tp = me.add<ThirdPersonCharacter>();
  tp.walk.runSpeed = kChildSpeed;
  me.add<OwnCharacterController>();
  auto& mine = me.add<Car>();
  mine.isPlayer = true;
  // The child is number 2 and is added to carObjects after runners 0 and 1, so numbers and list
  // order agree.
  mine.playerNum = 2;
  mine.lastWaypoint = &start;
  me.add<kit::OnCourse>().setCourse(course);
  race.myPlayer = &me;
  manager.carObjects.emplace_back(&me);

  GameObject& camObj = s.create("RaceCamera");
  camObj.tag = "MainCamera";
  auto& c = camObj.add<Camera>();
  c.fieldOfView = 55;
  c.farClip = kCameraFar;
  c.background = palette::kSky;
  auto& rig = camObj.add<FollowCameraRig>();
  rig.target = &me;
  rig.settings.distance = 7;
  rig.settings.height = 3.2f;
  rig.settings.lookHeight = 1.4f;
  // Puts the camera where the rig will hold it, 7 m behind and 3.2 m up, so the first picture
  // needs no swing. Plain world axes will do because the course sets off along +z; a start in
  // another direction would need the slot's heading here.
  camObj.transform().setPosition(grid[0].position + Vec3{0, 3.2f, -7});
  race.cam = &camObj;
  // The winner camera looks back at the finish line from beyond it.
  kit::CourseFrame end = course->at(course->length() - kFinishBack);
  GameObject& wc = s.create("WinnerCam");
  wc.tag = "MainCamera";
  // 9 m beyond the line, 3 m up and 3 m to the side. The line is 8 m before the end of the course,
  // so this is about 1 m past the end.
  wc.transform().setPosition(end.position + end.tangent * 9 + Vec3{0, 3, 0} + end.right * 3);
  wc.transform().lookAt(end.position + Vec3{0, 1, 0});
  auto& wcam = wc.add<Camera>();
  wcam.depth = 1;
  wcam.fieldOfView = 50;
  wcam.farClip = kCameraFar;
  wcam.background = palette::kSky;
  race.winnerCam = &wc;

  // The looks follow playerNum, with the child last, so each participant's figure on the podium
  // wears the same clothes as in the race.
  outdoor::Podium podium = outdoor::buildPodium(
      s, {.at = at(kPodiumAt), .yawDeg = 0, .looks = {kRunners[0].look, kRunners[1].look, kChild}});
  race.winnerPoint = podium.winnerPoint;
  // buildPodium makes the camera child 1, after the effect. Depth 2 ranks it above the winner
  // camera's 1.
  if (GameObject* pc = podium.winnerPoint->child(1)) {
    if (auto* pcam = pc->get<Camera>()) pcam->depth = 2;
    // Looking down on the steps puts them at the top of the picture, over the card.
    pc->transform().localPosition = kPodiumCamera;
    // The pitch applies first, then the half turn, so the camera tips down and faces back towards
    // the steps, whose figures look along +z.
    pc->transform().localRotation = Quat::axisAngle({0, 1, 0}, 180) * Quat::axisAngle({1, 0, 0}, kPodiumCameraPitch);
  }
  for (GameObject* f : podium.players) race.players.emplace_back(f);
  buildLife(s);

  GameObject& sparkle = s.create("CheckClearParticle");
  sparkle.add<ParticleEffect>().preset = ParticlePresetKind::Stars;
  race.checkClearParticle = &sparkle;

  // ---- the screen ----
  auto& hud = panel(s, canvas, {.name = "CoinsHud", .anchor = Anchor::TopLeft, .offset = {180, 30}, .size = {260, 110},
                                .color = palette::kCream, .radius = 55, .touch = false});
  picture(s, hud, {.name = "Coin", .picture = "🪙", .anchor = Anchor::Left, .offset = {20, 0}, .size = {80, 80}});
  race.coinsTxt = &text(s, hud, {.name = "CoinsTxt", .text = "0", .anchor = Anchor::Right, .offset = {-20, 0},
                                 .size = {140, 80}, .fontSize = 48, .bold = true});
  race.backBtn = &button(s, canvas, {.name = "BackButton", .picture = "⬅️", .anchor = Anchor::TopLeft,
                                     .offset = {30, 30}, .size = {120, 120}, .color = palette::kOcean,
                                     .onClick = {race, &RaceController::Back}});
  race.pauseBtn = &outdoor::buildPauseButton(s, canvas, race);

  GameObject& stick = group(s, canvas, {.name = "PlayerController", .anchor = Anchor::BottomLeft, .offset = {40, -40},
                                        .size = {260, 260}});
  panel(s, stick, {.name = "Base", .color = Color::rgb(0xffffff, 0.55f), .radius = 130, .touch = false});
  GameObject& knob = picture(s, stick, {.name = "Knob", .picture = "🟡", .size = {120, 120}});
  auto& joystick = stick.add<TouchJoystick>();
  knob.add<StickVisual>().joystick = &joystick;
  mirrorForLeftHand(s, {&stick}, {&joystick});
  // The figure was built before the joystick existed, so its links to the stick and the camera are
  // made here.
  tp.joystick = &joystick;
  tp.cameraRig = &rig;
  tp.onScreenControls = &stick;
  race.rig_panel = &stick;
  auto& rescue = me.add<kit::Rescue>();
  rescue.watching = false;
  // A stick held at less than 0.3 of its range doesn't count as trying to move, so a resting thumb
  // isn't taken for a stuck runner. The computer runners use the state of the race for this
  // instead.
  rescue.tryingToMove = [&joystick] { return joystick.active() && joystick.value().length() > 0.3f; };

  // Made before the countdown and the panels so that they show on top of it. With touch off it
  // lets presses through to the controls beneath.
  race.fadeImg = &panel(s, canvas, {.name = "FadeImg", .color = Color::rgb(0xffffff, 0.35f), .touch = false});
  race.countDownImg = &outdoor::buildCountdown(s, canvas);

  // No next operation is given, so the win card keeps its retry button, running "Replay".
  outdoor::RacePanels panels = outdoor::buildRacePanels(s, canvas, race, {.retry = "Replay"});
  race.pausePanel = panels.pausePanel;
  race.menuPanel = panels.menuPanel;
  race.gameOverPanel = panels.gameOverPanel;
  race.levelCmpPanel = panels.levelCmpPanel;
  race.rewardTxt = panels.rewardTxt;
  // Looked up by path, so renaming "Card" or "Title" in the panel builder would leave this empty.
  race.levelCmpTitle = panels.levelCmpPanel->find("Card/Title");
  // The podium stays in sight above the card: the card sits low and the dim is light.
  if (auto* img = panels.levelCmpPanel->get<Image>()) img->color.a = kPodiumDim;
  if (GameObject* card = panels.levelCmpPanel->find("Card"))
    if (auto* r = card->get<RectTransform>()) {
      // Vertical offsets count downwards here, so y = 1 is the bottom edge: the card hangs from
      // the middle of the screen's bottom, and -20 lifts it by 20.
      r->anchorMin = r->anchorMax = r->pivot = {0.5f, 1};
      r->anchoredPosition = {0, -20};
    }
  race.wrongWayWarningPanel =
      &panelWithButton(s, canvas, race, "WrongWayWarningPanel", "🔄", "Run through every arch first!",
                       "Run through every arch first!", "GoOnButton", "OK", &RaceController::DeActiveWarningPanel);
  // Built last, so the instructions lie above everything else on the canvas. It starts hidden like
  // the others.
  race.instructionPanel =
      &panelWithButton(s, canvas, race, "InstructionPanel", "🏃", "Run through the arches to the finish!",
                       "Running race! Run through the arches to the finish!", "OKButton", "Go!", &RaceController::OK);
}

void registerRunRace(Engine& e) {
  RaceController::publish(e);
  CompetitiveRacer::publish(e);
  // Only the function is handed over; the scene is built when it is asked for by this name.
  e.registerScene(scenes::kRunRace, buildRunRace);
}

}  // namespace kt

// Layout of the town scene: the toy town from its tables (town_map.h), the family car and the
// two parked cars, the checkpoint chains and arrows, the three figure groups and the four
// cameras, the sports ground with its zones and signs, the walking figure, the panels.
#include "town/town_scene.h"

#include "platform/core/engine.h"
#include "platform/motion/motion_math.h"
#include "platform/world/car_controller.h"
#include "platform/world/colliders3d.h"
#include "platform/world/figure.h"
#include "platform/world/follow_camera_rig.h"
#include "platform/world/third_person.h"
#include "platform/world/touch_joystick.h"
#include "town/car_contact_handler.h"
#include "town/covered_camera.h"
#include "town/driving_game_controller.h"
#include "town/outdoor_games.h"
#include "town/own_character_controller.h"
#include "town/route_arrow.h"
#include "kit/scenery.h"
#include "town/town_map.h"
#include "town/town_roads.h"
#include "town/town_life.h"
#include "town/town_ui.h"

namespace kt {

namespace {
using namespace town;
using namespace kit;
// Scene values.
constexpr float kCarTopSpeed = 9;  // m/s: gentle for a child of five
constexpr float kHomeYaw = 90;     // the family car faces the main street
// How far the driving camera sees; the fog fades the town into the sky before it. The next
// lit checkpoint is never further than a fifth of it.
constexpr float kDrivingFarClip = 90;
constexpr Color kFamilyCar = Color::rgb(0xff6f91);
// Parked cars, marks and arrows have the same yellow under three names, so changing one leaves the
// other two as they are.
constexpr Color kParkedCar = Color::rgb(0xffc83d);
constexpr Color kMarkColor = Color::rgb(0xffc83d);
constexpr Color kArrowColor = Color::rgb(0xffc83d);
// The guide arrow floats big over the car, seen at a glance past the car's roof.
constexpr float kArrowScale = 1.7f, kArrowHeight = 3.2f, kArrowPitch = -45;

// Indexed by child number in buildFigureGroups, together with the from and to rows of WalkGroup,
// so all three tables need the same length.
const FigureLook kChildren[3] = {
    {.skin = Color::rgb(0xf2c4a0), .hair = Color::rgb(0x5a3a22), .shirt = Color::rgb(0xff6f61),
     .trousers = Color::rgb(0x3f7fd9), .height = 1.15f, .hairStyle = HairStyle::Spiky},
    {.skin = Color::rgb(0xc68c5c), .hair = Color::rgb(0x2b1a10), .shirt = Color::rgb(0xffc83d),
     .trousers = Color::rgb(0x7b5cd6), .height = 1.05f, .hairStyle = HairStyle::Bunches},
    {.skin = Color::rgb(0xffd9b8), .hair = Color::rgb(0xe0a040), .shirt = Color::rgb(0x2fb67c),
     .trousers = Color::rgb(0xff8c42), .height = 0.95f, .hairStyle = HairStyle::Long, .shorts = true},
};
const FigureLook kWalker{.skin = Color::rgb(0xf2c4a0), .hair = Color::rgb(0x5a3a22), .shirt = Color::rgb(0x4d9de0),
                         .trousers = Color::rgb(0xffc83d), .height = 1.15f, .hairStyle = HairStyle::Cap};

Quat yawQuat(float deg) { return Quat::axisAngle({0, 1, 0}, deg); }
// The height difference is fixed at 0, so the heading depends on the ground positions alone.
float yawFrom(P2 a, P2 b) { return motion::yawOf({b.x - a.x, 0, b.z - a.z}); }

// Shared setup of the scene's cameras. Depth settles which one is drawn over another: the home
// walk and the arrivals use 0, driving 1 and the walking figure 2.
GameObject& camera(Scene& s, const std::string& name, Vec3 at, Vec3 lookAt, float depth) {
  GameObject& c = s.create(name);
  c.transform().setPosition(at);
  c.transform().lookAt(lookAt);
  auto& cam = c.add<Camera>();
  cam.depth = depth;
  cam.fieldOfView = 55;
  cam.background = ui::palette::kSky;
  // Each camera starts switched off; this layout only hands it to the controller.
  c.setActive(false);
  return c;
}

// A destination mark: a glowing ring on the ground with a flag, and its zone.
GameObject& mark(Scene& s, GameObject& parent, const std::string& name, const std::string& tag, P2 p) {
  // Across the whole road and its kerbs: a car on either side of the road reaches it.
  GameObject& z = buildZone(s, &parent, name, tag, at(p), {5, 3, kRoadWidth + 2});
  part(s, &z, "Ring", PrimitiveKind::Torus, {0, 0.1f, 0}, {4, 0.4f, 4}, kMarkColor);
  part(s, &z, "Pole", PrimitiveKind::Cylinder, {2.2f, 2, 0}, {0.2f, 4, 0.2f}, ui::palette::kCream);
  // Only the kind is set, so the flag keeps TownDrift's defaults: 15 degrees to either side at 0.3
  // swings a second, one full swing in about 3.3 seconds.
  part(s, &z, "Flag", PrimitiveKind::RoundedBox, {2.9f, 3.5f, 0}, {1.3f, 0.8f, 0.1f}, Color::rgb(0xff6f91))
      .add<TownDrift>()
      .kind = DriftKind::Sway;
  // Ring, pole and flag are children of the zone, so this one switch hides the look and turns off
  // the trigger together.
  z.setActive(false);
  return z;
}

void buildTownDecor(Scene& s) {
  buildGround(s, kWorldMin, kWorldMax);
  GameObject& houses = s.create("Houses");
  int i = 0;
  for (const House& h : kHouses) buildHouse(s, houses, h, "House" + std::to_string(i++));
  buildHouse(s, houses, kHome, "Home");
  GameObject& trees = s.create("Trees");
  // Counting starts again at 0, so a tree's index is its row in kTrees and does not shift when
  // houses are added.
  i = 0;
  for (const Tree& t : kTrees) buildTree(s, trees, t, i++);

  // The video centre: a big round-cornered hall with a screen over its door.
  GameObject& centre = s.create("VideoCentre");
  // The parts below are placed relative to this point. The hall is 8 high with its middle at 4, so
  // it stands on the ground.
  centre.transform().localPosition = at(kVideoCentre);
  part(s, &centre, "Hall", PrimitiveKind::RoundedBox, {0, 4, 0}, {12, 8, 10}, Color::rgb(0xc9b6ff));
  part(s, &centre, "Roof", PrimitiveKind::RoundedBox, {0, 8.3f, 0}, {13, 0.8f, 11}, Color::rgb(0xff6f91));
  // The hall's west face is at -6 and the screen is 0.2 thick, so it spans -6.2 to -6 and lies
  // flat against the wall on the side the road comes from.
  part(s, &centre, "Screen", PrimitiveKind::RoundedBox, {-6.1f, 5.5f, 0}, {0.2f, 2.5f, 5}, Color::rgb(0x4d9de0));
  // Matches the Hall part in size and middle; keep the two in step. The wider roof has no collider
  // here.
  auto& hall = centre.add<BoxCollider>();
  hall.size = {12, 8, 10};
  hall.center = {0, 4, 0};
  GameObject& door = s.create("Door");
  door.transform().localPosition = at(kVideoDoor);
  part(s, &door, "Frame", PrimitiveKind::RoundedBox, {0, 1.4f, 0}, {0.4f, 2.8f, 2.2f}, Color::rgb(0xffc83d));

  // Things that move.
  GameObject& sky = s.create("Sky");
  for (int c = 0; c < 4; ++c) {
    GameObject& cloud = s.create("Cloud" + std::to_string(c), &sky);
    // Works out to x -60, -20, 20 and 60, heights 24 and 27 in turn, and z -40, -15, 10 and again
    // -40.
    cloud.transform().localPosition = {-60.f + 40.f * static_cast<float>(c), 24.f + 3.f * static_cast<float>(c % 2),
                                       -40.f + 25.f * static_cast<float>(c % 3)};
    // The puffs are 5 wide and 3 apart, so neighbours overlap by 2 and read as one cloud; the
    // middle one sits 1 higher.
    for (int b = 0; b < 3; ++b)
      part(s, &cloud, "Puff" + std::to_string(b), PrimitiveKind::Sphere, {-3.f + 3.f * static_cast<float>(b), b == 1 ? 1.f : 0.f, 0},
           {5, 3.5f, 4}, ui::palette::kWhite);
    auto& drift = cloud.add<TownDrift>();
    // Across drifts around the place set above, so cloud 0 runs from x -150 to 30. At 1.5 units a
    // second its 180 units take two minutes; the others are faster, so the spacing between clouds
    // keeps changing.
    drift.kind = DriftKind::Across;
    drift.radius = 90;
    drift.speed = 1.5f + 0.3f * static_cast<float>(c);
  }
  GameObject& bird = s.create("Bird", &sky);
  bird.transform().localPosition = {-10, 14, 0};
  part(s, &bird, "Body", PrimitiveKind::Sphere, {}, {0.8f, 0.6f, 1.2f}, Color::rgb(0x4d9de0));
  for (float x : {-0.8f, 0.8f})
    part(s, &bird, x < 0 ? "WingL" : "WingR", PrimitiveKind::RoundedBox, {x, 0.1f, 0}, {1.2f, 0.1f, 0.6f},
         Color::rgb(0x9fd8ff));
  auto& fly = bird.add<TownDrift>();
  // No centre is given, so TownDrift::start takes the position set above, and the bird flies 25
  // out from there. At 0.25 radians a second a round takes about 25 seconds.
  fly.kind = DriftKind::Circle;
  fly.radius = 25;
  fly.speed = 0.25f;
}

void buildSportsGround(Scene& s, DrivingGameController& town) {
  // Left at the origin on purpose of the code below: parts, hedges and zones are given town
  // coordinates as local ones, and moving this object would shift them all.
  GameObject& ground = s.create("SportsGround");
  P2 mid{(kFieldMin.x + kFieldMax.x) / 2, (kFieldMin.z + kFieldMax.z) / 2};
  float w = kFieldMax.x - kFieldMin.x, d = kFieldMax.z - kFieldMin.z;
  part(s, &ground, "Field", PrimitiveKind::Box, at(mid, 0.03f), {w, 0.04f, d}, Color::rgb(0x5cc85a));
  part(s, &ground, "Line", PrimitiveKind::Box, at({mid.x, kFieldMin.z + 10}, 0.06f), {w - 2, 0.02f, 0.3f},
       ui::palette::kWhite);
  // A low hedge round the field; the gap on the street side lets the children in.
  auto& walls = ground.add<MeshCollider>();
  // The last side starts 14 further along, at z 18 instead of 4. That leaves the gap from z 4 to
  // 18 at x 50, where the south road ends at z 12 with a width of 8, from 8 to 16.
  struct Side { P2 a, b; };
  for (const Side& sd : {Side{{kFieldMin.x, kFieldMax.z}, {kFieldMax.x, kFieldMax.z}},
                         Side{{kFieldMax.x, kFieldMin.z}, {kFieldMax.x, kFieldMax.z}},
                         Side{{kFieldMin.x, kFieldMin.z}, {kFieldMax.x, kFieldMin.z}},
                         Side{{kFieldMin.x, kFieldMin.z + 14}, {kFieldMin.x, kFieldMax.z}}}) {
    Vec3 a = at(sd.a), b = at(sd.b);
    Vec3 c = (a + b) * 0.5f + Vec3{0, 0.5f, 0};
    // Equal x means the side runs along z, so its length goes into z; otherwise it goes into x.
    // The exact comparison works because both ends take x from the same constant.
    Vec3 size = sd.a.x == sd.b.x ? Vec3{0.8f, 1, (b - a).length()} : Vec3{(b - a).length(), 1, 0.8f};
    // The collider box takes half sizes, while the hedge drawn below takes the full size.
    walls.shapes.push_back(phys::Shape3::box(size * 0.5f, c - at(mid) + at(mid)));
    part(s, &ground, "Hedge", PrimitiveKind::RoundedBox, c, size, Color::rgb(0x3fbf5a));
  }
  // The flag over the ground.
  part(s, &ground, "FlagPole", PrimitiveKind::Cylinder, at({kFieldMin.x + 2, kFieldMin.z + 2}, 4), {0.3f, 8, 0.3f},
       ui::palette::kCream);
  part(s, &ground, "Flag", PrimitiveKind::RoundedBox, at({kFieldMin.x + 3, kFieldMin.z + 2}, 7.3f), {2, 1.2f, 0.1f},
       ui::palette::kOcean)
      .add<TownDrift>()
      .kind = DriftKind::Sway;

  GameObject& zones = s.create("GameZones", &ground);
  // Sized before the loop, which writes by index and not in table order.
  town.lockObj.resize(kGuardedGames);
  town.energyPerGame.assign(kGuardedGames, 0);
  for (const OutdoorGame& z : kOutdoorGames) {
    // The zone's tag is what outdoorGameOfZone looks up when the figure walks in, so both have to
    // come from the same table row.
    GameObject& zone = buildZone(s, &zones, std::string("Zone_") + z.zone, z.zone, at(z.at), {kZoneSize, 2, kZoneSize});
    part(s, &zone, "Mark", PrimitiveKind::Cylinder, {0, 0.06f, 0}, {kZoneSize, 0.05f, kZoneSize}, Color::rgb(z.color));
    part(s, &zone, "Ring", PrimitiveKind::Torus, {0, 0.1f, 0}, {kZoneSize, 0.3f, kZoneSize}, ui::palette::kWhite);
    // The sign stands 1 beyond the zone's far edge: for a zone at z 28 that is 28 + 2.5 + 1 =
    // 31.5.
    GameObject& sign = buildSign(s, ground, std::string("Sign_") + z.zone, at({z.at.x, z.at.z + kZoneSize * 0.5f + 1}),
                                 z.picture, Color::rgb(z.color));
    // The running race has entry -1 and so gets no lock and no price slot.
    if (z.entry >= 0) {
      // Football is the first guarded entry and lands in slot 0, with its price of 300. The other
      // guarded entries must follow within the next two numbers, or the index leaves the three
      // slots.
      const auto guarded = static_cast<std::size_t>(z.entry - kFirstGuardedEntry);
      town.energyPerGame[guarded] = z.price;
      GameObject& lock = s.create("Lock", &sign);
      lock.transform().localPosition = {0, 4.7f, -0.2f};
      auto& sr = lock.add<SpriteRenderer>();
      sr.sprite.emoji = "🔒";
      sr.size = {1.3f, 1.3f};
      sr.sortingOrder = 1;
      town.lockObj[guarded] = &lock;
    }
  }
  GameObject& hurdle = part(s, &ground, "Hurdle", PrimitiveKind::RoundedBox, at(kJumpHurdle, 0.3f), {2.5f, 0.6f, 0.4f},
                            Color::rgb(0xff8c42));
  // OwnCharacterController::onCollisionEnter starts the fall on this tag; the collider below gives
  // the figure something to bump into.
  hurdle.tag = "Jump";
  hurdle.add<BoxCollider>();
}

void buildRoute(Scene& s, DrivingGameController& town, GameObject& car) {
  GameObject& marks = s.create("Marks");
  // The marks come before the arrows, whose rows copy these handles. The two outward marks share
  // one tag and the home mark has its own, so the tag alone tells an arrival at home from the
  // others.
  town.destinationPoint = &mark(s, marks, "DestinationPoint", CarContactHandler::kTargetPosition, kVideoMark);
  town.destinationPoint1 = &mark(s, marks, "DestinationPoint1", CarContactHandler::kTargetPosition, kGroundMark);
  town.homeDestin = &mark(s, marks, "HomeDestin", CarContactHandler::kHomePosition, kHomeMark);

  GameObject& root = s.create("CheckPoints");
  // Group 2 is built although no route uses it, so that an index into town.checkPoints is also the
  // row in kCheckpoints and in the routes of buildTownRoads.
  for (int g = 0; g < 5; ++g) {
    GameObject& group = s.create("Group" + std::to_string(g), &root);
    for (int i = 0; i < kCheckpointsPerGroup; ++i) {
      P2 p = kCheckpoints[g][i];
      // The last checkpoint has no next one, so its heading is taken towards the one before and
      // turned by 180 degrees below. It then faces the way of travel like the rest.
      P2 next = i + 1 < kCheckpointsPerGroup ? kCheckpoints[g][i + 1] : kCheckpoints[g][i - 1];
      float yaw = yawFrom(p, next);
      buildCheckpoint(s, group, i, at(p), i + 1 < kCheckpointsPerGroup ? yaw : yaw + 180, kRoadWidth + 2);
    }
    town.checkPoints.emplace_back(&group);
  }
  GameObject& arrows = s.create("Arrows");
  struct ArrowRow { int group; Handle<GameObject> dest; };
  // Arrow numbers are not group numbers: arrows 0 to 3 belong to groups 0, 1, 3 and 4. Both
  // homeward routes share the home mark.
  for (ArrowRow r : {ArrowRow{0, town.destinationPoint}, ArrowRow{1, town.destinationPoint1},
                     ArrowRow{3, town.homeDestin}, ArrowRow{4, town.homeDestin}}) {
    // The name uses the size before this arrow is added, so the names run from Arrow0 to Arrow3
    // and match the index in town.arrows.
    GameObject& a = buildArrowModel(s, arrows, "Arrow" + std::to_string(town.arrows.size()), kArrowColor);
    a.transform().localScale = {kArrowScale, kArrowScale, kArrowScale};
    auto& ra = a.add<RouteArrow>();
    ra.height = kArrowHeight;
    ra.pitchDeg = kArrowPitch;
    ra.car = &car;
    ra.group = town.checkPoints[static_cast<std::size_t>(r.group)];
    ra.destination = r.dest;
    a.setActive(false);
    town.arrows.emplace_back(&a);
  }
  town.otherThingsFrom3rdPerson.emplace_back(&arrows);
  town.otherThingsFrom3rdPerson.emplace_back(&root);
}

void buildFigureGroups(Scene& s, DrivingGameController& town) {
  GameObject& root = s.create("Characters");
  // The groups follow kWalkGroups: 0 at home, 1 at the video centre, 2 at the sports ground.
  for (int g = 0; g < 3; ++g) {
    GameObject& group = s.create("Group" + std::to_string(g), &root);
    const WalkGroup& w = kWalkGroups[g];
    for (int i = 0; i < 3; ++i) {
      GameObject& fig = buildFigure(s, "Child" + std::to_string(i), kChildren[i], &group);
      fig.transform().setPosition(at(w.from[i]));
      fig.transform().setRotation(yawQuat(yawFrom(w.from[i], w.to[i])));
    }
    // A second loop, so the group holds its figures first and its marks after them.
    for (int i = 0; i < 3; ++i) s.create("Mark" + std::to_string(i), &group).transform().setPosition(at(w.to[i]));
    group.setActive(false);
    town.characters.emplace_back(&group);
  }
}
}  // namespace

// Builds the scene from the ground up and fills the controller's handles on the way. The order
// matters where a step takes what an earlier one made: the route needs the car, the cameras need
// their targets, and the panels need the car and the stick.
void buildDrivingGamePlay(Scene& s) {
  auto& town = buildScreen<DrivingGameController>(s, {.clickClip = "click"});
  GameObject& canvas = town.gameObject();

  buildTownDecor(s);
  buildSportsGround(s, town);

  // The family car: parked at home as a model, and the drivable one in the same spot.
  GameObject& atHome = buildCarModel(s, nullptr, "CarAtHome", kFamilyCar);
  atHome.transform().setPosition(at(kHomeCar, 0.45f));
  atHome.transform().setRotation(yawQuat(kHomeYaw));
  atHome.setActive(false);
  town.carAtHome = &atHome;
  GameObject& car = buildCarModel(s, nullptr, "TownCar", kFamilyCar);
  car.transform().setPosition(at(kHomeCar, 0.6f));
  car.transform().setRotation(yawQuat(kHomeYaw));
  // Must be added before buildTownRoads, which looks it up once and keeps the pointer. If it were
  // missing then, the rescue would never see the car as trying to move.
  auto& cc = car.add<CarController>();
  cc.speed = kCarTopSpeed;
  car.add<CarContactHandler>();
  town.townCar = &car;
  // Index 0 is the video centre's car and 1 the sports ground's, the same order as the first two
  // checkpoint groups. At -90 they face the opposite way to the car at home, ready for the drive
  // back.
  for (auto [name, spot] : {std::pair{"DestinCar0", kVideoParking}, std::pair{"DestinCar1", kGroundParking}}) {
    GameObject& parked = buildCarModel(s, nullptr, name, kParkedCar);
    parked.transform().setPosition(at(spot, 0.45f));
    parked.transform().setRotation(yawQuat(-90));
    parked.setActive(false);
    town.destinCars.emplace_back(&parked);
  }
  buildRoute(s, town, car);
  buildTownRoads(s, town, car);
  buildFigureGroups(s, town);

  // The four cameras: home walk, driving (drawn over the home walk), the two arrivals.
  GameObject& home = camera(s, "CamHome", {-41, 4.5f, 7}, at({-48.5f, -3.5f}, 1), 0);
  town.cams.emplace_back(&home);
  GameObject& drive = camera(s, "CamDriving", at(kHomeCar, 5), at({-40, 0}), 1);
  drive.tag = "MainCamera";
  drive.get<Camera>()->farClip = kDrivingFarClip;
  // Linked here and not where CamHome is made, because CamDriving has to exist first.
  home.add<CoveredCamera>().over = &drive;
  auto& rig = drive.add<FollowCameraRig>();
  rig.target = &car;
  rig.settings.distance = 9;
  rig.settings.height = 4.5f;
  rig.settings.lookHeight = 1.2f;
  town.cams.emplace_back(&drive);
  // This camera and the next mirror each other across z 0, just as the two arrival walks do.
  town.cams.emplace_back(&camera(s, "CamVideoCentre", {37, 4.5f, -3}, at({44, -10}, 1), 0));
  town.cams.emplace_back(&camera(s, "CamSportsGround", {37, 4.5f, 3}, at({44, 10}, 1), 0));

  // The walking figure of the sports ground, its camera and its on-screen stick.
  GameObject& walker = buildFigure(s, "ThirdPerson", kWalker);
  walker.transform().setPosition(at(kWalkerStart));
  auto& tp = walker.add<ThirdPersonCharacter>();
  walker.add<OwnCharacterController>();
  // Starts 4 above the figure and looks towards larger z, where the row of game zones lies at z
  // 28.
  GameObject& tpCam = camera(s, "ThirdPersonCam", at(kWalkerStart, 4), at({kWalkerStart.x, kWalkerStart.z + 5}), 2);
  tpCam.tag = "MainCamera";
  auto& tpRig = tpCam.add<FollowCameraRig>();
  tpRig.target = &walker;
  tpRig.settings.distance = 7;
  tpRig.settings.height = 3;
  tpRig.settings.lookHeight = 1.6f;
  GameObject& stick = ui::group(s, canvas, {.name = "PlayerController", .anchor = ui::Anchor::BottomLeft,
                                            .offset = {40, -40}, .size = {240, 240}});
  // The radius is half of the stick's 240, so the base is a full circle.
  ui::panel(s, stick, {.name = "Base", .color = Color::rgb(0xffffff, 0.5f), .radius = 120, .touch = false});
  ui::picture(s, stick, {.name = "Knob", .picture = "🟡", .size = {110, 110}});
  auto& joystick = stick.add<TouchJoystick>();
  tp.joystick = &joystick;
  tp.cameraRig = &tpRig;
  tp.onScreenControls = &stick;
  town.thirdPerson = &walker;
  town.thirdPersonCam = &tpCam;
  // Switched off only after the controller and the figure's own script hold their handles.
  walker.setActive(false);
  tpCam.setActive(false);

  // Comes after the wiring above, since it is given the controller along with the finished car and
  // stick.
  town::buildTownUi(s, town, canvas, car, stick);

  GameObject& music = s.create("BgSound");
  auto& src = music.add<AudioSource>();
  src.clip = {"music_town"};
  src.loop = true;
  src.playOnAwake = true;
  src.volume = 0.5f;
  town.bgSound = &music;
}

}  // namespace kt

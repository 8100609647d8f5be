// Layout of the kart race: a closed course in the town's toy colours, three karts on the grid
// past the finish line (two computer karts with their routes and the child's), the position
// label over each, the guide arrow, the crowd by the start, the podium inside the loop, the
// driving controls, the clock, the countdown and the panels.
#include <array>
#include <memory>

#include "kit/course_build.h"
#include "kit/on_course.h"
#include "kit/pedals.h"
#include "kit/props/kart.h"
#include "kit/rescue.h"
#include "kit/scenery.h"
#include "kit/soft_walls.h"
#include "outdoor/kart_game_controller.h"
#include "outdoor/race_countdown.h"
#include "outdoor/race_panels.h"
#include "outdoor/race_podium.h"
#include "outdoor/race_standings.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/renderables.h"
#include "platform/world/ai_car_controller.h"
#include "platform/world/car_controller.h"
#include "platform/world/follow_camera_rig.h"
#include "shell/final_sound_controller.h"
#include "town/left_handed.h"

namespace kt {

namespace {
using namespace ui;
using namespace kit;

// Scene values.
constexpr float kWidth = 13;  // wide enough for a small hand on the buttons
constexpr CoursePoint kLine[] = {
    {0, -45, kWidth},   {40, -48, kWidth},  {75, -38, kWidth}, {92, -12, kWidth}, {88, 15, kWidth},
    {65, 30, kWidth},   {40, 26, kWidth},   {20, 40, kWidth},  {-5, 48, kWidth},  {-40, 44, kWidth},
    {-70, 30, kWidth},  {-85, 5, kWidth},   {-78, -22, kWidth}, {-50, -40, kWidth},
};
constexpr int kCheckpoints = 30;
constexpr int kWaypoints = 80;
constexpr float kGridAhead = 4;     // metres past the finish line: the start crosses no line
constexpr float kLane = 3.8f;       // the computer karts' lanes either side of the child
constexpr float kChildTopSpeed = 11;
constexpr float kAiTopSpeed = 10, kAiEvenSpeed = 8.f, kAiSlowest = 6.8f, kAiEaseOver = 40;
constexpr const char* kTargetTimeMins = "2";
constexpr int kEnergyBy1CheckPass = 2;
constexpr int kEnergyByLevelCmplete = 150;
constexpr float kDrivingFarClip = 90;
// The guide arrow floats ahead of the kart, clear of its position label.
constexpr float kArrowHeight = 2.6f, kArrowAhead = 4.5f, kArrowScale = 1.1f, kArrowPitch = -45;
constexpr P2 kPodiumAt{5, 0};

struct KartRow {
  const char* name;
  unsigned body, trim, shirt;
  float lane;
  bool computer;
};
// Computer kart 0, computer kart 1, the child: the order of the standings and the podium figures.
constexpr KartRow kKarts[] = {
    {"Kart0", 0x4d9de0, 0xfff7e6, 0x2fb67c, -kLane, true},
    {"Kart1", 0x2fb67c, 0xffd23f, 0xffc83d, kLane, true},
    {"PlayerKart", 0xff5a5f, 0xffd23f, 0x3fb8ff, 0, false},
};
constexpr PedalRow kPedals[] = {
    {"LeftButton", "⬅️", Pedal::Left, Anchor::BottomLeft, {40, -70}, palette::kOcean},
    {"RightButton", "➡️", Pedal::Right, Anchor::BottomLeft, {250, -70}, palette::kOcean},
    {"GasButton", "⬆️", Pedal::Gas, Anchor::BottomRight, {-40, -70}, palette::kGrass},
};
constexpr Tree kTrees[] = {
    {{-30, 0}, 1.4f},  {{-45, 15}, 1.2f}, {{45, -10}, 1.1f}, {{60, 5}, 1.3f},   {{-20, -20}, 1},
    {{10, -70}, 1.2f}, {{60, -68}, 1},    {{115, -10}, 1.3f}, {{95, 45}, 1.1f}, {{20, 68}, 1.2f},
    {{-35, 70}, 1},    {{-108, 20}, 1.3f}, {{-100, -40}, 1.1f}, {{-45, -66}, 1.2f},
};
struct CrowdRow {
  P2 at;
  unsigned shirt;
  HairStyle hair;
};
constexpr CrowdRow kCrowd[] = {
    {{-4, -60}, 0xffc83d, HairStyle::Bunches}, {{0, -61}, 0x9b6bff, HairStyle::Spiky},
    {{4, -60}, 0x2fb67c, HairStyle::Long},     {{8, -61}, 0xff6f91, HairStyle::Short},
};

GameObject& buildRaceKart(Scene& s, GameObject* parent, const KartRow& row, const Course& course,
                          std::shared_ptr<const Course> shared, GameObject& start) {
  props::Kart k = props::buildKart(s, parent, row.name,
                                   {.body = Color::rgb(row.body), .trim = Color::rgb(row.trim),
                                    .driver = {.shirt = Color::rgb(row.shirt), .height = 1.1f, .hairStyle = HairStyle::Cap}});
  GameObject& kart = *k.root;
  // Child 0: the position label, high over the driver's cap.
  GameObject& label = s.create("Position", &kart);
  label.setSiblingIndex(0);
  label.transform().localPosition = {0, 2.3f, 0};
  auto& t = label.add<Text3D>();
  t.text = "1";
  t.characterSize = 1.1f;
  t.color = Color::rgb(row.body);
  CourseFrame f = course.at(kGridAhead);
  kart.transform().setPosition(f.position + f.right * row.lane + Vec3{0, 0.4f, 0});
  kart.transform().setRotation(Quat::axisAngle({0, 1, 0}, f.yawDeg()));
  auto& car = kart.add<CarController>();
  car.speed = row.computer ? kAiTopSpeed : kChildTopSpeed;
  auto& on = kart.add<OnCourse>();
  on.setCourse(shared);
  on.checkpointsFromProgress = row.computer;
  auto& rescue = kart.add<Rescue>();
  rescue.watching = false;
  auto& c = kart.add<Car>();
  c.isPlayer = !row.computer;
  c.lastWaypoint = &start;
  if (row.computer) {
    car.driver = CarDriver::Computer;
    auto& ai = kart.add<AiCarController>();
    ai.settings.loop = false;
    ai.settings.cruiseSpeed = kAiTopSpeed + 2;
    ai.settings.cornerSpeed = kAiTopSpeed * 0.65f;
    ai.setRoute(course.route(row.lane * 0.5f, 5));
  }
  return kart;
}
}  // namespace

void buildKartDrive(Scene& s) {
  auto course = std::make_shared<const Course>(CourseTable{.line = kLine, .closed = true, .checkpoints = kCheckpoints,
                                                           .firstCheckpoint = 0, .waypoints = kWaypoints});
  auto& race = buildScreen<KartGameController>(s, {});
  race.targetTimeMins = kTargetTimeMins;
  race.energyBy1CheckPass = kEnergyBy1CheckPass;
  race.energyByLevelCmplete = kEnergyByLevelCmplete;
  GameObject& canvas = race.gameObject();

  // The sounds of the outdoor games, and the music that the completion tune replaces.
  GameObject& sounds = s.create("FinalSoundController");
  sounds.add<AudioSource>();
  auto& fsc = sounds.add<FinalSoundController>();
  fsc.sounds = {{"click"}, {"checkpoint"}, {"complete"}, {"fail"}};
  auto& music = s.create("Music").add<AudioSource>();
  music.clip = {"music_game"};
  music.loop = true;
  music.playOnAwake = true;
  fsc.bgsound = &music;

  buildGround(s, {-115, -78}, {125, 78});
  // The checkpoints start half a gap past the line, so the last lies half a gap before it.
  float gap = course->length() / static_cast<float>(kCheckpoints);
  auto shifted = std::make_shared<const Course>(CourseTable{.line = kLine, .closed = true, .checkpoints = kCheckpoints,
                                                            .firstCheckpoint = gap / 2, .waypoints = kWaypoints});
  course = shifted;
  BuiltCourse built = buildCourse(s, *course, {.name = "Track", .waypointWord = "word"});
  race.destinations = built.destinations;
  // The finish line under a parent of its own: child 0 the zone, child 1 the banner over it.
  GameObject& finish = s.create("FinishPoint", built.root);
  CourseFrame f0 = course->at(0);
  finish.transform().setPosition(f0.position);
  finish.transform().setRotation(Quat::axisAngle({0, 1, 0}, f0.yawDeg()));
  built.lapLine->setParent(&finish);
  GameObject& banner = part(s, &finish, "Banner", PrimitiveKind::RoundedBox, {0, 4.2f, 0}, {kWidth + 2, 0.8f, 0.3f},
                            Color::rgb(0xfff7e6));
  for (float side : {-1.f, 1.f})
    part(s, &banner, side < 0 ? "PostL" : "PostR", PrimitiveKind::Cylinder, {side * 0.48f, -2.6f, 0},
         {0.04f, 5.f, 1.f}, Color::rgb(0xff6f91));
  GameObject& start = s.create("StartPoint");
  start.transform().setPosition(f0.position);

  GameObject& trees = s.create("Trees");
  int ti = 0;
  for (const Tree& t : kTrees) buildTree(s, trees, t, ti++);
  GameObject& crowd = s.create("Crowd");
  int ci = 0;
  for (const CrowdRow& r : kCrowd) {
    GameObject& fig = buildFigure(s, "Fan" + std::to_string(ci++), {.shirt = Color::rgb(r.shirt), .hairStyle = r.hair}, &crowd);
    fig.transform().setPosition(at(r.at));
    fig.get<Animator>()->setBool(ci % 2 ? "nowClap" : "haveToWave", true);
  }

  // The karts: the two computer karts in one group, the child's on its own.
  GameObject& rivals = s.create("Competetives");
  race.competetives = &rivals;
  race.competitivePlayers = &rivals;
  auto& walls = s.create("SoftWalls").add<SoftWalls>();
  walls.courses.push_back(course);
  auto& manager = s.create("RaceManager").add<RaceManager>();
  // The child's kart first, so that scripts naming CarController reach the child's.
  std::array<GameObject*, std::size(kKarts)> karts{};
  for (std::size_t i : {std::size_t{2}, std::size_t{0}, std::size_t{1}}) {
    const KartRow& row = kKarts[i];
    GameObject& kart = buildRaceKart(s, row.computer ? &rivals : nullptr, row, *course, course, start);
    kart.get<Car>()->playerNum = static_cast<int>(i);
    walls.vehicles.emplace_back(&kart);
    karts[i] = &kart;
  }
  for (GameObject* k : karts) manager.carObjects.emplace_back(k);
  GameObject& player = *karts.back();
  race.playerKart = &player;
  auto& own = player.add<OwnKartController>();
  GameObject& stars = s.create("Stars", &player);
  stars.transform().localPosition = {0, 1.5f, 0};
  own.star_particles = &stars.add<ParticleEffect>();
  for (std::size_t i = 0; i < 2; ++i) {
    auto& pace = karts[i]->add<KartPace>();
    pace.child = &player;
    pace.fullSpeed = kAiTopSpeed;
    pace.evenSpeed = kAiEvenSpeed;
    pace.slowest = kAiSlowest;
    pace.easeOver = kAiEaseOver;
  }
  // Restarts go behind the last checkpoint, or onto the grid before the first: never behind
  // the finish line, where the child would cross it too early (the wrong way) and a computer
  // kart would count the lap's last waypoint again.
  for (GameObject* kart : karts)
    if (auto* r = kart->get<Rescue>())
      r->restartAt = [c = course.get(), kart, grid = GridSlot{kart->transform().position(), course->at(kGridAhead).yawDeg()}](
                         Vec3& p, float& yaw) {
        auto* on = kart->get<OnCourse>();
        // Before the first checkpoint a computer kart's "last" one is the lap's last: not yet.
        bool passedOne = on && on->lastCheckpoint >= 0 && on->distance > c->checkpointDistances().front();
        GridSlot slot = passedOne ? c->restartPoint(on->lastCheckpoint, 5) : grid;
        p = slot.position;
        yaw = slot.yawDeg;
        return true;
      };

  // The guide arrow over the child's kart.
  GameObject& arrow = s.create("Arrow", &player);
  arrow.transform().localPosition = {0, kArrowHeight, kArrowAhead};
  arrow.transform().localScale = {kArrowScale, kArrowScale, kArrowScale};
  // Nose up, so the camera behind sees the arrow's face, not its edge.
  buildArrowModel(s, arrow, "Model", palette::kSun).transform().localRotation = Quat::axisAngle({1, 0, 0}, kArrowPitch);
  race.arrow = &arrow;

  // The podium inside the loop, its figures dressed as the drivers.
  outdoor::Podium podium = outdoor::buildPodium(
      s, {.at = at(kPodiumAt), .yawDeg = 0,
          .looks = {FigureLook{.shirt = Color::rgb(kKarts[0].shirt), .hairStyle = HairStyle::Cap},
                    FigureLook{.shirt = Color::rgb(kKarts[1].shirt), .hairStyle = HairStyle::Cap},
                    FigureLook{.shirt = Color::rgb(kKarts[2].shirt), .hairStyle = HairStyle::Cap}}});
  race.winnerPoint = podium.winnerPoint;
  for (GameObject* p : podium.players) race.players.emplace_back(p);

  GameObject& cam = s.create("KartCamera");
  auto& c = cam.add<Camera>();
  c.fieldOfView = 55;
  c.farClip = kDrivingFarClip;
  c.background = palette::kSky;
  auto& rig = cam.add<FollowCameraRig>();
  rig.target = &player;
  rig.settings.distance = 8;
  rig.settings.height = 4;
  rig.settings.lookHeight = 1.2f;

  // The driving controls, big, above the bottom edge where a resting hand lies.
  mirrorForLeftHand(s, {&kit::buildPedals(s, canvas, "ControllBtns", kPedals, player, &race.controllBtns)}, {});
  outdoor::answerTouches(race.controllBtns);

  auto& hud = group(s, canvas, {.name = "Hud"});
  auto& coins = panel(s, hud, {.name = "Coins", .anchor = Anchor::TopLeft, .offset = {30, 30}, .size = {230, 100},
                               .color = palette::kCream, .radius = 50, .touch = false});
  picture(s, coins, {.name = "Coin", .picture = "🪙", .anchor = Anchor::Left, .offset = {20, 0}, .size = {70, 70}});
  race.coinsTxt = &text(s, coins, {.name = "CoinsTxt", .text = "0", .anchor = Anchor::Right, .offset = {-20, 0},
                                   .size = {120, 80}, .fontSize = 42, .bold = true});
  auto& clock = panel(s, hud, {.name = "Clock", .anchor = Anchor::TopLeft, .offset = {280, 30}, .size = {220, 100},
                               .color = palette::kCream, .radius = 50, .touch = false});
  picture(s, clock, {.name = "Watch", .picture = "⏱️", .anchor = Anchor::Left, .offset = {15, 0}, .size = {64, 64}});
  race.TimerText = &text(s, clock, {.name = "TimerText", .text = "0 : 0", .anchor = Anchor::Right, .offset = {-15, 0},
                                    .size = {130, 80}, .fontSize = 40, .bold = true});
  GameObject& pause = outdoor::buildPauseButton(s, canvas, race);
  race.buttons.emplace_back(&pause);
  race.buttons.emplace_back(&hud);

  auto& fade = panel(s, canvas, {.name = "FadeImg", .color = Color::rgb(0xfff7e6, 0.35f), .touch = false});
  race.fadeImg = &fade;
  race.countDownImg = &outdoor::buildCountdown(s, canvas);

  outdoor::RacePanels panels = outdoor::buildRacePanels(s, canvas, race);
  race.wrongWayPanel = panels.wrongWayPanel;
  race.gameOverPanel = panels.gameOverPanel;
  race.failPanel = panels.failPanel;
  race.levelCmpPanel = panels.levelCmpPanel;
  race.pausePanel = panels.pausePanel;
  race.menuPanel = panels.menuPanel;
  race.positionTxt = panels.positionTxt;
  race.rewardTxt = panels.rewardTxt;
  race.timeTxt = panels.timeTxt;
}

}  // namespace kt

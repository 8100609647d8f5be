// Layout of the test track: the course from its table, grass and trees round it, the three
// karts on the grid with their labels, the follow camera, the pedals and the result card.
#include <memory>

#include "kit/course_build.h"
#include "kit/on_course.h"
#include "kit/pedals.h"
#include "kit/rescue.h"
#include "kit/scenery.h"
#include "kit/soft_walls.h"
#include "kit/test_track.h"
#include "platform/core/engine.h"
#include "platform/world/ai_car_controller.h"
#include "platform/world/car_controller.h"
#include "platform/world/follow_camera_rig.h"
#include "shell/idle_motion.h"

namespace kt::kit {

namespace {
using namespace ui;
// Scene values.
constexpr float kWidth = 11;
// The loop is joined by closed in the table below, so the last point does not repeat the first.
constexpr CoursePoint kLine[] = {
    {0, -40, kWidth},  {30, -42, kWidth},  {55, -30, kWidth}, {62, -5, kWidth},  {50, 18, kWidth},
    {25, 22, kWidth},  {10, 38, kWidth},   {-15, 45, kWidth}, {-45, 35, kWidth}, {-58, 10, kWidth},
    {-50, -20, kWidth}, {-28, -38, kWidth},
};
// The 12 checkpoints are separate from the 12 points of the line; either number can change without
// the other.
const CourseTable kTrack{.line = kLine, .closed = true, .checkpoints = 12, .firstCheckpoint = 15, .waypoints = 80};
constexpr int kLaps = 2;
constexpr float kCountdown = 4;
// A cruise of 0 marks the child's kart: buildKart() gives a computer driver only to rows above 0.
struct KartRow {
  const char* name;
  unsigned color;
  float cruise;  // computer karts only, m/s
  float lane;    // metres right of the centre line
};
// The order matters: TestTrackController takes index 2 as the child's kart, and buildTestTrack()
// gives the last row to the camera and the pedals. A new computer kart therefore cannot simply be
// added at the end.
constexpr KartRow kKarts[] = {
    {"Kart0", 0x4d9de0, 9.5f, -2},
    {"Kart1", 0x2fb67c, 9.f, 2},
    {"PlayerKart", 0xff6f91, 0, 0},
};
// Ground position, then size. Trees have no collider, so one placed on the road would be driven
// through; all of these lie inside the hedge that buildGround() sets up.
constexpr Tree kTrees[] = {
    {{0, 0}, 1.4f},    {{-20, 10}, 1.2f},  {{20, -10}, 1.1f}, {{-30, -8}, 1},    {{35, 0}, 1.3f},
    {{5, -65}, 1.2f},  {{45, -60}, 1},     {{85, -10}, 1.3f}, {{70, 35}, 1.1f},  {{20, 60}, 1.2f},
    {{-30, 68}, 1},    {{-80, 20}, 1.3f},  {{-75, -30}, 1.1f}, {{-40, -60}, 1.2f},
};
// Offsets count from the named corner, so on the right and at the bottom they are negative to
// point inward. Left and right sit 200 apart under one thumb, reverse and gas likewise under the
// other.
constexpr PedalRow kPedals[] = {
    {"LeftButton", "⬅️", Pedal::Left, Anchor::BottomLeft, {30, -30}, palette::kOcean},
    {"RightButton", "➡️", Pedal::Right, Anchor::BottomLeft, {230, -30}, palette::kOcean},
    {"BackButton", "🔙", Pedal::Reverse, Anchor::BottomRight, {-230, -30}, palette::kBerry},
    {"GasButton", "⬆️", Pedal::Gas, Anchor::BottomRight, {-30, -30}, palette::kGrass},
};

// Builds one kart on its grid slot. Both kinds share the model, the car, OnCourse and Rescue; a
// computer kart also gets a driver and a route. The karts come out ready to move, and it is the
// controller's opened() that holds them until the start.
GameObject& buildKart(Scene& s, const KartRow& row, const GridSlot& slot, std::shared_ptr<const Course> course) {
  GameObject& kart = s.create(row.name);
  // Child 0: the position label over the kart.
  GameObject& label = s.create("Position", &kart);
  label.transform().localPosition = {0, 2.4f, 0};
  auto& t = label.add<Text3D>();
  t.text = "1";
  t.characterSize = 1.1f;
  t.color = Color::rgb(row.color);
  GameObject& model = buildCarModel(s, &kart, "Model", Color::rgb(row.color));
  model.transform().localScale = {0.85f, 0.85f, 0.85f};
  // Lifted by the same 0.6 m that Rescue adds when it puts a car back, so the grid and a restart
  // place the kart at equal height.
  kart.transform().setPosition(slot.position + Vec3{0, 0.6f, 0});
  kart.transform().setRotation(Quat::axisAngle({0, 1, 0}, slot.yawDeg));
  auto& car = kart.add<CarController>();
  car.controlMode = CarControlMode::Keyboard;  // the keys, and the pedals on the screen
  // Computer karts get 14, above their cruise speeds of 9.5 and 9, which are set separately below.
  // The child's 11 is written again from kartSpeed when the race starts.
  car.speed = row.cruise > 0 ? 14 : 11;
  auto& on = kart.add<OnCourse>();
  on.setCourse(course);
  // Off for the child's kart, whose last checkpoint is written by the zone callback in
  // TestTrackController::opened().
  on.checkpointsFromProgress = row.cruise > 0;
  kart.add<Rescue>();
  if (row.cruise > 0) {
    car.driver = CarDriver::Computer;
    auto& ai = kart.add<AiCarController>();
    ai.settings.loop = true;
    ai.settings.cruiseSpeed = row.cruise;
    // Corners are taken at 60 per cent of cruise: 5.7 m/s for Kart0 and 5.4 for Kart1.
    ai.settings.cornerSpeed = row.cruise * 0.6f;
    // The lanes of -2 and 2 keep the two computer karts' routes 4 m apart, one on each side of the
    // centre line.
    ai.setRoute(course->route(row.lane, 5));
  }
  return kart;
}
}  // namespace

void buildTestTrack(Scene& s) {
  // One course shared by the karts and the soft walls, which each hold a pointer to it, so it
  // outlives this function.
  auto course = std::make_shared<const Course>(kTrack);
  auto& track = buildScreen<TestTrackController>(s, {.clickClip = "click", .music = "music_town"});
  track.laps = kLaps;
  // Has to be set before opened() runs, since the countdown is handed to RaceCore there and not
  // read again.
  track.countdown = kCountdown;
  GameObject& canvas = track.gameObject();

  // The line spans x -58 to 62 and z -42 to 45, which leaves more than 30 m between it and the
  // hedge on every side.
  buildGround(s, {-95, -80}, {100, 80});
  BuiltCourse built = buildCourse(s, *course, {.name = "Track"});
  // showCheckpoint() picks children of this object by index, so its children have to be the
  // checkpoints in driving order.
  track.destinations = built.destinations;
  GameObject& trees = s.create("Trees");
  int i = 0;
  for (const Tree& t : kTrees) buildTree(s, trees, t, i++);

  std::vector<GridSlot> grid = course->grid();
  auto& walls = s.create("SoftWalls").add<SoftWalls>();
  walls.courses.push_back(course);
  GameObject* player = nullptr;
  // grid[k] is read without a check, so the course has to supply at least as many slots as kKarts
  // has rows.
  for (std::size_t k = 0; k < std::size(kKarts); ++k) {
    GameObject& kart = buildKart(s, kKarts[k], grid[k], course);
    track.karts.emplace_back(&kart);
    walls.vehicles.emplace_back(&kart);
    // Overwritten on each pass, so after the loop it points to the last row, the child's kart.
    player = &kart;
  }

  GameObject& cam = s.create("TrackCamera");
  cam.tag = "MainCamera";
  auto& c = cam.add<Camera>();
  c.fieldOfView = 55;
  c.farClip = 120;
  c.background = palette::kSky;
  auto& rig = cam.add<FollowCameraRig>();
  rig.target = player;
  rig.settings.distance = 8;
  rig.settings.height = 4;
  rig.settings.lookHeight = 1.2f;

  // The pedals: the car's own controls, held while a finger is on them.
  auto& pedals = buildPedals(s, canvas, "ControllBtns", kPedals, *player);
  // The parent of all the pedals, so opened(), startRace() and finishRace() show or hide them with
  // one call.
  track.controllBtns = &pedals;

  auto& hud = panel(s, canvas, {.name = "Hud", .anchor = Anchor::TopLeft, .offset = {30, 30}, .size = {330, 100},
                                .color = palette::kCream, .radius = 50, .touch = false});
  track.timerTxt = &text(s, hud, {.name = "TimerTxt", .text = "0:00", .anchor = Anchor::Left, .offset = {30, 0},
                                  .size = {130, 80}, .fontSize = 44, .bold = true});
  // This text stands until racing begins and update() writes the real one, so its numbers have to
  // agree with kLaps.
  track.lapTxt = &text(s, hud, {.name = "LapTxt", .text = "Lap 1 / 2", .anchor = Anchor::Right, .offset = {-15, 0},
                                .size = {170, 80}, .fontSize = 36});
  // The countdown in a round sign at the top, clear of the karts' labels.
  auto& light = panel(s, canvas, {.name = "CountDown", .anchor = Anchor::Top, .offset = {0, 20}, .size = {150, 150},
                                  .color = palette::kSun, .radius = 75, .touch = false});
  light.add<IdleMotion>().amount = 0.06f;
  // Has to be a direct child of the round sign, because update() hides the text's parent once
  // "Go!" has had its second.
  track.countDownTxt = &text(s, light, {.name = "CountDownTxt", .text = "3", .anchor = Anchor::Center,
                                        .size = {140, 120}, .fontSize = 80, .color = palette::kInk, .bold = true});
  button(s, canvas, {.name = "HomeButton", .picture = "🏠", .anchor = Anchor::TopRight, .offset = {-30, 30},
                     .size = {120, 120}, .color = palette::kBerry, .onClick = {track, &TestTrackController::Home}});

  auto& result = panel(s, canvas, {.name = "ResultPanel", .color = Color::rgb(0x35405a, 0.45f)});
  auto& card = panel(s, result, {.name = "Card", .anchor = Anchor::Center, .size = {640, 380},
                                 .color = palette::kCream, .radius = 50});
  picture(s, card, {.name = "Cup", .picture = "🏆", .anchor = Anchor::Top, .offset = {0, 25}, .size = {110, 110}})
      .add<IdleMotion>()
      .amount = 0.08f;
  // Left empty here; finishRace() fills it in just before the panel is shown.
  track.resultTxt = &text(s, card, {.name = "ResultTxt", .text = "", .anchor = Anchor::Center, .offset = {0, -10},
                                    .size = {560, 90}, .fontSize = 56, .bold = true});
  // Two buttons of 280 with margins of 30 fit the card's 640 and leave a gap of 20 between them.
  button(s, card, {.name = "RetryButton", .label = "Again", .picture = "🔁", .anchor = Anchor::BottomLeft,
                   .offset = {30, -30}, .size = {280, 130}, .color = palette::kGrass,
                   .onClick = {track, &TestTrackController::Retry}});
  button(s, card, {.name = "HomeButton", .label = "Home", .picture = "🏠", .anchor = Anchor::BottomRight,
                   .offset = {-30, -30}, .size = {280, 130}, .color = palette::kBerry,
                   .onClick = {track, &TestTrackController::Home}});
  // The whole panel and not just the card, so the tinted backdrop comes and goes with it. It is
  // built visible, and opened() hides it.
  track.resultPanel = &result;
}

}  // namespace kt::kit

// Layout of the bicycle ride: a park path of the kit with its checkpoint chain ending in the
// finish, the bicycle and its rider on the "gameScenario" hub, the follow camera, the clock and
// the time-budget line, the riding buttons, the start card, the end panels and the winner spot.
#include <cmath>
#include <memory>

#include "kit/course_build.h"
#include "kit/props/bicycle.h"
#include "kit/rescue.h"
#include "kit/scenery.h"
#include "outdoor/bicycle/bicycle_game_controller.h"
#include "outdoor/bicycle/cycle_trigger_hook.h"
#include "outdoor/bicycle/keyboard_controls.h"
#include "outdoor/bicycle/rider_hands.h"
#include "outdoor/race_panels.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/hold_button.h"
#include "platform/core/renderables.h"
#include "platform/motion/motion_math.h"
#include "platform/world/bicycle_controller.h"
#include "platform/world/figure.h"
#include "platform/world/follow_camera_rig.h"
#include "shell/final_sound_controller.h"
#include "shell/idle_motion.h"
#include "shell/wobble.h"
#include "town/left_handed.h"

namespace kt {

namespace {
using namespace ui;
using kit::CoursePoint;
using kit::P2;

// Scene values. The first checkpoint is a few seconds away and the base budget about three
// times that; the others lie 10 to 15 s of pedalling apart and each budget adds the leg before.
constexpr int kEnergyGainedBy1Point = 5;
constexpr int kEnergyByLevelCmplete = 20;
constexpr const char* kTargetTimeSeconds = "14";
constexpr float kWidth = 7;
constexpr CoursePoint kPath[] = {
    {0, -14, kWidth},  {0, 20, kWidth},    {12, 52, kWidth},   {42, 66, kWidth},  {74, 56, kWidth},
    {86, 26, kWidth},  {72, -4, kWidth},   {44, -16, kWidth},  {30, -42, kWidth}, {44, -72, kWidth},
    {78, -84, kWidth}, {110, -70, kWidth}, {122, -40, kWidth}, {118, -12, kWidth}, {125, 14, kWidth},
    {138, 40, kWidth},
};
// Eight links: seven checkpoints and the finish. The waypoints mark the path for riders
// that are not fingers.
const kit::CourseTable kPark{.line = kPath, .closed = false, .checkpoints = 8, .firstCheckpoint = 27, .waypoints = 60};
constexpr float kStartAt = 8;      // metres along the path where the bicycle waits
constexpr kit::Tree kTrees[] = {
    {{-14, 0}, 1.3f},  {{-12, 40}, 1.1f}, {{28, 40}, 1.2f},  {{58, 40}, 1},     {{100, 50}, 1.3f}, {{60, 20}, 1.1f},
    {{20, 5}, 1.2f},   {{14, -30}, 1},    {{60, -46}, 1.2f}, {{24, -80}, 1.1f}, {{95, -100}, 1},   {{140, -60}, 1.3f},
    {{100, -40}, 1.1f}, {{140, -10}, 1},   {{-16, -30}, 1.2f}, {{40, 90}, 1.2f},
};
constexpr kit::House kHouses[] = {
    {{-30, 60}, 30, 0xffe08a, 0xff6f91, 1}, {{150, 72}, -40, 0xbfe8ff, 0x4d9de0, 1.1f},
    {{0, -70}, 10, 0xffd1dc, 0x2fb67c, 0.9f},
};
// The riding buttons: big, round, above the band where a resting palm lies.
constexpr float kRideButton = 170;
constexpr float kAboveBand = -130;
struct RideRow {
  const char* name;
  const char* picture;
  Anchor anchor;
  Vec2 offset;
  Color color;
  const char* press;  // the controller's operations; none: a steering button
  const char* release;
  float steer;
  float size = kRideButton;
};
const RideRow kRideRows[] = {
    {"LeftButton", "⬅️", Anchor::BottomLeft, {30, kAboveBand}, palette::kOcean, nullptr, nullptr, -1},
    {"RightButton", "➡️", Anchor::BottomLeft, {40 + kRideButton, kAboveBand}, palette::kOcean, nullptr, nullptr, 1},
    {"BrakeButton", "✋", Anchor::BottomRight, {-40 - kRideButton, kAboveBand}, palette::kBerry, "brakedown", "brakeup", 0},
    {"PedalButton", "🚲", Anchor::BottomRight, {-30, kAboveBand}, palette::kGrass, "velocitydown", "velocityup", 0},
    // Reverse is seldom wanted: above the brake, out of the way of the thumbs.
    {"ReverseButton", "⏪", Anchor::BottomRight, {-60 - kRideButton, kAboveBand - kRideButton - 20}, palette::kSun,
     "Reversedown", "Reverseup", 0, 130},
};

void buildRidingButtons(Scene& s, GameObject& canvas, BicycleGameController& ride, keyboardControls& controls) {
  auto& btns = group(s, canvas, {.name = "RidingBtns"});
  for (const RideRow& r : kRideRows) {
    auto& b = panel(s, btns, {.name = r.name, .anchor = r.anchor, .offset = r.offset, .size = {r.size, r.size},
                              .color = r.color, .radius = r.size / 2});
    picture(s, b, {.name = "Picture", .picture = r.picture, .size = {r.size * 0.65f, r.size * 0.65f}});
    b.add<AudioSource>().clip = {"pop"};
    auto& wobble = b.add<Wobble>();
    wobble.strength = 0.12f;
    auto& hold = b.add<HoldButton>();
    if (r.press) hold.bind(ride, r.press, r.release);
    Handle<keyboardControls> ctl(&controls);
    Handle<Wobble> w(&wobble);
    const float steer = r.steer;
    hold.onHold = [ctl, w, steer](bool held) {
      if (held && w) w->Play();
      if (steer != 0 && ctl) ctl->steer = held ? steer : 0.f;
    };
    b.setActive(false);  // shown once the ride starts
  }
  mirrorForLeftHand(s, {&btns}, {});
  ride.ridingBtns = &btns;
}

void buildHud(Scene& s, GameObject& canvas, BicycleGameController& ride) {
  auto& clock = panel(s, canvas, {.name = "Clock", .anchor = Anchor::TopLeft, .offset = {30, 30}, .size = {250, 100},
                                  .color = palette::kCream, .radius = 50, .touch = false});
  ride.TimerText = &text(s, clock, {.name = "TimerText", .text = "0 : 0", .anchor = Anchor::Center, .size = {220, 80},
                                    .fontSize = 46, .bold = true});
  auto& coins = panel(s, canvas, {.name = "Coins", .anchor = Anchor::TopLeft, .offset = {300, 30}, .size = {230, 100},
                                  .color = palette::kSun, .radius = 50, .touch = false});
  picture(s, coins, {.name = "Coin", .picture = "🪙", .anchor = Anchor::Left, .offset = {15, 0}, .size = {70, 70}});
  ride.coinsTxt = &text(s, coins, {.name = "CoinsTxt", .text = "0", .anchor = Anchor::Right, .offset = {-15, 0},
                                   .size = {130, 80}, .fontSize = 42, .bold = true});
  // The budget line under the top banner's band, centred between the clock and the pause button.
  auto& line = panel(s, canvas, {.name = "Budget", .anchor = Anchor::Top, .offset = {0, 150}, .size = {560, 90},
                                 .color = Color::rgb(0xfff1b8), .radius = 45, .touch = false});
  line.add<IdleMotion>().amount = 0.02f;
  ride.buttons.emplace_back(&line);  // goes with its line at the finish
  ride.instructionTxt = &text(s, line, {.name = "InstructionTxt", .text = "", .anchor = Anchor::Center,
                                        .size = {530, 80}, .fontSize = 40, .bold = true});
  ride.buttons.emplace_back(&outdoor::buildPauseButton(s, canvas, ride));
  auto& turn = button(s, canvas, {.name = "ResetButton", .picture = "🔄", .anchor = Anchor::TopRight,
                                  .offset = {-170, 30}, .size = {120, 120}, .color = palette::kSun,
                                  .onClick = {ride, &BicycleGameController::Reset}});
  ride.buttons.emplace_back(&turn);
}

void buildStartCard(Scene& s, GameObject& canvas, BicycleGameController& ride) {
  auto& dim = panel(s, canvas, {.name = "InstructionPanel", .color = Color::rgb(0x35405a, 0.45f)});
  auto& card = panel(s, dim, {.name = "Card", .anchor = Anchor::Center, .size = {700, 460}, .color = palette::kCream,
                              .radius = 50});
  auto& bike = picture(s, card, {.name = "Bike", .picture = "🚲", .anchor = Anchor::Top, .offset = {0, 25},
                                 .size = {120, 120}});
  auto& bob = bike.add<IdleMotion>();
  bob.kind = IdleMotion::Kind::Bob;
  bob.amount = 8;
  text(s, card, {.name = "Title", .text = "Ride to the finish!", .anchor = Anchor::Top, .offset = {0, 150},
                 .size = {640, 70}, .fontSize = 52, .bold = true});
  text(s, card, {.name = "Line", .text = "Ride through the rings, one by one.", .anchor = Anchor::Top,
                 .offset = {0, 225}, .size = {640, 60}, .fontSize = 36});
  auto& ok = button(s, card, {.name = "OKButton", .label = "Go!", .picture = "▶️", .anchor = Anchor::Bottom,
                              .offset = {0, -30}, .size = {300, 130}, .color = palette::kGrass,
                              .onClick = {ride, &BicycleGameController::OK}});
  ok.add<IdleMotion>().amount = 0.05f;
  ride.instructionPanel = &dim;
}

// The winner spot (placed where the bicycle stops): a podium, the rider waving, a cup and balloons.
GameObject& buildWinPoint(Scene& s, const FigureLook& look) {
  GameObject& spot = s.create("WinPoint");
  kit::part(s, &spot, "Podium", PrimitiveKind::Cylinder, {0, 0.3f, 0}, {2.4f, 0.6f, 2.4f}, Color::rgb(0xffc83d));
  kit::part(s, &spot, "Top", PrimitiveKind::Cylinder, {0, 0.62f, 0}, {2.0f, 0.05f, 2.0f}, Color::rgb(0xfff1b8));
  GameObject& child = buildFigure(s, "Winner", look, &spot);
  child.transform().localPosition = {0, 0.65f, 0};
  if (auto* a = child.get<Animator>()) a->setBool("haveToWave", true);
  for (int i = 0; i < 6; ++i) {
    float ang = static_cast<float>(i) * 1.047f;
    Color c = Color::rgb(i % 2 ? 0xff6f91 : 0x4d9de0);
    kit::part(s, &spot, "Flag" + std::to_string(i), PrimitiveKind::Sphere,
              {std::cos(ang) * 1.6f, 2.4f + 0.3f * static_cast<float>(i % 3), std::sin(ang) * 1.6f}, {0.35f, 0.35f, 0.35f},
              c);
  }
  // The sign's face toward the camera, which looks at the spot's back.
  Transform& cup = kit::buildSign(s, spot, "Cup", {1.9f, 0, 0}, "🏆", Color::rgb(0xfff7e6)).transform();
  cup.localRotation = Quat::axisAngle({0, 1, 0}, 180);
  cup.localScale = {0.6f, 0.6f, 0.6f};
  spot.setActive(false);
  return spot;
}

// The finish, the chain's last link: the last checkpoint's zone tagged "finishPoint" instead,
// under a chequered banner with a flag beside it.
void makeFinish(Scene& s, GameObject& fin, float width) {
  fin.name = "Finish";
  if (GameObject* zone = fin.child(0)) zone->tag = "finishPoint";
  const float half = width / 2 + 0.6f;
  constexpr int kSquares = 10;
  for (int i = 0; i < kSquares; ++i) {
    float x = -half + (static_cast<float>(i) + 0.5f) * (2 * half / kSquares);
    kit::part(s, &fin, "Check" + std::to_string(i), PrimitiveKind::Box, {x, 4.6f, 0}, {2 * half / kSquares, 0.7f, 0.2f},
              Color::rgb(i % 2 ? 0x35405a : 0xfff7e6));
  }
  kit::buildSign(s, fin, "Flag", {half + 1.4f, 0, 0}, "🏁", Color::rgb(0xfff1b8));
}

void buildSounds(Scene& s, AudioSource& music) {
  GameObject& o = s.create("FinalSoundController");
  o.add<AudioSource>();
  auto& fs = o.add<FinalSoundController>();
  fs.sounds = {{"click"}, {"checkpoint"}, {"complete"}, {"fail"}};
  fs.bgsound = &music;
}
}  // namespace

void buildBicycleRiding(Scene& s) {
  auto course = std::make_shared<const kit::Course>(kPark);
  // The canvas and controller first, the loading overlay last, over everything.
  GameObject& canvas = ui::canvas(s, "Canvas");
  auto& ride = canvas.add<BicycleGameController>();
  ride.energyGainedBy1Point = kEnergyGainedBy1Point;
  ride.energyByLevelCmplete = kEnergyByLevelCmplete;
  ride.targetTimeSeconds = kTargetTimeSeconds;

  GameObject& musicObj = s.create("Music");
  auto& music = musicObj.add<AudioSource>();
  music.clip = {"music_game"};
  music.loop = true;
  music.playOnAwake = true;
  ride.bgsound = &musicObj;
  buildSounds(s, music);

  kit::buildGround(s, {-45, -110}, {160, 100});
  kit::BuiltCourse built = kit::buildCourse(
      s, *course, {.name = "Park", .road = Color::rgb(0xe8b27a), .kerbA = Color::rgb(0x9be36b), .kerbB = Color::rgb(0xfff7e6),
                   .wall = Color::rgb(0x3fa65a), .wallTop = Color::rgb(0x7fd36b), .wallHeight = 0.9f,
                   .centreLine = false});
  makeFinish(s, *built.destinations->children().back(), kWidth);
  ride.destinations = built.destinations;
  GameObject& trees = s.create("Trees");
  int i = 0;
  for (const kit::Tree& t : kTrees) kit::buildTree(s, trees, t, i++);
  GameObject& houses = s.create("Houses");
  i = 0;
  for (const kit::House& h : kHouses) kit::buildHouse(s, houses, h, "House" + std::to_string(i++));
  kit::part(s, nullptr, "Pond", PrimitiveKind::Cylinder, {30, 0.02f, 20}, {16, 0.04f, 10}, Color::rgb(0x7fd0ff));

  // The control hub the bicycle reads, and the bicycle with its rider and input script.
  GameObject& scenario = s.create("gameScenario");
  auto& hub = scenario.add<BikeControlHub>();
  kit::CourseFrame start = course->at(kStartAt);
  props::Bicycle bike = props::buildBicycle(s, nullptr, "PlayerCycle",
                                            {.at = start.position, .yawDeg = start.yawDeg(), .hub = &hub});
  ride.playerCycle = bike.root;
  auto& controls = bike.root->add<keyboardControls>();
  controls.ctrlHub = &scenario;
  controls.outsideControls = &hub;
  ride.controls = &controls;
  bike.root->add<RiderHands>().controls = &controls;
  GameObject& stars = s.create("StarParticles", bike.root);
  stars.transform().localPosition = {0, 1.4f, 0};
  auto& effect = stars.add<ParticleEffect>();
  effect.preset = ParticlePresetKind::Stars;
  bike.controller->starEffect = &stars;
  auto& hook = bike.root->add<CycleTriggerHook>();
  hook.starParticles = &effect;
  Handle<CycleTriggerHook> hooked(&hook);
  bike.controller->onZoneEnter = [hooked](const std::string& tag, GameObject&) {
    if (hooked) hooked->entered(tag);
  };
  // Stuck or fallen: back upright at the last checkpoint passed, facing the next.
  auto& rescue = bike.root->add<kit::Rescue>();
  Handle<BicycleGameController> game(&ride);
  Handle<keyboardControls> ctl(&controls);
  rescue.tryingToMove = [ctl] { return ctl && (ctl->velocity || ctl->outsideControls->Vertical > 0.1f); };
  rescue.restartAt = [game](Vec3& position, float& yawDeg) { return game && game->restartPose(position, yawDeg); };
  Handle<BicycleController> bc(bike.controller);
  rescue.onRescued = [bc, ctl](kit::RescueReason) {
    if (!bc || !ctl) return;
    const Transform& t = bc->transform();
    const Vec3 f = t.forward();
    bc->setRestartPoint(t.position(), motion::yawOf(f));
    ctl->RestartBike();
  };
  ride.startPose = {start.position, start.yawDeg()};

  ride.winpoint = &buildWinPoint(s, props::BicycleSetup{}.rider);

  GameObject& cam = s.create("RideCamera");
  cam.tag = "MainCamera";
  auto& c = cam.add<Camera>();
  c.fieldOfView = 55;
  c.farClip = 90;
  c.background = palette::kSky;
  auto& rig = cam.add<FollowCameraRig>();
  rig.target = bike.root;
  rig.settings.distance = 6.5f;
  rig.settings.height = 3.2f;
  rig.settings.lookHeight = 0.5f;

  buildHud(s, canvas, ride);
  buildRidingButtons(s, canvas, ride, controls);
  buildStartCard(s, canvas, ride);
  outdoor::RacePanels panels = outdoor::buildRacePanels(s, canvas, ride);
  ride.pausePanel = panels.pausePanel;
  ride.menuPanel = panels.menuPanel;
  ride.gameOverPanel = panels.gameOverPanel;
  ride.levelCmpPanel = panels.levelCmpPanel;
  ride.rewardTxt = panels.rewardTxt;
  // A ride alone: the level-complete card tells of the finish, not of a place.
  if (GameObject* card = panels.levelCmpPanel->child(0))
    if (GameObject* title = card->find("Title"))
      if (auto* t = title->get<Text>()) t->text = "You did it!";
  if (auto* spoken = panels.levelCmpPanel->get<outdoor::SpokenPanel>()) spoken->line = "You did it! Well done!";
  panels.wrongWayPanel->setActive(false);
  panels.failPanel->setActive(false);
  dressScreen(s, canvas, ride, {});
}

}  // namespace kt

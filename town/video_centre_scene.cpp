// Layout of the video centre: a bright hall with a big screen, game machines, plants and
// balloons; the children walking in from the door; the two entry zones marked on the floor
// with a sign each; the cameras; and the screen's panels (coins, pause, menu, instructions,
// play panel with its two pages, fade, the on-screen stick).
#include "platform/world/colliders3d.h"
#include "platform/world/figure.h"
#include "platform/world/follow_camera_rig.h"
#include "platform/world/third_person.h"
#include "platform/world/touch_joystick.h"
#include "town/left_handed.h"
#include "town/character_move_in_studio.h"
#include "town/fade_in.h"
#include "town/gentle_bob.h"
#include "town/indoor_props.h"
#include "town/own_character_controller.h"
#include "town/stick_visual.h"
#include "town/video_centre_controller.h"

namespace kt {

namespace {
using props::prop;
namespace pal = ui::palette;

// The hall, in metres: x across, z from the door (−) to the big screen (+).
constexpr float kHalfWidth = 8, kDoorZ = -7, kBackZ = 7, kWallHeight = 4;
// The zones lie 6 apart and are 2.6 wide, which leaves 3.4 of free floor between them, so the
// figure cannot stand in both at once. The indoor zone has the same x as the player's start, so
// walking straight ahead leads into it.
constexpr Vec3 kIndoorZone{-3, 0, 3}, kOutdoorZone{3, 0, 3};
constexpr Vec3 kZoneSize{2.6f, 2, 2.6f};
// Serves both as the intro boy's mark and as the playable boy's position. The two must agree, or
// the child would jump when the figures are swapped.
constexpr Vec3 kPlayerStart{-3, 0, -2.5f};
// Shared in the same way by the walking sister and the standing one that replaces her.
constexpr Vec3 kSisterAt{-1.6f, 0, -2.9f};
// The boy goes 2.4 across and 4.5 forward, about 5.1 metres, which takes about 3.2 seconds. The
// sister needs about the same, the friend only about 2.3 for his 3.7 metres. Moving a start or a
// mark changes these times.
constexpr float kWalkerSpeed = 1.6f;  // the intro lasts about three seconds
// The intro camera stands by the big screen, so the children are seen coming in.
constexpr Vec3 kIntroCamera{0, 2.1f, 1.2f};
// Lies towards the door and lower than the camera, so the view tilts down from 2.1 to 0.8 at the
// children's height.
constexpr Vec3 kIntroLookAt{0, 0.8f, -5};
constexpr float kFollowDistance = 5.2f, kFollowHeight = 3;
// Furniture stays out of the near corners of the walking view, where the on-screen stick is:
// the machines start halfway into the hall, the plants stand in the back corners.
constexpr float kFirstMachineZ = -1.5f, kMachineGap = 3;
// The last machine ends at z 5.05 and the bush, 1.1 wide, begins at 5.45, so they do not touch.
// The bush also ends short of the walls at x 8 and z 7.
constexpr float kPlantX = 6.6f, kPlantZ = 6;

const Color kFloor = Color::rgb(0xffe3b3);
const Color kWall = Color::rgb(0xbfe6ff);
const Color kSideWall = Color::rgb(0xffd1dc);

// One intro walker: it appears at start and walks to mark. Both are positions in the hall, at
// floor height.
struct Kid { const char* name; FigureLook look; Vec3 start; Vec3 mark; };
// Used for the intro walker and for the playable figure, so they look like the same child after
// the swap. The height also sets the walking character's height.
const FigureLook kBoy{.skin = Color::rgb(0xf2c4a0), .hair = Color::rgb(0x5a3a22), .shirt = Color::rgb(0xff6f61),
                      .trousers = Color::rgb(0x3f7fd9), .shoes = Color::rgb(0xffffff), .height = 1.15f,
                      .hairStyle = HairStyle::Spiky};
const FigureLook kSister{.skin = Color::rgb(0xe0a883), .hair = Color::rgb(0x2b1d14), .shirt = Color::rgb(0xffc83d),
                         .trousers = Color::rgb(0xa779e9), .shoes = Color::rgb(0xff6f91), .height = 1.0f,
                         .hairStyle = HairStyle::Bunches, .shorts = true};
// Used only in the intro: no friend is built to stand in the hall afterwards, so he disappears
// with the walkers.
const FigureLook kFriend{.skin = Color::rgb(0x8d5a3b), .hair = Color::rgb(0x1c1410), .shirt = Color::rgb(0x7ed957),
                         .trousers = Color::rgb(0x35405a), .shoes = Color::rgb(0xffc83d), .height = 1.1f,
                         .hairStyle = HairStyle::Cap};

// Everything hangs under one object that stays at the origin, so the positions below can be read
// as world positions. Only props marked solid are meant to stop the figure; the rest is
// decoration.
void buildHall(Scene& s) {
  GameObject& hall = s.create("Hall");
  // Half a metre thick and centred at -0.25, so its top is exactly y 0, the height the figures and
  // zones are placed at. Its width of 17 ends flush with the outer faces of the side walls at 8.5.
  prop(s, &hall, {.name = "Floor", .color = kFloor, .at = {0, -0.25f, 0}, .size = {2 * kHalfWidth + 1, 0.5f, kBackZ - kDoorZ + 6},
                  .solid = true});
  // Soft stripes on the floor lead from the door to the zones.
  prop(s, &hall, {.name = "Carpet", .color = pal::kBerry, .at = {0, 0.01f, -2}, .size = {2.2f, 0.02f, 9}});
  // The centre is moved out by half the thickness, so the inner face lies exactly at kBackZ. The
  // side walls do the same with kHalfWidth.
  prop(s, &hall, {.name = "BackWall", .color = kWall, .at = {0, kWallHeight / 2, kBackZ + 0.25f},
                  .size = {2 * kHalfWidth + 1, kWallHeight, 0.5f}, .solid = true});
  // Everything in this loop is built twice, mirrored by the sign of side: -1 is the left wall, 1
  // the right.
  for (float side : {-1.f, 1.f}) {
    prop(s, &hall, {.name = side < 0 ? "WallL" : "WallR", .color = kSideWall, .at = {side * (kHalfWidth + 0.25f), kWallHeight / 2, 0},
                    .size = {0.5f, kWallHeight, kBackZ - kDoorZ + 6}, .solid = true});
    // Game machines along the walls, each with a bright screen.
    for (int i = 0; i < 3; ++i) {
      // Gives -1.5, 1.5 and 4.5. A fourth machine would land at 7.5, inside the back wall.
      float z = kFirstMachineZ + kMachineGap * static_cast<float>(i);
      Color body = i == 1 ? pal::kOcean : (side < 0 ? pal::kGrass : pal::kSun);
      GameObject& m = prop(s, &hall, {.name = "Machine", .color = body, .at = {side * (kHalfWidth - 0.6f), 0.9f, z},
                                      .size = {0.9f, 1.8f, 1.1f}, .solid = true, .shadow = true});
      (void)m;
      // The machine's front is at 6.95 from the middle. The screen spans 6.92 to 6.96, so it
      // stands out by 0.02, and the picture at 6.9 floats just before it. Surfaces at equal depth
      // would flicker.
      prop(s, &hall, {.name = "MachineScreen", .color = Color::rgb(0x35405a), .at = {side * (kHalfWidth - 1.06f), 1.3f, z},
                      .size = {0.04f, 0.55f, 0.8f}});
      GameObject& pic = s.create("MachinePicture", &hall);
      pic.transform().localPosition = {side * (kHalfWidth - 1.1f), 1.3f, z};
      // A quarter turn, opposite on each side, makes the picture face the middle of the hall.
      pic.transform().setLocalEulerAngles({0, side * 90.f, 0});
      auto& sr = pic.add<SpriteRenderer>();
      const char* pics[] = {"🚀", "🐠", "🦖"};
      sr.sprite = {pics[i], pics[i], "", {}};
      sr.size = {0.5f, 0.5f};
    }
    // Plants in the back corners, under the balloons.
    prop(s, &hall, {.name = "Pot", .kind = PrimitiveKind::Cylinder, .color = pal::kBerry,
                    .at = {side * kPlantX, 0.3f, kPlantZ}, .size = {0.7f, 0.6f, 0.7f}, .solid = true});
    prop(s, &hall, {.name = "Bush", .kind = PrimitiveKind::Sphere, .color = pal::kGrass, .at = {side * kPlantX, 1.0f, kPlantZ},
                    .size = {1.1f, 1.1f, 1.1f}, .shadow = true});
  }
  // The big screen on the back wall, with a picture that floats.
  prop(s, &hall, {.name = "ScreenFrame", .color = pal::kOutline, .at = {0, 2.3f, kBackZ - 0.05f}, .size = {5.2f, 2.6f, 0.2f}});
  // Layered like the machines: the frame's front is at z 6.85, the screen's at 6.82 and the
  // picture at 6.8, each a little nearer to the viewer.
  prop(s, &hall, {.name = "Screen", .color = Color::rgb(0x35405a), .at = {0, 2.3f, kBackZ - 0.16f}, .size = {4.8f, 2.2f, 0.04f}});
  GameObject& show = s.create("ScreenPicture", &hall);
  show.transform().localPosition = {0, 2.3f, kBackZ - 0.2f};
  auto& sr = show.add<SpriteRenderer>();
  sr.sprite = {"🎬", "🎬", "", {}};
  sr.size = {1.5f, 1.5f};
  show.add<props::Hover>().height = 0.12f;
  // Balloons float in the corners.
  struct Balloon { Vec3 at; Color c; float phase; };
  // The different phases keep the balloons from bobbing in step.
  for (Balloon b : {Balloon{{-6.5f, 3, 5.5f}, pal::kBerry, 0.f}, Balloon{{-5.7f, 3.3f, 6}, pal::kSun, 0.4f},
                    Balloon{{6.4f, 3.1f, 5.6f}, pal::kOcean, 0.2f}, Balloon{{5.6f, 2.9f, 6.1f}, pal::kGrass, 0.7f}}) {
    GameObject& g = prop(s, &hall, {.name = "Balloon", .kind = PrimitiveKind::Sphere, .color = b.c, .at = b.at,
                                    .size = {0.55f, 0.65f, 0.55f}});
    auto& h = g.add<props::Hover>();
    h.phase = b.phase;
    h.height = 0.2f;
  }
  // The front wall with the open door the children come in by.
  constexpr float kDoorHalf = 1.6f, kDoorHeight = 2.6f;
  for (float side : {-1.f, 1.f}) {
    // Each half runs from 1.6 to 8.5, so it is 6.9 wide and centred at 5.05. Between the halves a
    // doorway of 3.2 stays open. The inner face is at z -8, one metre behind kDoorZ.
    float inner = kDoorHalf, outer = kHalfWidth + 0.5f;
    prop(s, &hall, {.name = "FrontWall", .color = kSideWall, .at = {side * (inner + outer) / 2, kWallHeight / 2, kDoorZ - 1.25f},
                    .size = {outer - inner, kWallHeight, 0.5f}, .solid = true});
    prop(s, &hall, {.name = "DoorPost", .kind = PrimitiveKind::RoundedBox, .color = pal::kSun,
                    .at = {side * kDoorHalf, kDoorHeight / 2, kDoorZ - 1.2f}, .size = {0.35f, kDoorHeight, 0.7f}});
  }
  // Fills the gap above the doorway, from 2.6 to the wall's top at 4: 1.4 high, centred at 3.3.
  prop(s, &hall, {.name = "Lintel", .color = kSideWall, .at = {0, (kWallHeight + kDoorHeight) / 2, kDoorZ - 1.25f},
                  .size = {2 * kDoorHalf, kWallHeight - kDoorHeight, 0.5f}});
  // The extra 0.35 is the width of one post, half at each end, so the arch ends flush with the
  // posts' outer edges.
  prop(s, &hall, {.name = "DoorArch", .color = pal::kSun, .at = {0, kDoorHeight + 0.1f, kDoorZ - 1.2f},
                  .size = {2 * kDoorHalf + 0.35f, 0.3f, 0.7f}});
  prop(s, &hall, {.name = "Outside", .color = pal::kGrass, .at = {0, -0.2f, kDoorZ - 5}, .size = {12, 0.4f, 7}});
  // Overlaps the carpet's end near the door. Its top is at 0.03 and the carpet's at 0.02, so the
  // mat shows on top.
  prop(s, &hall, {.name = "DoorMat", .color = pal::kOcean, .at = {0, 0.015f, kDoorZ + 0.3f}, .size = {2.4f, 0.03f, 1.2f}});
  GameObject& star = s.create("DoorStar", &hall);
  star.transform().localPosition = {0, kDoorHeight + 0.65f, kDoorZ - 0.9f};
  // An unturned picture faces the door, as the one on the big screen does. On the front wall it
  // needs half a turn to face into the hall.
  star.transform().setLocalEulerAngles({0, 180, 0});
  auto& starPic = star.add<SpriteRenderer>();
  starPic.sprite = {"⭐", "⭐", "", {}};
  starPic.size = {0.8f, 0.8f};
  star.add<props::Hover>().height = 0.08f;
  // Bright pictures on the front wall, which the intro camera sees from its shaded side.
  struct Poster { const char* picture; float x; };
  // The x values keep the posters clear of the door: the inner ones begin at 2.75, while the posts
  // end at about 1.78.
  for (Poster p : {Poster{"🎈", -5.6f}, Poster{"🎨", -3.4f}, Poster{"🐳", 3.4f}, Poster{"🌈", 5.6f}}) {
    GameObject& g = s.create("Poster", &hall);
    g.transform().localPosition = {p.x, 2.1f, kDoorZ - 0.95f};
    g.transform().setLocalEulerAngles({0, 180, 0});
    auto& pic = g.add<SpriteRenderer>();
    pic.sprite = {p.picture, p.picture, "", {}};
    pic.size = {1.3f, 1.3f};
  }
}

// The zone object carries the tag and the trigger; the mark, ring, picture and sign are its
// children, placed relative to its centre on the floor, so moving the zone moves them all.
void buildZone(Scene& s, const char* name, const char* tag, Vec3 at, Color color, const char* picture, const char* word) {
  GameObject& zone = s.create(name);
  // The tag is what sets the two zones apart, so any code that checks for it must use the same
  // spelling.
  zone.tag = tag;
  zone.transform().localPosition = at;
  auto& box = zone.add<BoxCollider>();
  box.size = kZoneSize;
  // Raised by half its height so the box stands on the floor, from 0 to 2, instead of sinking
  // halfway into it.
  box.center = {0, kZoneSize.y / 2, 0};
  // A trigger reports the figure without blocking it. The box is square and the mark round: at the
  // corners it reaches about 1.84 from the centre, the mark only 1.3, so a figure can be in the
  // zone just off the mark.
  box.isTrigger = true;
  // A bright round mark on the floor, a ring round it, and a sign behind.
  prop(s, &zone, {.name = "Mark", .kind = PrimitiveKind::Cylinder, .color = color, .at = {0, 0.02f, 0},
                  .size = {kZoneSize.x, 0.03f, kZoneSize.z}});
  GameObject& ring = prop(s, &zone, {.name = "Ring", .kind = PrimitiveKind::Torus, .color = pal::kWhite, .at = {0, 0.05f, 0},
                                     .size = {kZoneSize.x * 0.95f, 0.4f, kZoneSize.z * 0.95f}});
  ring.add<props::Hover>().height = 0.03f;
  GameObject& flat = s.create("FloorPicture", &zone);
  // Above the mark, whose top is at 0.035, so the picture is not hidden by it.
  flat.transform().localPosition = {0, 0.06f, 0};
  // Tips the upright picture over to lie flat on the floor.
  flat.transform().setLocalEulerAngles({-90, 0, 0});
  auto& sr = flat.add<SpriteRenderer>();
  sr.sprite = {picture, picture, "", {}};
  sr.size = {1.3f, 1.3f};
  // Half a metre beyond the far edge of the trigger, so the sign stands behind the zone and not in
  // the child's way.
  props::sign(s, &zone, "Sign", {0, 0, kZoneSize.z / 2 + 0.5f}, picture, word, color);
}

// The position is local: with a parent it counts from the parent. The intro group stays at the
// origin, so for the walkers it is the hall position too.
GameObject& buildFigureAt(Scene& s, const char* name, const FigureLook& look, Vec3 at, GameObject* parent = nullptr) {
  GameObject& f = buildFigure(s, name, look, parent);
  f.transform().localPosition = at;
  return f;
}
}  // namespace

// The order matters in places: the screen comes first because the panels need its canvas and the
// parts its fields, the stick comes before the player that reads it, and the follow camera comes
// after the player it targets.
void buildVideoCentreScene(Scene& s) {
  using namespace ui;
  using V = VideoCentreGameController;
  auto& hallCtl = buildScreen<V>(s, {.clickClip = "click", .music = "music_menu", .musicVolume = 0.4f});
  auto& canvas = hallCtl.gameObject();

  buildHall(s);
  buildZone(s, "GamesZone", "games2d", kIndoorZone, pal::kBerry, "🧩", "Games");
  buildZone(s, "OutdoorZone", "outDoorGames", kOutdoorZone, pal::kGrass, "⚽", "Outside");

  // Cameras: the intro's, looking in from behind the door, and the one that follows the child.
  GameObject& introCam = s.create("IntroCamera");
  // Both cameras carry this tag, so only one may be enabled at a time. The follow camera is
  // switched off below until the controller swaps them.
  introCam.tag = "MainCamera";
  introCam.transform().localPosition = kIntroCamera;
  introCam.transform().lookAt(kIntroLookAt);
  auto& cam = introCam.add<Camera>();
  cam.background = kWall;
  hallCtl.cam = &cam;

  // The intro walkers, in one group so that removing it ends them.
  GameObject& walkers = s.create("MovingCharacters");
  const Kid kids[] = {{"Boy", kBoy, {-0.6f, 0, kDoorZ}, kPlayerStart},
                      {"Sister", kSister, {0.5f, 0, kDoorZ - 0.6f}, kSisterAt},
                      {"Friend", kFriend, {1.4f, 0, kDoorZ - 0.3f}, {1.2f, 0, -3.6f}}};
  for (const Kid& k : kids) {
    GameObject& w = buildFigureAt(s, k.name, k.look, k.start, &walkers);
    // Dereferenced without a check, so this relies on buildFigure giving each figure an Animator.
    auto& a = *w.get<Animator>();
    a.setBool("isWalking", true);
    a.setFloat("Forward", 0.55f);
    // The mark is not a child of its walker, or it would move along and never be reached. It is
    // not in the walkers' group either, so it stays behind when that group is removed.
    GameObject& mark = s.create(std::string(k.name) + "Mark");
    mark.transform().localPosition = k.mark;
    auto& move = w.add<CharacterMoveInStudio>();
    move.speed = kWalkerSpeed;
    move.childPos = &mark;
  }

  // Left active here: the controller hides her when the screen opens and shows her in place of the
  // walking sister.
  GameObject& sister = buildFigureAt(s, "SisKid", kSister, kSisterAt);
  sister.get<Animator>()->setBool("isIdle", true);
  hallCtl.sisKid = &sister;

  // The on-screen stick, bottom left.
  auto& stick = group(s, canvas, {.name = "StickRig", .anchor = Anchor::BottomLeft, .offset = {40, -40}, .size = {220, 220}});
  auto& joystick = stick.add<TouchJoystick>();
  joystick.area = {0, 0.5f, 0.32f, 0.5f};
  auto& base = panel(s, stick, {.name = "Base", .color = Color::rgb(0xffffff, 0.45f), .radius = 110, .touch = false});
  // Neither the base nor the knob takes presses; they only draw what the joystick on the rig does.
  // A radius of half the size makes both round.
  auto& knob = panel(s, base, {.name = "Knob", .anchor = Anchor::Center, .size = {100, 100}, .color = pal::kOcean,
                               .radius = 50, .touch = false});
  auto& knobView = knob.add<StickVisual>();
  knobView.joystick = &joystick;
  // With the knob's own radius of 50 this gives 110, the radius of the base, so at full push the
  // knob just touches the rim. Change the three sizes together.
  knobView.reach = 60;
  hallCtl.stickRig = &stick;
  // Takes both the drawn rig and the joystick, since the picture and the area that reacts to touch
  // must end up on the same side.
  mirrorForLeftHand(s, {&stick}, {&joystick});

  GameObject& player = buildFigureAt(s, "PlayerBoy", kBoy, kPlayerStart);
  auto& walker = player.add<ThirdPersonCharacter>();
  walker.height = kBoy.height;
  walker.joystick = &joystick;
  walker.onScreenControls = &stick;
  player.add<OwnCharacterController>();
  // Off during the intro, so the child cannot be walked about beside its intro double.
  player.setActive(false);
  hallCtl.playerBoy = &player;

  GameObject& followCam = s.create("PlayerCamera");
  followCam.tag = "MainCamera";
  auto& pc = followCam.add<Camera>();
  pc.background = kWall;
  pc.setEnabled(false);
  auto& rig = followCam.add<FollowCameraRig>();
  rig.target = &player;
  rig.settings.distance = kFollowDistance;
  rig.settings.height = kFollowHeight;
  // The rig follows the player and the walker is given the rig, so this link can only be made once
  // both exist.
  walker.cameraRig = &rig;
  hallCtl.playerCam = &pc;

  // Top bar: the coins (set once) and pause.
  auto& coins = panel(s, canvas, {.name = "Coins", .anchor = Anchor::TopLeft, .offset = {24, 24}, .size = {230, 96},
                                  .color = pal::kCream, .radius = 40, .touch = false});
  picture(s, coins, {.name = "Coin", .picture = "🪙", .anchor = Anchor::Left, .offset = {20, 0}, .size = {70, 70}});
  // The field holds the Text component, not its object, hence the get at the end.
  hallCtl.coinsTxt = text(s, coins, {.name = "CoinsTxt", .text = "0", .anchor = Anchor::Right, .offset = {-16, 0},
                                     .size = {124, 80}, .fontSize = 48, .bold = true})
                         .get<Text>();
  button(s, canvas, {.name = "PauseButton", .picture = "⏸️", .anchor = Anchor::TopRight, .offset = {-24, 24},
                     .size = {110, 96}, .color = pal::kOcean, .onClick = {hallCtl, &V::Pause}});

  // The instruction, shown once the child can walk.
  auto& instruction = panel(s, canvas, {.name = "InstructionPanel", .anchor = Anchor::Top, .offset = {0, 140},
                                        .size = {760, 190}, .color = pal::kCream, .radius = 50});
  picture(s, instruction, {.name = "Picture", .picture = "🚶", .anchor = Anchor::Left, .offset = {30, 0}, .size = {110, 110}});
  text(s, instruction, {.name = "Text", .text = "Walk to a picture on the floor!", .anchor = Anchor::Left,
                        .offset = {150, 0}, .size = {420, 160}, .fontSize = 40});
  button(s, instruction, {.name = "OKButton", .label = "OK", .picture = "👍", .anchor = Anchor::Right, .offset = {-30, 0},
                          .size = {170, 110}, .color = pal::kGrass, .onClick = {hallCtl, &Screen::OK}});
  instruction.setActive(false);
  hallCtl.instructionPanel = &instruction;

  // The play panel: page 0 the indoor games, page 1 the outdoor games.
  auto& play = panel(s, canvas, {.name = "PlayPanel", .anchor = Anchor::Center, .offset = {0, 30}, .size = {720, 440},
                                 .color = pal::kCream, .radius = 50});
  struct Page { const char* name; const char* title; const char* line; const char* picture; };
  // The order fixes the index: entry 0 is the page the controller shows for the games zone, entry
  // 1 the one for outside, with the spoken prompts in the same order.
  for (const Page& p : {Page{"IndoorPage", "Indoor games", "Letters, numbers, balloons and puzzles!", "🧩"},
                        Page{"OutdoorPage", "Outdoor games", "Cycle, race, run and play football!", "⚽"}}) {
    auto& page = group(s, play, {.name = p.name});
    picture(s, page, {.name = "Picture", .picture = p.picture, .anchor = Anchor::Top, .offset = {0, 22}, .size = {120, 120}});
    text(s, page, {.name = "Title", .text = p.title, .anchor = Anchor::Top, .offset = {0, 146}, .size = {660, 70},
                   .fontSize = 52, .bold = true});
    text(s, page, {.name = "Line", .text = p.line, .anchor = Anchor::Top, .offset = {0, 218}, .size = {680, 60},
                   .fontSize = 30});
    page.setActive(false);
    hallCtl.description.emplace_back(&page);
  }
  button(s, play, {.name = "PlayButton", .label = "Play", .picture = "▶️", .anchor = Anchor::BottomLeft, .offset = {50, -30},
                   .size = {320, 110}, .color = pal::kGrass, .onClick = {hallCtl, &V::OpenGameScene}});
  button(s, play, {.name = "CloseButton", .label = "Close", .picture = "❌", .anchor = Anchor::BottomRight,
                   .offset = {-50, -30}, .size = {260, 110}, .color = pal::kBerry, .onClick = {hallCtl, &V::HideDescription}});
  // Not switched off here; the controller hides it when the screen opens.
  hallCtl.playPanel = &play;

  const Color dim{0.1f, 0.12f, 0.25f, 0.55f};
  auto& pause = panel(s, canvas, {.name = "PausePanel", .color = dim});
  auto& pcard = panel(s, pause, {.name = "Card", .anchor = Anchor::Center, .size = {620, 360}, .color = pal::kCream, .radius = 50});
  text(s, pcard, {.name = "Title", .text = "Paused", .anchor = Anchor::Top, .offset = {0, 40}, .size = {500, 90},
                  .fontSize = 60, .bold = true});
  button(s, pcard, {.name = "ResumeButton", .label = "Play", .picture = "▶️", .anchor = Anchor::BottomLeft, .offset = {40, -50},
                    .size = {250, 120}, .color = pal::kGrass, .onClick = {hallCtl, &Screen::Resume}});
  button(s, pcard, {.name = "MenuButton", .label = "Menu", .picture = "🧭", .anchor = Anchor::BottomRight, .offset = {-40, -50},
                    .size = {250, 120}, .color = pal::kOcean, .onClick = {hallCtl, &Screen::Menu}});
  pause.setActive(false);
  hallCtl.pausePanel = &pause;

  auto& menu = panel(s, canvas, {.name = "MenuPanel", .color = dim});
  auto& mcard = panel(s, menu, {.name = "Card", .anchor = Anchor::Center, .size = {900, 380}, .color = pal::kCream, .radius = 50});
  text(s, mcard, {.name = "Title", .text = "Where to?", .anchor = Anchor::Top, .offset = {0, 36}, .size = {600, 90},
                  .fontSize = 56, .bold = true});
  // op is a pointer to a controller method, so one loop can build buttons that do different
  // things. x is the offset from the anchor: 24 from the left edge, 0 for the centred one.
  struct Choice { const char* name; const char* label; const char* picture; Anchor anchor; float x; Color color; void (V::*op)(); };
  // On a card of 900 the three buttons of 270 cover 24 to 294, 315 to 585 and 606 to 876, the last
  // being the Back button below. A fourth would not fit in this row.
  for (const Choice& c : {Choice{"HomeButton", "Home", "🏠", Anchor::BottomLeft, 24, pal::kSun, &V::Home},
                          Choice{"OutdoorButton", "Outside", "⚽", Anchor::Bottom, 0, pal::kGrass, &V::OpenOutDoorGames}})
    button(s, mcard, {.name = c.name, .label = c.label, .picture = c.picture, .anchor = c.anchor, .offset = {c.x, -50},
                      .size = {270, 120}, .color = c.color, .onClick = {hallCtl, c.op}});
  button(s, mcard, {.name = "ResumeButton", .label = "Back", .picture = "▶️", .anchor = Anchor::BottomRight,
                    .offset = {-24, -50}, .size = {270, 120}, .color = pal::kOcean, .onClick = {hallCtl, &Screen::Resume}});
  menu.setActive(false);
  hallCtl.menuPanel = &menu;

  // Stays off until ShowFadeImage(). The controller hides it again only as the last step of the
  // swap, so walkers, figures and cameras change while it is up.
  auto& fade = panel(s, canvas, {.name = "FadeImg", .color = pal::kSky, .touch = false});
  fade.add<FadeIn>();
  fade.setActive(false);
  hallCtl.fadeImg = &fade;
  // The controller removes this group as a whole, so whatever should outlast the intro must not be
  // put under it.
  hallCtl.movingCharacters = &walkers;
}

}  // namespace kt

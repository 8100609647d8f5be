// Layout of the football penalty. World units are metres: the ball's spot at the origin, the
// goal line 11 m ahead along +Z, the main camera behind the ball.
#include "outdoor/football/football_scene.h"

#include <string>

#include "kit/props/goal.h"
#include "kit/props/prop_part.h"
#include "outdoor/football/football_game_controller.h"
#include "outdoor/football/football_keeper.h"
#include "outdoor/football/football_movement.h"
#include "outdoor/football/swipe_trail.h"
#include "platform/core/components.h"
#include "platform/core/engine.h"
#include "platform/core/renderables.h"
#include "platform/core/ui.h"
#include "platform/world/colliders3d.h"
#include "platform/world/figure.h"
#include "shell/final_sound_controller.h"
#include "shell/idle_motion.h"
#include "shell/loading_overlay.h"
#include "shell/scene_names.h"
#include "shell/ui_kit.h"

namespace kt {

namespace {

using props::propGroup;
using props::propPart;

struct View { Vec3 eye, target; };

// The camera that starts enabled also gets the main camera's tag. All share one field of view, so
// a cut between them does not change the zoom.
Camera& camera(Scene& s, const char* name, const View& v, Color sky, bool on) {
  GameObject& o = s.create(name);
  o.transform().setPosition(v.eye);
  o.transform().lookAt(v.target);
  auto& c = o.add<Camera>();
  c.fieldOfView = 45;
  c.background = sky;
  c.setEnabled(on);
  if (on) o.tag = "MainCamera";
  return c;
}

// Figures in a row, all with one animation bool set.
GameObject& crowd(Scene& s, const char* name, Vec3 at, float yaw, const char* animBool, const unsigned* shirts, int n,
                  float gap) {
  // The shirts array must hold at least n colours, as it is read without a check; the hair styles
  // repeat after four.
  GameObject& g = propGroup(s, nullptr, name, at);
  const HairStyle hair[] = {HairStyle::Bunches, HairStyle::Cap, HairStyle::Long, HairStyle::Spiky};
  for (int i = 0; i < n; ++i) {
    GameObject& f = buildFigure(s, std::string(name) + "Kid" + std::to_string(i),
                                {.shirt = Color::rgb(shirts[i]), .height = 1.1f + 0.05f * static_cast<float>(i % 2),
                                 .hairStyle = hair[i % 4], .shorts = true},
                                &g);
    // Centres the row on the group: three figures 0.9 apart stand at -0.9, 0 and 0.9, four figures
    // 0.85 apart at -1.275, -0.425, 0.425 and 1.275.
    f.transform().localPosition = {(static_cast<float>(i) - (static_cast<float>(n) - 1) / 2) * gap, 0, 0};
    // Each figure is turned on its own spot rather than the group as a whole, so the row stays
    // parallel to the goal line whatever the angle.
    f.transform().localRotation = Quat::axisAngle({0, 1, 0}, yaw);
    if (auto* a = f.get<Animator>()) a->setBool(animBool, true);
  }
  return g;
}

}  // namespace

// Builds the world first, then the controller, whose handles are filled with the finished objects,
// and the interface last, since its buttons call the controller. Things that appear later in the
// game are built now and hidden.
void buildFootBallGamePlay(Scene& s) {
  // ---- scene values ----
  const Vec3 kGoalLine{0, 0, 11};
  // The ball's centre, about the radius of a real football above the pitch at height 0.
  const Vec3 kSpot{0, 0.11f, 0};
  // In front of the goal line by 0.4 m. The body's radius is 0.3, so it reaches from 10.3 to 10.9
  // and a ball meets it before the line.
  const Vec3 kKeeperAt{0, 0, 10.6f};
  // The keeper reaches higher than its head: its body catches what its arms would.
  const float kKeeperHeight = 1.55f, kKeeperReach = 1.95f, kKeeperRadius = 0.3f;
  const View kMainView{{0, 1.45f, -2.6f}, {0, -0.45f, 11}};
  // Each dive camera stands on the side the keeper dives to: positive X for the right, negative
  // for the left.
  const View kRightDiveView{{3.6f, 1.5f, 6.5f}, {0.6f, 0.8f, 10.6f}};
  const View kLeftDiveView{{-3.6f, 1.5f, 6.5f}, {-0.6f, 0.8f, 10.6f}};
  const float kBallMass = 0.2f;
  // Replaces the ball's default of 1. The swipe's direction has length 1, so a diagonal swipe
  // gives about 42 sideways and 42 up, not 60 each.
  const float kThrowForceInXandY = 60;  // the sideways and upward push of a swipe
  const int kEnergyByLevelCmplete = 10;
  // Four colours, the most any row needs. The friends' row starts at the second and takes three,
  // which uses the array exactly to its end.
  const unsigned kTeam[] = {0xff6f61, 0x4d9de0, 0xffc83d, 0x9b6bff};
  // No bounce and a little rolling resistance: a weak shot slows down and may stop short of the
  // goal, which the ball then counts as a miss.
  const phys::PhysicsMaterial kGrass{.friction = 0.8f, .bounciness = 0.f, .rollingFriction = 0.02f};
  const Color kGrassLight = Color::rgb(0x7ed957), kGrassDark = Color::rgb(0x69c646), kLine = Color::rgb(0xffffff);
  namespace pal = ui::palette;

  camera(s, "Main Camera", kMainView, pal::kSky, true);
  Camera& rightCam = camera(s, "RightDiveCamera", kRightDiveView, pal::kSky, false);
  Camera& leftCam = camera(s, "LeftDiveCamera", kLeftDiveView, pal::kSky, false);
  // Found again by name, so the name must match the one given above.
  Camera& mainCam = *s.find("Main Camera")->get<Camera>();

  // The pitch.
  GameObject& ground = s.create("Ground");
  // The box is 1 m thick, so its centre at -0.5 puts the surface at height 0, where the other
  // heights here are measured from.
  ground.transform().setPosition({0, -0.5f, 0});
  auto& groundBody = ground.add<BoxCollider>();
  groundBody.size = {80, 1, 80};
  groundBody.material = kGrass;
  propPart(s, ground, "Grass", PrimitiveKind::Box, kGrassDark, {}, {80, 1, 80});
  GameObject& marks = propGroup(s, nullptr, "Marks");
  // Stripes 1.5 m deep at every 3 m leave equal dark gaps; their centres run from -10 to 11.
  // Stripes lie at 0.01, lines at 0.02 and the spot at 0.025, because flat shapes at one height
  // would flicker through each other.
  for (int i = 0; i < 8; ++i)
    propPart(s, marks, "Stripe", PrimitiveKind::Plane, kGrassLight, {0, 0.01f, -10 + 3.f * static_cast<float>(i)},
             {18, 1, 1.5f});
  propPart(s, marks, "GoalLine", PrimitiveKind::Plane, kLine, {0, 0.02f, kGoalLine.z}, {18, 1, 0.1f});
  // The box is 5.5 m deep: its front lies at z 5.5, and the side lines, centred at 8.25, join that
  // to the goal line at 11.
  propPart(s, marks, "BoxFront", PrimitiveKind::Plane, kLine, {0, 0.02f, kGoalLine.z - 5.5f}, {13, 1, 0.1f});
  for (float x : {-6.5f, 6.5f})
    propPart(s, marks, "BoxSide", PrimitiveKind::Plane, kLine, {x, 0.02f, kGoalLine.z - 2.75f}, {0.1f, 1, 5.5f});
  propPart(s, marks, "Spot", PrimitiveKind::Cylinder, kLine, {0, 0.025f, 0}, {0.34f, 0.01f, 0.34f});

  props::Goal goal = props::buildGoal(s, nullptr, "Goal", {.at = kGoalLine});
  // Behind the net too: a hard shot that goes through it still ends the shot.
  GameObject& behind = propGroup(s, goal.root, "BehindGoal", {0, 3.5f, 4});
  // The ball knows a miss by this tag. One that has already scored counts as settled, so passing
  // on into this zone changes nothing.
  behind.tag = "sideCollider";
  auto& behindZone = behind.add<BoxCollider>();
  // Centred 4 m behind the goal's root and 4 m deep, so it begins 2 m behind it.
  behindZone.size = {20, 7, 4};
  // As a trigger it lets the ball through and only reports the contact.
  behindZone.isTrigger = true;

  // The ball template: tagged "football", made afresh on the spot for every shot.
  GameObject& balls = propGroup(s, nullptr, "Balls");
  TemplateRef goalEffect = makeTemplate({.name = "GoalParticles", .build = [](GameObject& root) {
                                           // A burst of 60 pieces, spawned where the ball scores
                                           // and removed by the ball's code after one second.
                                           auto& fx = root.add<ParticleEffect>();
                                           fx.preset = ParticlePresetKind::Confetti;
                                           fx.burst(60);
                                         }});
  // The "football" tag is what the keeper checks before it counts a save and what an uncounted
  // ball must carry, so all three have to agree.
  TemplateRef ballTemplate =
      makeTemplate({.name = "Football", .position = kSpot, .tag = "football",
                    .build = [goalEffect, kBallMass, kThrowForceInXandY](GameObject& root) {
                      // The build function runs for later balls too, after this function has
                      // returned, so it captures copies; references to these locals would dangle.
                      props::dressFootball(root.scene(), root, {.mass = kBallMass});
                      auto& m = root.add<FootballMovement>();
                      m.goalParticles_prefab = goalEffect;
                      m.throwForceInXandY = kThrowForceInXandY;
                    }});

  // The keeper: child 0 the ball held in front of it, then the figure, the hand targets and
  // the balls it shows in its hands after a diving save.
  GameObject& keeper = propGroup(s, nullptr, "Keeper", kKeeperAt);
  // Faces the kicker. In the keeper's own space +Z now points towards the ball and +X towards the
  // world's negative X.
  keeper.transform().setRotation(Quat::axisAngle({0, 1, 0}, 180));
  keeper.tag = "keeper";
  // Has to be created before the figure, because the keeper's code takes its first child for this
  // ball.
  GameObject& held = propGroup(s, &keeper, "HeldBall", {0, 0.85f, 0.3f});
  // Without the "football" tag and with its collider off, this ball is for show: it can neither be
  // taken for the shot nor deflect it.
  props::dressFootball(s, held, {.tag = "Untagged"});
  held.get<SphereCollider>()->setEnabled(false);
  held.setActive(false);
  GameObject& figure = buildFigure(s, "KeeperFigure", {.skin = Color::rgb(0xc98b62), .hair = Color::rgb(0x2a1a10),
                                                       .shirt = Color::rgb(0x2fb67c), .trousers = Color::rgb(0x35405a),
                                                       .height = kKeeperHeight, .hairStyle = HairStyle::Spiky},
                                   &keeper);
  // The step sound looks for its audio source on its own object, so both go on the figure.
  figure.add<AudioSource>();
  figure.add<FootStepSound>().stepSounds = {AudioClip{"bounce"}};
  auto& body = keeper.add<CapsuleCollider>();
  body.radius = kKeeperRadius;
  body.height = kKeeperReach;
  // Half the height, so that the capsule stands on the ground and ends at 1.95, which is 0.4 above
  // the figure's head.
  body.center = {0, kKeeperReach / 2, 0};
  // Kinematic because the keeper is moved by setting its position; a hard shot must not push it
  // away.
  keeper.add<Rigidbody>().isKinematic = true;
  auto& keeperCtl = keeper.add<FootballKeeper>();
  // In the keeper's own space its left is +X; a dive to the kicker's left goes to the keeper's right.
  // Where the hands are at the end of a dive, outstretched beyond the head.
  GameObject& leftHand = propGroup(s, &keeper, "LeftHand", {1.25f, 1.2f, 0.15f});
  // After the half turn these sides are mirrored in the world: the left hand at 1.25 lies at world
  // -1.25, the side DiveLeft moves to, and the right hand at the other.
  GameObject& rightHand = propGroup(s, &keeper, "RightHand", {-1.25f, 1.2f, 0.15f});
  GameObject& ballLeft = propGroup(s, &keeper, "FootballLeft", {1.3f, 1.2f, 0.2f});
  GameObject& ballRight = propGroup(s, &keeper, "FootBallRight", {-1.3f, 1.2f, 0.2f});
  // Treated like the held ball, and hidden until a diving save shows the one on its side.
  for (GameObject* b : {&ballLeft, &ballRight}) {
    props::dressFootball(s, *b, {.tag = "Untagged"});
    b->get<SphereCollider>()->setEnabled(false);
    b->setActive(false);
  }
  // The keeper switches cameras by index: main, right, left. Another order would show a dive from
  // the wrong side.
  keeperCtl.cameras = {mainCam, rightCam, leftCam};
  keeperCtl.leftHand = leftHand;
  keeperCtl.rightHand = rightHand;
  keeperCtl.footballLeft = ballLeft;
  keeperCtl.footBallRight = ballRight;
  // Sets the standing pose for the time before the first swipe, as the keeper's start does not set
  // one.
  if (auto* a = figure.get<Animator>()) a->setBool("noDive", true);

  // The child's team cheering after a goal, the end scenes in the goal mouth, and friends
  // waving beside the pitch all the while.
  GameObject& players = crowd(s, "Players", {2.4f, 0, 4}, 165, "isWinner", kTeam, 3, 0.9f);
  // Shown by ShowGoalCelebrations and hidden again by NextTry.
  players.setActive(false);
  // The winners and the losers share this place 1.2 m in front of the keeper; endGame shows one of
  // the two rows and hides the keeper.
  GameObject& winner = crowd(s, "WinnerPoint", {0, 0, 9.4f}, 180, "isWinner", kTeam, 4, 0.85f);
  // A child of the winners' row, so it is shown and hidden with it.
  auto& confetti = propGroup(s, &winner, "Confetti", {0, 2.2f, 0}).add<ParticleEffect>();
  confetti.preset = ParticlePresetKind::Confetti;
  confetti.playOnAwake = true;
  winner.setActive(false);
  GameObject& loser = crowd(s, "LoserPoint", {0, 0, 9.4f}, 180, "isSad", kTeam, 4, 0.85f);
  loser.setActive(false);
  // On the right only: the counters fill the left of the screen.
  crowd(s, "Friends", {5.0f, 0, 8.5f}, 210, "haveToWave", kTeam + 1, 3, 0.85f);

  // Sounds: the outdoor games' click and tunes, and the music under them.
  GameObject& soundObj = s.create("FinalSoundController");
  auto& fsc = soundObj.add<FinalSoundController>();
  soundObj.add<AudioSource>();
  fsc.sounds = {AudioClip{"click"}, AudioClip{"checkpoint"}, AudioClip{"complete"}, AudioClip{"fail"}};
  GameObject& music = s.create("Music");
  auto& musicSrc = music.add<AudioSource>();
  musicSrc.clip = {"music_game"};
  musicSrc.loop = true;
  musicSrc.playOnAwake = true;
  fsc.bgsound = musicSrc;

  // ---- the screen ----
  auto& game = buildScreen<FootBallGameController>(s, {.overlay = ""});
  GameObject& canvas = game.gameObject();
  // The controller looks for its audio source on its own object, which is this canvas. The ball
  // plays its kick and its too-short sound through the same source.
  canvas.add<AudioSource>();
  // Played by index, so the goal's cheer must come before the miss's whoosh.
  game.sounds = {AudioClip{"cheer"}, AudioClip{"whoosh"}};
  game.football_prefab = ballTemplate;
  // New balls are made under this group, which keeps them together in the scene.
  game.ballsParent = balls;
  game.keeper = keeper;
  game.players = players;
  game.winnerPoint = winner;
  game.loserPoint = loser;
  game.energyByLevelCmplete = kEnergyByLevelCmplete;
  // Made before the buttons and panels, so these lie over the trail.
  buildSwipeTrail(s, canvas);

  using ui::Anchor;
  using ui::button;
  using ui::panel;
  using ui::picture;
  using ui::text;
  using C = FootBallGameController;

  // Top bar: coins, goals and shots left; pause on the right.
  // Top left, a column clear of the band at the top middle where a banner may show.
  struct Counter { const char* name; const char* picture; const char* txt; float y; Handle<Text>* field; };
  // Each row names the controller's handle to fill, so one loop builds all three cards. The cards
  // are 96 high and start 106 apart, which leaves gaps of 10.
  for (const Counter& c : {Counter{"Coins", "🪙", "CoinsTxt", 24, &game.coinsTxt},
                           Counter{"Goals", "⚽", "GoalText", 130, &game.goalText},
                           Counter{"Turns", "🥅", "TurnsTxt", 236, &game.turnsTxt}}) {
    auto& card = panel(s, canvas, {.name = c.name, .anchor = Anchor::TopLeft, .offset = {24, c.y}, .size = {230, 96},
                                   .color = pal::kCream, .radius = 40, .touch = false});
    picture(s, card, {.name = "Picture", .picture = c.picture, .anchor = Anchor::Left, .offset = {18, 0}, .size = {70, 70}});
    *c.field = text(s, card, {.name = c.txt, .text = "0", .anchor = Anchor::Right, .offset = {-16, 0}, .size = {124, 80},
                              .fontSize = 48, .bold = true})
                   .get<Text>();
  }
  button(s, canvas, {.name = "PauseButton", .picture = "⏸️", .anchor = Anchor::TopRight, .offset = {-24, 24},
                     .size = {110, 96}, .color = pal::kOcean, .onClick = {game, &C::Pause}});
  auto& back = button(s, canvas, {.name = "BackButton", .label = "Back", .picture = "⬅️", .anchor = Anchor::BottomLeft,
                                  .offset = {24, -24}, .size = {220, 100}, .color = pal::kSun, .onClick = {game, &C::Back}});
  // NextTry hides this button after the first shot; from then on the way out is through the pause
  // panel's menu.
  game.otherBtns = {Handle<GameObject>(&back)};

  // Messages over the pitch, clear of the goal mouth.
  struct Message { const char* name; const char* line; float y; float size; Color color; Handle<Text>* field; };
  // The controller shows these texts and speaks its own copy of the words, so a change of wording
  // has to be made in both places.
  for (const Message& m : {Message{"HvGoalTxt", "GOAL!", 170, 110, pal::kSun, &game.hvGoalTxt},
                           Message{"MissedTxt", "Missed!", 170, 90, pal::kWhite, &game.missedTxt},
                           Message{"HintTxt", "Swipe to a side!", 300, 60, pal::kWhite, &game.hintTxt}}) {
    auto& t = text(s, canvas, {.name = m.name, .text = m.line, .anchor = Anchor::Top, .offset = {0, m.y},
                               .size = {900, m.size * 1.3f}, .fontSize = m.size, .color = m.color,
                               .outline = pal::kOutline, .bold = true});
    t.add<IdleMotion>().kind = IdleMotion::Kind::Breathe;
    // Built hidden; the controller shows each one when its moment comes.
    t.setActive(false);
    *m.field = t.get<Text>();
  }

  // The instruction, below the band where a banner may show.
  auto& instruction = panel(s, canvas, {.name = "IstructionPanel", .anchor = Anchor::Top, .offset = {0, 140},
                                        .size = {760, 170}, .color = pal::kCream, .radius = 50});
  picture(s, instruction, {.name = "Picture", .picture = "👆", .anchor = Anchor::Left, .offset = {30, 0}, .size = {100, 100}})
      .add<IdleMotion>()
      .kind = IdleMotion::Kind::Bob;
  // The same sentence is spoken when the screen opens.
  text(s, instruction, {.name = "Text", .text = "Swipe the ball into the goal!", .anchor = Anchor::Left,
                        .offset = {145, 0}, .size = {400, 150}, .fontSize = 40});
  button(s, instruction, {.name = "OKButton", .label = "OK", .picture = "👍", .anchor = Anchor::Right, .offset = {-30, 0},
                          .size = {170, 110}, .color = pal::kGrass, .onClick = {game, &Screen::OK}});
  // Fills the handle whose address the controller gave to its base class when it was constructed.
  game.istructionPanel = instruction;

  const Color dim{0.1f, 0.12f, 0.25f, 0.55f};
  auto& pause = panel(s, canvas, {.name = "PauseaPanel", .color = dim});
  auto& pcard = panel(s, pause, {.name = "Card", .anchor = Anchor::Center, .size = {620, 360}, .color = pal::kCream, .radius = 50});
  text(s, pcard, {.name = "Title", .text = "Paused", .anchor = Anchor::Top, .offset = {0, 40}, .size = {500, 90},
                  .fontSize = 60, .bold = true});
  // Calls the same Resume as the menu's Play button, which is why that method hides both panels.
  button(s, pcard, {.name = "ResumeButton", .label = "Play", .picture = "▶️", .anchor = Anchor::BottomLeft, .offset = {40, -50},
                    .size = {250, 120}, .color = pal::kGrass, .onClick = {game, &C::Resume}});
  button(s, pcard, {.name = "MenuButton", .label = "Menu", .picture = "🧭", .anchor = Anchor::BottomRight, .offset = {-40, -50},
                    .size = {250, 120}, .color = pal::kOcean, .onClick = {game, &C::Menu}});
  pause.setActive(false);
  game.pauseaPanel = pause;

  // The last member points to a method of the controller, so the menu and the end panel can share
  // one way of making buttons.
  struct Choice { const char* name; const char* label; const char* picture; Anchor anchor; float x, y; Color color; void (C::*op)(); };
  auto choices = [&](GameObject& card, std::initializer_list<Choice> list) {
    for (const Choice& c : list)
      button(s, card, {.name = c.name, .label = c.label, .picture = c.picture, .anchor = c.anchor, .offset = {c.x, c.y},
                       .size = {250, 120}, .color = c.color, .onClick = {game, c.op}, .fontSize = 38});
  };
  auto& menu = panel(s, canvas, {.name = "MenuPanel", .color = dim});
  auto& mcard = panel(s, menu, {.name = "Card", .anchor = Anchor::Center, .size = {640, 480}, .color = pal::kCream, .radius = 50});
  text(s, mcard, {.name = "Title", .text = "Where to?", .anchor = Anchor::Top, .offset = {0, 36}, .size = {600, 90},
                  .fontSize = 56, .bold = true});
  // Two rows of two: the buttons are 120 high and their offsets from the bottom are 40 and 180,
  // which leaves 20 between the rows.
  choices(mcard, {Choice{"HomeButton", "Home", "🏠", Anchor::BottomLeft, 50, -180, pal::kSun, &C::Home},
                  Choice{"BackButton", "Back", "⬅️", Anchor::BottomRight, -50, -180, pal::kGrass, &C::Back},
                  Choice{"ReplayButton", "Again", "🔁", Anchor::BottomLeft, 50, -40, pal::kBerry, &C::Replay},
                  Choice{"ResumeButton", "Play", "▶️", Anchor::BottomRight, -50, -40, pal::kOcean, &C::Resume}});
  // The opening code does not hide this panel as it does the pause panel, so it has to be built
  // hidden.
  menu.setActive(false);
  game.menuPanel = menu;

  // The end panel sits low, so the winner or loser scene shows in the goal mouth above it.
  auto& end = panel(s, canvas, {.name = "LvlCmpPanel", .color = Color{0.1f, 0.12f, 0.25f, 0.25f}});
  auto& ecard = panel(s, end, {.name = "Card", .anchor = Anchor::Bottom, .offset = {0, -20}, .size = {900, 330},
                               .color = pal::kCream, .radius = 50});
  // Made without words; endGame writes the result here and the reward or the advice below it.
  game.resultTxt = text(s, ecard, {.name = "ResultTxt", .anchor = Anchor::Top, .offset = {0, 24}, .size = {840, 70},
                                   .fontSize = 48, .bold = true})
                       .get<Text>();
  game.rewardTxt = text(s, ecard, {.name = "RewardTxt", .anchor = Anchor::Top, .offset = {0, 100}, .size = {840, 56},
                                   .fontSize = 36, .color = pal::kOutline})
                       .get<Text>();
  // On the 900 wide card the three buttons cover 30 to 280, 325 to 575 and 620 to 870. Next leads
  // to the sports ground, as Back does in the menu.
  choices(ecard, {Choice{"HomeButton", "Home", "🏠", Anchor::BottomLeft, 30, -40, pal::kSun, &C::Home},
                  Choice{"ReplayButton", "Again", "🔁", Anchor::Bottom, 0, -40, pal::kBerry, &C::Replay},
                  Choice{"NextButton", "Next", "➡️", Anchor::BottomRight, -30, -40, pal::kGrass, &C::Next}});
  end.setActive(false);
  game.lvlCmpPanel = end;

  // An empty group, which the controller hides along with its other panels when the screen opens.
  auto& nextTurn = ui::group(s, canvas, {.name = "NextTurnPanel"});
  nextTurn.setActive(false);
  game.nextTurnPanel = nextTurn;
  // The loading overlay last, over everything.
  game.attachOverlay(buildLoadingOverlay(s, canvas));
}

// Makes both classes' statics reachable by name and ties the scene's name to its builder. Replay
// loads the scene by that same name.
void registerFootballScenes(Engine& e) {
  FootBallGameController::registerStatics(e);
  FootballKeeper::registerStatics(e);
  e.registerScene(scenes::kFootBallGamePlay, buildFootBallGamePlay);
}

}  // namespace kt

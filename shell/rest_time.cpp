/*
 * Runs the bedtime screen shown when the day's play is over. It speaks the goodbye, then looks at
 * the watch's timeUp on each update and leaves for the main menu once that is cleared. The button
 * for more time does not leave by itself: it goes through the parental gate to the watch, whose
 * own check clears timeUp, and the next update sees it. The rest of the code builds the night
 * scene from back to front.
 */
#include "shell/rest_time.h"

#include "platform/core/engine.h"
#include "shell/child_figure.h"
#include "shell/figures.h"
#include "shell/idle_motion.h"
#include "shell/parental_gate.h"
#include "shell/play_watch.h"
#include "shell/scene_names.h"

namespace kt {

void RestTimeScreen::opened() { engine().speak(kGoodbye); }

void RestTimeScreen::update() {
  // A new day (or a grown-up's change of the limit) ends the rest.
  PlayWatch* w = PlayWatch::instance();
  // Leaving while timeUp is still set would be pointless, since the watch would turn the main menu
  // back into this screen. With no watch at all there is nothing to wait for, so the screen leaves
  // too.
  if (!leaving() && (!w || !w->timeUp)) leave({.scene = scenes::kMainMenu});
}

void RestTimeScreen::MoreTime() {
  if (leaving()) return;
  click();
  if (ParentalGate* g = gate.get())
    g->Ask([] {
      // The watch is looked up when the gate runs this, not when the button is pressed, and
      // nothing of this screen is captured.
      if (PlayWatch* w = PlayWatch::instance()) w->AddTenMinutes();
      return true;
    });
}

void RestTimeScreen::describeScreen(Fields& f) {
  using R = RestTimeScreen;
  f.field("loadingImg", &R::loadingImg).field("gate", &R::gate).op("MoreTime", &R::MoreTime);
}

namespace {
constexpr Color kNightWall = Color::rgb(0x2b3a67);
constexpr Color kNightFloor = Color::rgb(0x5a4a6b);
constexpr Color kWood = Color::rgb(0x8d5a3b);
constexpr Color kBlanket = Color::rgb(0x7aa7e0);
constexpr Color kQuietLink = Color::rgb(0x8fa3d9, 0.8f);
constexpr Vec2 kBedSize{560, 330};
constexpr float kBedShift = 70;  // left of the middle, clear of the grown-ups' corner
constexpr float kBlanketHeight = 220;  // up to the children's shoulders
constexpr Vec2 kBubbleSize{780, 110};
constexpr float kBubbleY = 40;
constexpr Vec2 kMoreButton{220, 72};
constexpr float kEdge = 24;
}  // namespace

// Later widgets lie over earlier ones, so the order of the calls matters, most of all in the bed.
void buildRestTimeScene(Scene& s) {
  using namespace ui;
  using R = RestTimeScreen;
  auto& rest = buildScreen<R>(s, {.clickClip = "click", .music = "music_menu", .musicVolume = 0.4f});
  auto& canvas = rest.gameObject();

  auto& wall = panel(s, canvas, {.name = "Wall", .color = kNightWall, .touch = false});
  // Much wider than the canvas is high (2400 to 720), so the floor still reaches both sides on
  // very wide screens.
  panel(s, wall, {.name = "Floor", .anchor = Anchor::Bottom, .size = {2400, 180}, .color = kNightFloor, .touch = false});
  auto& window = panel(s, wall, {.name = "Window", .anchor = Anchor::TopRight, .offset = {-40, 200}, .size = {190, 160},
                                 .color = Color::rgb(0x14213d), .radius = 24, .touch = false});
  auto& moon = picture(s, window, {.name = "Moon", .picture = "🌙", .size = {90, 90}});
  auto& glow = moon.add<IdleMotion>();
  glow.kind = IdleMotion::Kind::Breathe;
  glow.amount = 0.06f;
  glow.speed = 0.8f;
  struct Star { const char* name; Anchor anchor; Vec2 at; float phase; };
  for (const Star& st : {Star{"Star0", Anchor::TopLeft, {120, 170}, 0}, Star{"Star1", Anchor::TopLeft, {300, 250}, 1.3f},
                         Star{"Star2", Anchor::Top, {-120, 200}, 2.1f}, Star{"Star3", Anchor::Top, {160, 280}, 0.7f}}) {
    auto& star = picture(s, wall, {.name = st.name, .picture = "⭐", .anchor = st.anchor, .offset = st.at, .size = {54, 54}});
    auto& twinkle = star.add<IdleMotion>();
    twinkle.kind = IdleMotion::Kind::Breathe;
    twinkle.amount = 0.15f;
    // The phase only changes the speed here: 1.5 for Star0 and 1.5 + 1.3 * 0.3 = 1.89 for Star1,
    // so the stars soon twinkle out of step.
    twinkle.speed = 1.5f + st.phase * 0.3f;
    makeTouchable(s, star, "chime");
  }

  auto& bubble = panel(s, wall, {.name = "Goodbye", .anchor = Anchor::Top, .offset = {0, kBubbleY}, .size = kBubbleSize,
                                 .color = palette::kCream, .radius = 50, .touch = false});
  // The same constant is spoken in opened(), so the words on the screen and the words heard stay
  // the same.
  text(s, bubble, {.name = "GoodbyeTxt", .text = R::kGoodbye, .size = {-40, -16}, .fontSize = 42, .bold = true});

  // The bed: the two children asleep on the pillow, tucked in up to their shoulders.
  auto& bed = group(s, wall, {.name = "Bed", .anchor = Anchor::Bottom, .offset = {-kBedShift, 0}, .size = kBedSize});
  panel(s, bed, {.name = "Headboard", .anchor = Anchor::Left, .offset = {-20, 0}, .size = {50, 330}, .color = kWood,
                 .radius = 20, .touch = false});
  panel(s, bed, {.name = "Pillow", .anchor = Anchor::TopLeft, .offset = {50, 20}, .size = {360, 110},
                 .color = palette::kWhite, .radius = 50, .touch = false});
  struct Sleeper { const char* name; float x; Color shirt; Color hair; bool pigtails; float phase; };
  for (const Sleeper& k : {Sleeper{"Girl", 80, palette::kBerry, Color::rgb(0x6b4226), true, 0},
                           Sleeper{"Boy", 250, palette::kSun, Color::rgb(0x3b2a1a), false, 1.1f}}) {
    // Made after the pillow and before the blanket, so the heads lie on the one and the bodies
    // under the other. The places 80 and 250 are both within the pillow, which runs from 50 to
    // 410.
    auto& child = buildChild(s, bed, {.name = k.name, .anchor = Anchor::BottomLeft, .offset = {k.x, -20}, .shirt = k.shirt,
                                      .hair = k.hair, .pigtails = k.pigtails, .phase = k.phase});
    child.blinkEvery = ChildFigure::kBlinkSeconds;  // always in a blink: asleep
  }
  panel(s, bed, {.name = "Blanket", .anchor = Anchor::Bottom, .offset = {20, 0}, .size = {kBedSize.x - 40, kBlanketHeight},
                 .color = kBlanket, .radius = 50, .touch = false});
  // Placed on the wall and not in the bed, so it has to follow the bed's shift itself: 150 - 70 =
  // 80 right of the middle, and 330 - 10 = 320 up, just at the top of the bed.
  auto& zzz = text(s, wall, {.name = "Zzz", .text = "z z z", .anchor = Anchor::Bottom, .offset = {150 - kBedShift, -kBedSize.y + 10},
                             .size = {200, 70}, .fontSize = 46, .color = palette::kWhite, .bold = true});
  auto& drift = zzz.add<IdleMotion>();
  drift.kind = IdleMotion::Kind::Bob;
  drift.amount = 10;
  drift.speed = 0.9f;

  button(s, canvas, {.name = "MoreTimeButton", .label = "+10 min", .anchor = Anchor::BottomRight,
                     .offset = {-kEdge, -kEdge}, .size = kMoreButton, .color = kQuietLink, .onClick = {rest, &R::MoreTime}});
  // MoreTime reads this handle when pressed; without it the button would only click.
  rest.gate = &buildParentalGate(s, canvas);
}

}  // namespace kt

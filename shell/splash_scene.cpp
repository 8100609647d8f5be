// Layout of the splash screen: the title bouncing in over a sunny sky, the car hopping below.
#include "platform/core/engine.h"
#include "shell/figures.h"
#include "shell/idle_motion.h"
#include "shell/pop_in_tween.h"
#include "shell/splash.h"

namespace kt {

namespace {
constexpr const char* kTitle = "Kids Town";
constexpr float kTitleSize = 110;
constexpr float kTitleSeconds = 0.8f;
constexpr Vec2 kLogoSize{240, 240};
constexpr const char* kLogoPicture = "🚗";
constexpr const char* kTagline = "Drive, play and learn!";
constexpr const char* kJingle = "jingle";
}  // namespace

void buildSplashScene(Scene& s) {
  using namespace ui;
  // Splash names no overlay field, so no loading overlay is built although the layout has a
  // default name for one.
  auto& splash = buildScreen<Splash>(s);
  auto& canvas = splash.gameObject();
  auto& jingle = canvas.add<AudioSource>();
  jingle.clip = {kJingle};
  // Splash::opened() plays the jingle and the title through these handles and skips an empty one
  // without a word, so both must be set here.
  splash.jingle = &jingle;
  auto& sky = panel(s, canvas, {.name = "Background", .color = palette::kSky, .touch = false});
  buildCloud(s, sky, "Cloud0", {120, 190}, 16);
  buildCloud(s, sky, "Cloud1", {1000, 230}, 10);
  // y grows downwards, so the offset pushes the lower edge 160 below the screen and 360 of the 520
  // units stay in view. The radius is half the height, which rounds the ends fully.
  panel(s, sky, {.name = "Hill", .anchor = Anchor::Bottom, .offset = {0, 160}, .size = {2400, 520},
                 .color = palette::kGrass, .radius = 260, .touch = false});
  auto& logo = picture(s, sky, {.name = "Logo", .picture = kLogoPicture, .offset = {0, 40}, .size = kLogoSize});
  auto& hop = logo.add<IdleMotion>();
  hop.kind = IdleMotion::Kind::Bob;
  hop.amount = 18;
  hop.speed = 5;
  auto& title = text(s, sky, {.name = "Title", .text = kTitle, .anchor = Anchor::Top, .offset = {0, 50}, .size = {700, 150},
                              .fontSize = kTitleSize, .color = palette::kWhite, .outline = palette::kOutline, .bold = true});
  auto& in = title.add<PopInTween>();
  in.duration = kTitleSeconds;
  splash.titleIn = &in;
  // From a bottom anchor a negative y moves the text up into view, here by 50; the title above
  // uses a positive y to move down from the top.
  text(s, sky, {.name = "Tagline", .text = kTagline, .anchor = Anchor::Bottom, .offset = {0, -50}, .size = {800, 80},
                .fontSize = 48, .color = palette::kWhite, .outline = palette::kOutline});
}

}  // namespace kt

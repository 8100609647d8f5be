// Layout of the splash screen: the title over a sunny sky.
#include "platform/core/engine.h"
#include "shell/splash.h"

namespace kt {

namespace {
constexpr const char* kTitle = "Kids Town";
constexpr float kTitleSize = 110;
constexpr Vec2 kLogoSize{260, 260};
constexpr const char* kLogoPicture = "🚗";
constexpr const char* kTagline = "Drive, play and learn!";
}  // namespace

void buildSplashScene(Scene& s) {
  using namespace ui;
  auto& canvas = buildScreen<Splash>(s).gameObject();
  auto& sky = panel(s, canvas, {.name = "Background", .color = palette::kSky, .touch = false});
  panel(s, sky, {.name = "Hill", .anchor = Anchor::Bottom, .offset = {0, 160}, .size = {2400, 520},
                 .color = palette::kGrass, .radius = 260, .touch = false});
  picture(s, sky, {.name = "Logo", .picture = kLogoPicture, .offset = {0, -60}, .size = kLogoSize});
  text(s, sky, {.name = "Title", .text = kTitle, .anchor = Anchor::Top, .offset = {0, 40}, .size = {1000, 140},
                .fontSize = kTitleSize, .color = palette::kWhite, .outline = palette::kOutline, .bold = true});
  text(s, sky, {.name = "Tagline", .text = kTagline, .anchor = Anchor::Bottom, .offset = {0, -60}, .size = {1000, 80},
                .fontSize = 48, .color = palette::kWhite});
}

}  // namespace kt

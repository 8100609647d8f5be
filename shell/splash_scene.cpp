// Layout of the splash screen: the title over a sunny sky, the save manager and the ad service.
#include "ads/ad_service_setup.h"
#include "platform/core/engine.h"
#include "progress/data_management.h"
#include "shell/splash.h"
#include "shell/ui_kit.h"

namespace kt {

namespace {
constexpr const char* kTitle = "Kids Town";
constexpr float kTitleSize = 110;
constexpr Vec2 kLogoSize{260, 260};
constexpr const char* kLogoPicture = "🚗";
constexpr const char* kTagline = "Drive, play and learn!";
}  // namespace

void buildSplashScene(Scene& s) {
  auto& save = s.create("DataManagement").add<DataManagement>();
  save.playerData.levels.assign(level::kCount, LevelsData{false});
  buildAdService(s);

  auto& canvas = ui::canvas(s, "Canvas");
  auto& splash = canvas.add<Splash>();
  (void)splash;
  auto& sky = ui::panel(s, canvas, "Background", ui::Anchor::Stretch, {}, {}, ui::palette::kSky, 0);
  sky.get<Image>()->raycastTarget = false;
  ui::panel(s, sky, "Hill", ui::Anchor::Bottom, {0, 160}, {2400, 520}, ui::palette::kGrass, 260);
  ui::picture(s, sky, "Logo", kLogoPicture, ui::Anchor::Center, {0, -60}, kLogoSize);
  auto& title = ui::text(s, sky, "Title", kTitle, ui::Anchor::Top, {0, 40}, {1000, 140}, kTitleSize, ui::palette::kWhite);
  title.get<Text>()->outline = Color::rgb(0x3a6ea5);
  title.get<Text>()->bold = true;
  ui::text(s, sky, "Tagline", kTagline, ui::Anchor::Bottom, {0, -60}, {1000, 80}, 48, ui::palette::kWhite);
}

}  // namespace kt

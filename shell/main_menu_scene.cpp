// Layout of the main menu: a sunny town skyline, the balance top left, the mute switch top
// right, a huge Play button, and the grown-up links small along the bottom.
#include "platform/core/engine.h"
#include "shell/final_main_menu.h"
#include "shell/loading_overlay.h"
#include "shell/parental_gate.h"
#include "shell/ui_kit.h"

namespace kt {

namespace {
// Store pages: settings of the build.
constexpr const char* kStoreListingLink = "https://play.google.com/store/apps/details?id=org.kidstown.game";
constexpr const char* kDeveloperPageLink = "https://play.google.com/store/apps/dev?id=kidstown";
constexpr const char* kClickClip = "click";
constexpr const char* kMusicClip = "music_menu";
constexpr Vec2 kPlaySize{420, 180};
constexpr Vec2 kCornerButton{120, 120};
constexpr Vec2 kLinkButton{220, 80};
}  // namespace

void buildMainMenuScene(Scene& s) {
  using namespace ui;
  auto& canvas = ui::canvas(s, "Canvas");
  auto& menu = canvas.add<FinalMainMenu>();
  auto& click = canvas.add<AudioSource>();
  click.clip = {kClickClip};
  menu.storeListingLink = kStoreListingLink;
  menu.developerPageLink = kDeveloperPageLink;
  menu.soundSprites = {{"SoundOn", "🔊", "", {}}, {"SoundOff", "🔇", "", {}}};

  auto& music = s.create("Music").add<AudioSource>();
  music.clip = {kMusicClip};
  music.loop = true;
  music.playOnAwake = true;
  music.volume = 0.5f;

  auto& bg = panel(s, canvas, "Background", Anchor::Stretch, {}, {}, palette::kSky, 0);
  bg.get<Image>()->raycastTarget = false;
  panel(s, bg, "Hill", Anchor::Bottom, {0, 200}, {2400, 480}, palette::kGrass, 240).get<Image>()->raycastTarget = false;
  picture(s, bg, "Sun", "☀️", Anchor::TopLeft, {60, 150}, {140, 140});
  picture(s, bg, "House", "🏡", Anchor::BottomLeft, {120, -150}, {200, 200});
  picture(s, bg, "Car", "🚙", Anchor::BottomRight, {-160, -140}, {180, 180});
  auto& title = text(s, bg, "Title", "Kids Town", Anchor::Top, {0, 60}, {900, 140}, 100, palette::kWhite);
  title.get<Text>()->outline = Color::rgb(0x3a6ea5);
  title.get<Text>()->bold = true;

  auto& coins = panel(s, canvas, "CoinsPanel", Anchor::TopLeft, {24, 24}, {240, 90}, palette::kCream, 45);
  picture(s, coins, "Coin", "🪙", Anchor::Left, {12, 0}, {70, 70});
  auto& coinsTxt = text(s, coins, "CoinsTxt", "0", Anchor::Right, {-20, 0}, {140, 80}, 48);
  menu.coinsTxt = &coinsTxt;

  menu.soundBtn = &button(s, canvas, "SoundButton", "", Anchor::TopRight, {-24, 24}, kCornerButton, palette::kOcean,
                          menu, "SoundController", {}, "🔊");
  button(s, canvas, "PlayButton", "Play", Anchor::Center, {0, 80}, kPlaySize, palette::kBerry, menu, "Play", {}, "▶️");
  button(s, canvas, "PrivacyButton", "Privacy", Anchor::BottomLeft, {24, -24}, kLinkButton, palette::kInk, menu,
         "OpenPrivacy");
  button(s, canvas, "RateUsButton", "Rate us", Anchor::Bottom, {-130, -24}, kLinkButton, palette::kInk, menu, "RateUs");
  button(s, canvas, "MoreAppsButton", "More apps", Anchor::Bottom, {130, -24}, kLinkButton, palette::kInk, menu,
         "MoreApps");

  menu.gate = &buildParentalGate(s, canvas);
  menu.loadigImg = &buildLoadingOverlay(s, canvas, "LoadigImg");
}

}  // namespace kt

// Layout of the main menu: a sunny town skyline, the balance top left, the mute switch top
// right, a huge Play button, and the grown-up links small along the bottom.
#include "platform/core/engine.h"
#include "shell/final_main_menu.h"
#include "shell/parental_gate.h"

namespace kt {

namespace {
// Store pages: settings of the build.
constexpr const char* kStoreListingLink = "https://play.google.com/store/apps/details?id=org.kidstown.game";
constexpr const char* kDeveloperPageLink = "https://play.google.com/store/apps/dev?id=kidstown";
constexpr Vec2 kPlaySize{420, 180};
constexpr Vec2 kCornerButton{120, 120};
constexpr Vec2 kLinkButton{220, 80};
}  // namespace

void buildMainMenuScene(Scene& s) {
  using namespace ui;
  using M = FinalMainMenu;
  auto& menu = buildScreen<M>(s, {.clickClip = "click", .music = "music_menu", .overlay = "LoadigImg"});
  auto& canvas = menu.gameObject();
  menu.storeListingLink = kStoreListingLink;
  menu.developerPageLink = kDeveloperPageLink;
  menu.soundSprites = {{"SoundOn", "🔊", "", {}}, {"SoundOff", "🔇", "", {}}};

  auto& bg = panel(s, canvas, {.name = "Background", .color = palette::kSky, .touch = false});
  panel(s, bg, {.name = "Hill", .anchor = Anchor::Bottom, .offset = {0, 200}, .size = {2400, 480},
                .color = palette::kGrass, .radius = 240, .touch = false});
  struct Decor { const char* name; const char* picture; Anchor anchor; Vec2 offset; float size; };
  for (const Decor& d : {Decor{"Sun", "☀️", Anchor::TopLeft, {60, 150}, 140},
                         Decor{"House", "🏡", Anchor::BottomLeft, {120, -150}, 200},
                         Decor{"Car", "🚙", Anchor::BottomRight, {-160, -140}, 180}})
    picture(s, bg, {.name = d.name, .picture = d.picture, .anchor = d.anchor, .offset = d.offset, .size = {d.size, d.size}});
  text(s, bg, {.name = "Title", .text = "Kids Town", .anchor = Anchor::Top, .offset = {0, 60}, .size = {900, 140},
               .fontSize = 100, .color = palette::kWhite, .outline = palette::kOutline, .bold = true});

  auto& coins = panel(s, canvas, {.name = "CoinsPanel", .anchor = Anchor::TopLeft, .offset = {24, 24},
                                  .size = {240, 90}, .color = palette::kCream, .radius = 45});
  picture(s, coins, {.name = "Coin", .picture = "🪙", .anchor = Anchor::Left, .offset = {12, 0}, .size = {70, 70}});
  menu.coinsTxt = &text(s, coins, {.name = "CoinsTxt", .text = "0", .anchor = Anchor::Right, .offset = {-20, 0},
                                   .size = {140, 80}, .fontSize = 48});

  menu.soundBtn = &button(s, canvas, {.name = "SoundButton", .picture = "🔊", .anchor = Anchor::TopRight,
                                      .offset = {-24, 24}, .size = kCornerButton, .onClick = {menu, &M::SoundController}});
  button(s, canvas, {.name = "PlayButton", .label = "Play", .picture = "▶️", .offset = {0, 80}, .size = kPlaySize,
                     .color = palette::kBerry, .onClick = {menu, &M::Play}});
  struct Link { const char* name; const char* label; Anchor anchor; float x; void (M::*op)(); };
  // Left, middle and right: apart even on a 4:3 screen.
  for (const Link& l : {Link{"PrivacyButton", "Privacy", Anchor::BottomLeft, 24, &M::OpenPrivacy},
                        Link{"RateUsButton", "Rate us", Anchor::Bottom, 0, &M::RateUs},
                        Link{"MoreAppsButton", "More apps", Anchor::BottomRight, -24, &M::MoreApps}})
    button(s, canvas, {.name = l.name, .label = l.label, .anchor = l.anchor, .offset = {l.x, -24},
                       .size = kLinkButton, .color = palette::kInk, .onClick = {menu, l.op}});

  menu.gate = &buildParentalGate(s, canvas);
}

}  // namespace kt

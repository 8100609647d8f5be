// Layout of the main menu: a sunny town with drifting clouds, the balance top left, the mute
// switch top right, one big breathing Play button, and the grown-up links small and quiet in
// the bottom right corner.
#include "platform/core/engine.h"
#include "shell/figures.h"
#include "shell/final_main_menu.h"
#include "shell/idle_motion.h"
#include "shell/parental_gate.h"

namespace kt {

namespace {
// Store pages: settings of the build.
constexpr const char* kStoreListingLink = "https://play.google.com/store/apps/details?id=org.kidstown.game";
constexpr const char* kDeveloperPageLink = "https://play.google.com/store/apps/dev?id=kidstown";
constexpr Vec2 kPlaySize{440, 190};
constexpr float kPlayY = 70;
constexpr Vec2 kCornerButton{120, 120};
constexpr Vec2 kCoinsSize{200, 84};
constexpr Vec2 kTitleSize{560, 130};
// The balance ends at 24 + 84 = 108. The title bobs up by 6 at most, to 116, which leaves 8 units
// between them; a larger bob or a taller balance needs a new value here.
constexpr float kTitleY = 122;  // below the balance, however it bobs
constexpr Vec2 kLinkButton{150, 76};  // still 64 when the screen makes room for a banner
constexpr float kLinkGap = 12;
constexpr float kEdge = 24;
constexpr Color kQuietLink = Color::rgb(0x4f8a3c, 0.75f);
}  // namespace

// The screen comes first, because the other widgets hang from its canvas and their buttons call
// its methods. Scenery goes under the background panel, controls straight under the canvas. The
// handles filled in on the way are what the menu later uses to redraw the balance, the mute
// picture and the ads label.
void buildMainMenuScene(Scene& s) {
  using namespace ui;
  using M = FinalMainMenu;
  auto& menu = buildScreen<M>(s, {.clickClip = "click", .music = "music_menu", .overlay = "LoadigImg"});
  auto& canvas = menu.gameObject();
  menu.storeListingLink = kStoreListingLink;
  menu.developerPageLink = kDeveloperPageLink;
  // The order is a rule: showSoundState() uses 0 for sound on and 1 for muted as the index.
  menu.soundSprites = {{"SoundOn", "🔊", "", {}}, {"SoundOff", "🔇", "", {}}};

  auto& bg = panel(s, canvas, {.name = "Background", .color = palette::kSky, .touch = false});
  struct Cloud { const char* name; Vec2 offset; float speed; };
  for (const Cloud& c : {Cloud{"Cloud0", {260, 200}, 14}, Cloud{"Cloud1", {900, 150}, 9}, Cloud{"Cloud2", {-200, 240}, 11}})
    buildCloud(s, bg, c.name, c.offset, c.speed);
  // Of the 480 units of height, 200 lie below the screen's edge, so 280 show. The radius is half
  // the height, which rounds the ends fully.
  panel(s, bg, {.name = "Hill", .anchor = Anchor::Bottom, .offset = {0, 200}, .size = {2400, 480},
                .color = palette::kGrass, .radius = 240, .touch = false});
  auto& sun = picture(s, bg, {.name = "Sun", .picture = "☀️", .anchor = Anchor::TopLeft, .offset = {40, 130},
                              .size = {120, 120}});
  makeTouchable(s, sun, "chime");
  auto& house = picture(s, bg, {.name = "House", .picture = "🏡", .anchor = Anchor::BottomLeft, .offset = {30, -110},
                                .size = {190, 190}});
  makeTouchable(s, house, "pop");
  buildToyCar(s, bg, {.name = "Car", .anchor = Anchor::BottomRight, .offset = {-30, -120}});
  auto& title = text(s, bg, {.name = "Title", .text = "Kids Town", .anchor = Anchor::Top, .offset = {0, kTitleY},
                             .size = kTitleSize, .fontSize = 100, .color = palette::kWhite, .outline = palette::kOutline,
                             .bold = true});
  auto& bob = title.add<IdleMotion>();
  bob.kind = IdleMotion::Kind::Bob;
  bob.amount = 6;
  // The bob uses the absolute sine, so it repeats every pi / 1.6, about 2 seconds.
  bob.speed = 1.6f;

  auto& coins = panel(s, canvas, {.name = "CoinsPanel", .anchor = Anchor::TopLeft, .offset = {kEdge, kEdge},
                                  .size = kCoinsSize, .color = palette::kCream, .radius = kCoinsSize.y / 2});
  picture(s, coins, {.name = "Coin", .picture = "🪙", .anchor = Anchor::Left, .offset = {10, 0}, .size = {64, 64}});
  // The "0" shows only until opened() writes the real balance through this handle.
  menu.coinsTxt = &text(s, coins, {.name = "CoinsTxt", .text = "0", .anchor = Anchor::Right, .offset = {-16, 0},
                                   .size = {110, 76}, .fontSize = 46, .bold = true});

  menu.soundBtn = &button(s, canvas, {.name = "SoundButton", .picture = "🔊", .anchor = Anchor::TopRight,
                                      .offset = {-kEdge, kEdge}, .size = kCornerButton, .onClick = {menu, &M::SoundController}});
  auto& play = button(s, canvas, {.name = "PlayButton", .label = "Play", .picture = "▶️", .offset = {0, kPlayY},
                                  .size = kPlaySize, .color = palette::kBerry, .onClick = {menu, &M::Play}});
  auto& breath = play.add<IdleMotion>();
  breath.kind = IdleMotion::Kind::Breathe;
  // The scale runs between 0.965 and 1.035, so the 440 wide button swings between about 425 and
  // 455 units.
  breath.amount = 0.035f;
  breath.speed = 2.4f;

  // The grown-ups' corner: one row of small, quiet links.
  struct Link { const char* name; const char* label; void (M::*op)(); };
  // Listed from left to right as they appear. The "Ads: on" label is only a start: showAdsState()
  // rewrites it from the preference.
  const Link links[] = {{"ParentsButton", "Parents", &M::Parents}, {"AdsButton", "Ads: on", &M::AdsSwitch}, {"PrivacyButton", "Privacy", &M::OpenPrivacy},
                        {"RateUsButton", "Rate us", &M::RateUs}, {"MoreAppsButton", "More apps", &M::MoreApps}};
  float x = -kEdge;
  // Placed from the right, so the list is walked backwards: "More apps" at -24, then steps of 150
  // + 12 give -186, -348, -510 and "Parents" at -672. The row thus reaches 822 units in from the
  // right edge; another link adds 162.
  for (auto it = std::rbegin(links); it != std::rend(links); ++it, x -= kLinkButton.x + kLinkGap) {
    auto& b = button(s, canvas, {.name = it->name, .label = it->label, .anchor = Anchor::BottomRight,
                                 .offset = {x, -kEdge}, .size = kLinkButton, .color = kQuietLink,
                                 .onClick = {menu, it->op}});
    // The ads button is known by its operation, so renaming or moving its entry does not break the
    // handle.
    if (it->op == &M::AdsSwitch) menu.adsBtn = &b;
  }

  // Built last, after the widgets it has to cover.
  menu.gate = &buildParentalGate(s, canvas);
}

}  // namespace kt

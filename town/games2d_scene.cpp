// Layout of the indoor games hub: Back and the coins on top, eight big game buttons in two
// rows with a picture each, a lock with the price on the bought ones, the unlock offer and
// the coin warning over everything, and the loading overlay.
#include "platform/core/engine.h"
#include "shell/fit_width.h"
#include "shell/scene_names.h"
#include "town/games2d_controller.h"
#include "town/gentle_bob.h"

namespace kt {

namespace {
// Prices of progress entries 0..6. A spelling word pays about 10 coins, so a few minutes of
// the free game (or one video) buys the first; each bought game pays too, and the last is
// reached in an afternoon.
const std::vector<int> kPrices = {50, 100, 150, 200, 250, 300, 350};

// One hub button: the scene name is what OpenGame receives and looks up, the label and pictures
// are for the player.
struct Game {
  const char* scene;
  const char* button;  // object name
  const char* label;
  const char* picture;
  const char* badge;   // a small second picture that says what kind of game it is
  Color color;
};
// The order must match the controller's own list of games. A row's index picks its price, its lock
// and its offer picture, while the controller works out the entry from its own list. For example,
// "Puzzle" is row 6, so entry 5, so 300 coins in both places.
const Game kGames[] = {
    {scenes::kSpelling, "SpellButton", "Spell", "📝", "🔤", ui::palette::kOcean},
    {scenes::kCountingGamePlay, "CountButton", "Count", "🎈", "🔢", ui::palette::kBerry},
    {scenes::kPictureMatching, "MatchButton", "Match", "🃏", "🐶", ui::palette::kGrass},
    {scenes::kAlphaMainMenu, "AlphabetButton", "ABC", "🔤", "🍎", Color::rgb(0xa779e9)},
    {scenes::kCountingGamePlay1, "NumberBallButton", "Number ball", "⚽", "🔢", ui::palette::kSun},
    {scenes::kCountingGamePlay2, "LetterBalloonButton", "Letter balloon", "🎈", "🔤", Color::rgb(0x3ec1c9)},
    {scenes::kJigsawMainMenu, "JigsawButton", "Puzzle", "🧩", "🦁", Color::rgb(0xff9f43)},
    {scenes::kCountingGamePlay3, "LetterBallButton", "Letter ball", "⚽", "🔤", Color::rgb(0x6fcf97)},
};
// Eight games in four columns make two rows; the grid's height and the row centring below are
// written for exactly two.
constexpr int kColumns = 4;
constexpr Vec2 kGameButton{212, 228};
constexpr Vec2 kGap{20, 26};
constexpr float kGridY = 52;  // below the top bar
constexpr float kLockReach = 14;  // the price badges stand out of their buttons' corners
constexpr float kEdgeMargin = 24;
constexpr Vec2 kTopButton{210, 96};
constexpr Vec2 kCard{700, 420};
constexpr Vec2 kCardButton{260, 120};
const Color kDim{0.1f, 0.12f, 0.25f, 0.55f};
}  // namespace

// Builds the objects and hands the controller its handles as it goes. Several lists are filled by
// position, so the order of the loops and of some children is part of the contract with
// Games2dController.
void buildGames2dScene(Scene& s) {
  using namespace ui;
  using G = Games2dController;
  auto& hub = buildScreen<G>(s, {.clickClip = "click", .music = "music_menu", .musicVolume = 0.4f});
  // The lock badges below print from the same table, which keeps the price shown equal to the
  // price charged.
  hub.coinsForLevels = kPrices;
  // Indexed by showPictureOf with the position in gameNames, so the free game needs its picture
  // here too, although it is not offered for sale.
  for (const Game& g : kGames) hub.gamePictures.emplace_back(g.picture);
  auto& canvas = hub.gameObject();

  auto& back = panel(s, canvas, {.name = "Backdrop", .color = palette::kSky, .touch = false});
  panel(s, back, {.name = "Floor", .anchor = Anchor::Bottom, .size = {4000, 150}, .color = palette::kGrass, .touch = false,
                  .bleed = true});
  struct Decor { const char* name; const char* picture; Anchor anchor; Vec2 at; float size; float phase; };
  // In the top bar's gaps between Back, the title and the coins, even on a 4:3 screen.
  for (const Decor& d : {Decor{"Cloud", "☁️", Anchor::TopLeft, {252, 34}, 104, 0.f},
                         Decor{"Sun", "🌞", Anchor::TopRight, {-264, 20}, 96, 0.3f},
                         Decor{"Balloon", "🎈", Anchor::BottomLeft, {60, -70}, 90, 0.6f},
                         Decor{"Star", "⭐", Anchor::BottomRight, {-60, -70}, 80, 0.2f}}) {
    auto& p = picture(s, back, {.name = d.name, .picture = d.picture, .anchor = d.anchor, .offset = d.at,
                                .size = {d.size, d.size}});
    auto& bob = p.add<GentleBob>();
    // The sideways sine runs at half the speed of the vertical one, so with a period of 4 seconds
    // the drift repeats after 8.
    bob.amplitude = {14, 10};
    bob.period = 4.f;
    // A fraction of the period, so 0.3 starts the sun 1.2 seconds into its cycle; the differing
    // values keep the decorations from moving in step.
    bob.phase = d.phase;
  }
  text(s, canvas, {.name = "Title", .text = "Games", .anchor = Anchor::Top, .offset = {0, 30}, .size = {400, 90},
                   .fontSize = 64, .color = palette::kWhite, .outline = palette::kOutline, .bold = true});

  button(s, canvas, {.name = "BackButton", .label = "Back", .picture = "⬅️", .anchor = Anchor::TopLeft,
                     .offset = {24, 24}, .size = kTopButton, .color = palette::kBerry, .onClick = {hub, &G::Back}});
  auto& coins = panel(s, canvas, {.name = "Coins", .anchor = Anchor::TopRight, .offset = {-24, 24}, .size = {230, 96},
                                  .color = palette::kCream, .radius = 40, .touch = false});
  picture(s, coins, {.name = "Coin", .picture = "🪙", .anchor = Anchor::Left, .offset = {20, 0}, .size = {70, 70}});
  // The "0" is a placeholder: the controller writes the balance here on opening and on each
  // update.
  hub.coinsTxt = text(s, coins, {.name = "CoinsTxt", .text = "0", .anchor = Anchor::Right, .offset = {-16, 0},
                                 .size = {124, 80}, .fontSize = 48, .bold = true})
                     .get<Text>();

  // Four buttons and three gaps: 4 * 212 + 3 * 20 = 908 units; the height comes to 2 * 228 + 26 =
  // 482.
  const float gridWidth = kColumns * kGameButton.x + (kColumns - 1) * kGap.x;
  auto& grid = group(s, canvas, {.name = "Games", .anchor = Anchor::Center, .offset = {0, kGridY},
                                 .size = {gridWidth, 2 * kGameButton.y + kGap.y}});
  // On a narrow screen the buttons get narrower: the badges keep clear of the edges.
  auto& fit = grid.add<FitWidth>();
  // The room needed is the grid plus badge overhang and margin on both sides, 908 + 2 * (14 + 24)
  // = 984. The 76 units of overhang and margin go in as the fixed part, since badges and margins
  // do not narrow with the buttons.
  fit.width = gridWidth + 2 * (kLockReach + kEdgeMargin);
  fit.fixed = 2 * (kLockReach + kEdgeMargin);
  for (std::size_t i = 0; i < std::size(kGames); ++i) {
    const Game& g = kGames[i];
    float col = static_cast<float>(i % kColumns), row = static_cast<float>(i / kColumns);
    // Offsets run from the grid's centre to the button's centre. Columns step by 232 and rows by
    // 254, so button 0 sits at (-348, -127) and button 5, in column 1 of row 1, at (-116, 127).
    Vec2 at{(col - (kColumns - 1) * 0.5f) * (kGameButton.x + kGap.x), (row - 0.5f) * (kGameButton.y + kGap.y)};
    // The scene name travels with the press as OpenGame's argument; a name missing from the
    // controller's list would be treated as entry 6.
    auto& b = button(s, grid, {.name = g.button, .anchor = Anchor::Center, .offset = at, .size = kGameButton,
                               .color = g.color, .onClick = {hub, &G::OpenGame, std::string(g.scene)}});
    fit.add(b);
    auto& pic = picture(s, b, {.name = "Picture", .picture = g.picture, .anchor = Anchor::Top, .offset = {0, 26},
                               .size = {124, 124}});
    auto& bob = pic.add<GentleBob>();
    // The bob keeps its default vertical motion and 2.4 second period, so neighbours start about
    // 0.31 seconds apart and the pictures ripple across the grid.
    bob.phase = static_cast<float>(i) * 0.13f;
    picture(s, b, {.name = "Badge", .picture = g.badge, .anchor = Anchor::TopLeft, .offset = {10, 10}, .size = {50, 50}});
    text(s, b, {.name = "Label", .text = g.label, .anchor = Anchor::Bottom, .offset = {0, -12}, .size = {208, 56},
                .fontSize = 27, .color = palette::kWhite, .outline = palette::kInk, .bold = true});
    if (i == 0) continue;  // the spelling game is always open
    auto& lock = panel(s, b, {.name = "Lock", .anchor = Anchor::TopRight, .offset = {kLockReach, -16}, .size = {126, 60},
                              .color = palette::kCream, .radius = 30, .touch = false});
    picture(s, lock, {.name = "LockIcon", .picture = "🔒", .anchor = Anchor::Left, .offset = {10, 0}, .size = {42, 42}});
    // The free game holds no price, hence i - 1: button 1 shows 50 and button 7 shows 350. The
    // table needs a price for each game after the first.
    text(s, lock, {.name = "Price", .text = std::to_string(kPrices[i - 1]), .anchor = Anchor::Right, .offset = {-10, 0},
                   .size = {68, 52}, .fontSize = 30, .bold = true});
    // Button i's lock lands at index i - 1, which is its progress entry. The free game has to be
    // skipped before this point, or showLocks would hide and show the wrong badges.
    hub.coinImg.emplace_back(&lock);
  }

  // The unlock offer: child 0 the card, whose child 1 is the price label.
  auto& unlock = panel(s, canvas, {.name = "UnlockLvlPanel", .color = kDim});
  // Has to stay the first child of the panel, because OpenGame finds the price label by child
  // index and not by name.
  auto& card = panel(s, unlock, {.name = "Card", .anchor = Anchor::Center, .size = kCard, .color = palette::kCream, .radius = 50});
  text(s, card, {.name = "Question", .text = "Open this game?", .anchor = Anchor::Top, .offset = {50, 40},
                 .size = {560, 90}, .fontSize = 56, .bold = true});
  // Built second so that it is child 1; another object added to the card ahead of it would stop
  // OpenGame from reaching this text. OpenGame replaces "0 COINS" with the real price before
  // showing the panel.
  text(s, card, {.name = "Price", .text = "0 COINS", .anchor = Anchor::Center, .offset = {40, -30}, .size = {360, 90},
                 .fontSize = 56, .color = palette::kOutline, .bold = true});
  picture(s, card, {.name = "Coin", .picture = "🪙", .anchor = Anchor::Center, .offset = {-190, -30}, .size = {80, 80}});
  // Starts without a picture. showPictureOf fills this image and the one on the warning card
  // together on a press of a locked game, so neither card shows an earlier choice.
  hub.offerPictures.emplace_back(picture(s, card, {.name = "GamePicture", .anchor = Anchor::TopLeft, .offset = {24, 20},
                                                  .size = {104, 104}}).get<Image>());
  // Takes no argument: the game and its price come from the offer the controller recorded when it
  // opened this panel.
  button(s, card, {.name = "YesButton", .label = "Yes", .picture = "✅", .anchor = Anchor::BottomLeft, .offset = {50, -40},
                   .size = kCardButton, .color = palette::kGrass, .onClick = {hub, &G::UnlockAndOpenLevel}});
  button(s, card, {.name = "NoButton", .label = "No", .picture = "❌", .anchor = Anchor::BottomRight, .offset = {-50, -40},
                   .size = kCardButton, .color = palette::kBerry, .onClick = {hub, &G::HideLvlUnlockPanel}});
  unlock.setActive(false);
  hub.unlockLvlPanel = &unlock;

  // The controller switches this panel as a whole and does not look up its children by index, so
  // their order carries no such rule.
  auto& warning = panel(s, canvas, {.name = "CoinWarningPanel", .color = kDim});
  auto& wcard = panel(s, warning, {.name = "Card", .anchor = Anchor::Center, .size = kCard, .color = palette::kCream, .radius = 50});
  text(s, wcard, {.name = "Message", .text = "You need more coins!", .anchor = Anchor::Top, .offset = {50, 40},
                  .size = {560, 90}, .fontSize = 52, .bold = true});
  // The amount is plain text here and in the spoken warning, so a change to kRewardCoins has to be
  // made in both as well.
  text(s, wcard, {.name = "Offer", .text = "Watch a video: +200", .anchor = Anchor::Center, .offset = {40, -30},
                  .size = {480, 80}, .fontSize = 44, .color = palette::kOutline});
  picture(s, wcard, {.name = "Coin", .picture = "🪙", .anchor = Anchor::Center, .offset = {-250, -30}, .size = {80, 80}});
  hub.offerPictures.emplace_back(picture(s, wcard, {.name = "GamePicture", .anchor = Anchor::TopLeft, .offset = {24, 20},
                                                   .size = {104, 104}}).get<Image>());
  // Watching does not close the warning. The coins arrive through the reward listener, the player
  // dismisses the card with Later, and a new press on the game then checks the balance again.
  button(s, wcard, {.name = "WatchButton", .label = "Video", .picture = "📺", .anchor = Anchor::BottomLeft,
                    .offset = {50, -40}, .size = kCardButton, .color = palette::kGrass, .onClick = {hub, &G::ShowRewardedAdd}});
  button(s, wcard, {.name = "LaterButton", .label = "Later", .picture = "👋", .anchor = Anchor::BottomRight,
                    .offset = {-50, -40}, .size = kCardButton, .color = palette::kBerry, .onClick = {hub, &G::Later}});
  // Hidden until a press finds too few coins; the controller also hides both panels when the
  // screen opens.
  warning.setActive(false);
  hub.coinWarningPanel = &warning;
}

}  // namespace kt

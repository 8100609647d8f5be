// Layout of the alphabet menu: Back and the coins on top, the title, 26 big letter buttons in
// four rows with a lock on each locked one, gentle idle motion, and the loading overlay.
#include "letters/alpha_main_menu.h"
#include "platform/core/scene.h"
#include "shell/idle_motion.h"

namespace kt::letters {

namespace {
// Seven columns of 118 with six gaps of 14 make the grid 910 units wide; its four rows with three
// gaps make it 514 high.
constexpr int kColumns = 7;
constexpr Vec2 kLetterButton{118, 118};
constexpr Vec2 kGap{14, 14};
constexpr float kGridY = 58;  // below the top bar
constexpr Vec2 kTopButton{210, 96};
constexpr float kLetterFont = 76;
// Six colours over seven columns shift by one from row to row, so in the full rows a letter never
// has the colour of the one right above it: A takes colour 0, and H below it takes 7 % 6 = 1.
const Color kColours[] = {ui::palette::kBerry, ui::palette::kOcean, ui::palette::kGrass, Color::rgb(0xa779e9),
                          Color::rgb(0xff9f43), Color::rgb(0x3ec1c9)};
}  // namespace

void buildAlphaMainMenu(Scene& s) {
  using namespace ui;
  using M = AlphaMainMenu;
  auto& menu = buildScreen<M>(s, {.clickClip = "click", .music = "music_menu"});
  menu.lockSound = {"wrong"};
  auto& canvas = menu.gameObject();

  auto& back = panel(s, canvas, {.name = "Backdrop", .color = palette::kSky, .touch = false});
  panel(s, back, {.name = "Floor", .anchor = Anchor::Bottom, .size = {4000, 60}, .color = palette::kGrass, .touch = false});
  struct Decor { const char* name; const char* picture; Anchor anchor; Vec2 at; float size; float phase; };
  // The two pictures start at different phases so that they don't bob together.
  for (const Decor& d : {Decor{"Pencil", "\u270F\uFE0F", Anchor::TopLeft, {262, 30}, 80, 0.f},
                         Decor{"Apple", "\U0001F34E", Anchor::TopRight, {-268, 30}, 80, 1.3f}}) {
    auto& p = picture(s, back, {.name = d.name, .picture = d.picture, .anchor = d.anchor, .offset = d.at,
                                .size = {d.size, d.size}});
    auto& m = p.add<IdleMotion>();
    m.kind = IdleMotion::Kind::Bob;
    m.amount = 8;
    m.phase = d.phase;
  }
  button(s, canvas, {.name = "BackButton", .label = "Back", .picture = "\u2B05\uFE0F", .anchor = Anchor::TopLeft,
                     .offset = {24, 24}, .size = kTopButton, .color = palette::kBerry, .onClick = {menu, &M::Back}});
  auto& coins = panel(s, canvas, {.name = "Coins", .anchor = Anchor::TopRight, .offset = {-24, 24}, .size = {230, 96},
                                  .color = palette::kCream, .radius = 40, .touch = false});
  picture(s, coins, {.name = "Coin", .picture = "\U0001FA99", .anchor = Anchor::Left, .offset = {20, 0}, .size = {70, 70}});
  // The "0" shows only until opened() writes the saved number of coins.
  menu.coinsTxt = text(s, coins, {.name = "CoinsTxt", .text = "0", .anchor = Anchor::Right, .offset = {-16, 0},
                                  .size = {124, 80}, .fontSize = 48, .bold = true})
                      .get<Text>();

  // Division rounded up: (26 + 6) / 7 = 4 rows, the last one partly filled.
  constexpr int kRows = (26 + kColumns - 1) / kColumns;
  auto& grid = group(s, canvas, {.name = "LevelButtons", .anchor = Anchor::Center, .offset = {0, kGridY},
                                 .size = {kColumns * kLetterButton.x + (kColumns - 1) * kGap.x,
                                          kRows * kLetterButton.y + (kRows - 1) * kGap.y}});
  menu.levelButtons = &grid;
  for (int i = 0; i < 26; ++i) {
    int row = i / kColumns, col = i % kColumns;
    // Row 3 holds 26 - 21 = 5 letters, V to Z.
    int inRow = row == kRows - 1 ? 26 - row * kColumns : kColumns;  // the last row is centred
    // Offsets count from the middle of the grid in steps of 132. A full row begins at (0 - 3) *
    // 132 = -396 and the row of five at (0 - 2) * 132 = -264; the rows lie at -198, -66, 66 and
    // 198.
    Vec2 at{(static_cast<float>(col) - (inRow - 1) * 0.5f) * (kLetterButton.x + kGap.x),
            (static_cast<float>(row) - (kRows - 1) * 0.5f) * (kLetterButton.y + kGap.y)};
    std::string letter(1, static_cast<char>('A' + i));
    // The button passes the position of its letter's first picture, not the letter's index: C,
    // with i = 2, sends 6, and OpenLevel1 divides it by 3 again.
    auto& b = button(s, grid, {.name = letter, .label = letter, .anchor = Anchor::Center, .offset = at,
                               .size = kLetterButton, .color = kColours[i % std::size(kColours)],
                               .onClick = {menu, &M::OpenLevel1, 3 * i}, .fontSize = kLetterFont});
    auto& breathe = b.add<IdleMotion>();
    breathe.amount = 0.03f;
    // Each letter runs 0.7 further in phase than the one before, so the breathing travels over the
    // grid instead of pulsing all at once.
    breathe.phase = static_cast<float>(i) * 0.7f;
    auto& lock = picture(s, b, {.name = "Lock", .picture = "\U0001F512", .anchor = Anchor::TopRight, .offset = {-4, 4},
                                .size = {44, 44}});
    // Makes the lock the first child of its button, ahead of what button() has already put there.
    lock.setSiblingIndex(0);
    // One lock is added per turn, so the list index equals the letter index, which opened()
    // compares with the unlocked level.
    menu.lockIcons.emplace_back(&lock);
  }
}

}  // namespace kt::letters

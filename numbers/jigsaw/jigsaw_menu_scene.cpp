// Layout of the jigsaw menu: the three difficulties and, over them, the ten pictures.
#include <string>

#include "numbers/jigsaw/jigsaw_assign_sprite.h"
#include "numbers/jigsaw/jigsaw_game_controller.h"
#include "numbers/jigsaw/jigsaw_library.h"
#include "numbers/jigsaw/jigsaw_main_menu.h"
#include "numbers/jigsaw/jigsaw_scenes.h"
#include "platform/core/engine.h"
#include "platform/core/ui.h"
#include "shell/scene_names.h"

namespace kt {

namespace {
constexpr Vec2 kDifficultyButton{260, 200};
constexpr float kDifficultyGap = 290;
constexpr Vec2 kItem{180, 180};
constexpr float kItemGap = 200;
}  // namespace

// Builds the objects once, shown or hidden, and gives the menu handles to those it changes later;
// the buttons call the menu's methods with the difficulty name or picture number bound at build
// time.
void buildJigsawMenu(Scene& s) {
  // Has to run before the icons are loaded below, since they are looked up by the paths registered
  // here.
  jigsaw::ensurePictures(s.engine());
  using namespace ui;
  using M = JigsawMainMenu;
  auto& menu = buildScreen<M>(s, {.clickClip = "click", .music = "music_menu", .musicVolume = 0.35f});
  GameObject& canvas = menu.gameObject();
  panel(s, canvas, {.name = "Backdrop", .color = Color::rgb(0xe6f4ea), .touch = false});
  text(s, canvas, {.name = "Title", .text = "Jigsaw", .anchor = Anchor::Top, .offset = {0, 40}, .size = {600, 120},
                   .fontSize = 80, .bold = true});
  GameObject& coins = panel(s, canvas, {.name = "Coins", .anchor = Anchor::TopRight, .offset = {-30, 30}, .size = {240, 100},
                                        .color = palette::kSun, .radius = 40, .touch = false});
  picture(s, coins, {.name = "Coin", .picture = "🪙", .anchor = Anchor::Left, .offset = {20, 0}, .size = {70, 70}});
  menu.coinsTxt = &text(s, coins, {.name = "CoinsTxt", .text = "0", .anchor = Anchor::Right, .offset = {-20, 0},
                                   .size = {130, 90}, .fontSize = 48, .bold = true});
  // The buttons are centred at x = -290, 0 and 290; at 260 wide they leave 30 between them.
  float x = -kDifficultyGap;
  for (const jigsaw::Difficulty& d : jigsaw::kDifficulties) {
    std::string label = std::to_string(d.grid) + "×" + std::to_string(d.grid);
    // The bound name becomes AssignSprite::difficultyType and later picks the board's scene, so it
    // comes from the same table that registerJigsawScenes walks.
    button(s, canvas, {.name = std::string(d.name) + "Button", .label = label, .picture = "🧩", .anchor = Anchor::Center,
                       .offset = {x, 40}, .size = kDifficultyButton, .color = palette::kBerry,
                       .onClick = {menu, &M::OpenItemSelection, std::string(d.name)}});
    x += kDifficultyGap;
  }
  button(s, canvas, {.name = "BackButton", .picture = "⬅", .anchor = Anchor::BottomLeft, .offset = {30, -30}, .size = {150, 120},
                     .color = palette::kOcean, .onClick = {menu, &M::Back}});

  GameObject& choose = panel(s, canvas, {.name = "ItemSelectionPanel", .color = Color::rgb(0xfff7e6)});
  // Must be the first child of the panel, because OpenItemSelection takes child(0) as the holder;
  // the back button is therefore added after it. The items are added in number order, so a child's
  // index is its picture number.
  GameObject& items = group(s, choose, {.name = "Items", .anchor = Anchor::Center, .offset = {0, -20}, .size = {1000, 420}});
  for (int k = 0; k < static_cast<int>(jigsaw::kPictures.size()); ++k) {
    // Five columns, two rows: k = 7 gives column 2, so x = 0, in the second row at y = 100. The
    // outer columns sit at -400 and 400, which with 180-wide items fits the 1000-wide group.
    float ix = (static_cast<float>(k % 5) - 2) * kItemGap, iy = k < 5 ? -100.f : 100.f;
    GameObject& item = button(s, items, {.name = "Item" + std::to_string(k), .anchor = Anchor::Center, .offset = {ix, iy},
                                         .size = kItem, .color = palette::kWhite,
                                         .onClick = {menu, &M::OpenLevel, std::to_string(k)}});
    // The lock overlay: shown by its alpha.
    GameObject& lock = picture(s, item, {.name = "Lock", .picture = "🔒", .anchor = Anchor::BottomRight, .offset = {-10, -10},
                                         .size = {80, 80}});
    lock.get<Image>()->color.a = 0;
    // The lock lies over the button, so it must let touches through for OpenLevel to be called.
    lock.get<Image>()->raycastTarget = false;
    // Pushed in item order, because ActivateItem pairs icon and item by index.
    if (const Sprite* icon = s.engine().resources().load("Animals/Original/" + std::to_string(k))) menu.animalIcons.push_back(*icon);
    item.setActive(false);
  }
  button(s, choose, {.name = "BackButton", .picture = "⬅", .anchor = Anchor::BottomLeft, .offset = {30, -30}, .size = {150, 120},
                     .color = palette::kOcean, .onClick = {menu, &M::BackFromLevels}});
  choose.setActive(false);
  menu.itemSelectionPanel = &choose;
}

void registerJigsawScenes(Engine& e) {
  e.statics().add("AssignSprite", "difficultyType", AssignSprite::difficultyType);
  e.statics().add("AssignSprite", "levelNumber", AssignSprite::levelNumber);
  e.statics().add("JigsawGameController", "completeNum", JigsawGameController::completeNum);
  e.registerScene(scenes::kJigsawMainMenu, buildJigsawMenu);
  // Capturing d by reference works because kDifficulties is a namespace constant that lives as
  // long as the program.
  for (const jigsaw::Difficulty& d : jigsaw::kDifficulties)
    e.registerScene(scenes::jigsawBoard(d.name), [&d](Scene& s) { buildJigsawBoard(s, d); });
}

}  // namespace kt

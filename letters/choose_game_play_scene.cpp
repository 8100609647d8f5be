// Layout of the picture choice: Home, the letter on its badge, the sentence, the board whose
// frame of three slots is made anew for every turn, the tick and the stars, and the letter
// screens' sound player.
#include "letters/alpha_lesson_scenes.h"
#include "letters/alpha_pictures.h"
#include "letters/choose_game_play.h"
#include "platform/core/scene.h"
#include "shell/figures.h"
#include "shell/idle_motion.h"

namespace kt::letters {

namespace {
// Half of a size is used as a radius where a round shape is wanted; here sizes are width then
// height in canvas units.
constexpr Vec2 kTopButton{210, 96};
constexpr Vec2 kSlot{270, 270};
// Steps of 300 between slots 270 wide leave gaps of 30, and the frame's width below is three
// steps, 900.
constexpr float kSlotStep = 300, kBoardY = 50;
constexpr Vec2 kTick{110, 110};

TemplateRef frameTemplate() {
  return makeTemplate({.name = "ItemsParent", .build = [](GameObject& root) {
                         using namespace ui;
                         place(root, Anchor::Center, {0, kBoardY}, {3 * kSlotStep, kSlot.y});
                         // The middle slot sits at the frame's centre: k - 1 gives offsets of
                         // -300, 0 and 300. The names count from 1, so k = 0 makes Slot1.
                         for (int k = 0; k < 3; ++k) {
                           auto& slot = panel(root.scene(), root, {.name = "Slot" + std::to_string(k + 1),
                                                                   .anchor = Anchor::Center,
                                                                   .offset = {kSlotStep * static_cast<float>(k - 1), 0},
                                                                   .size = kSlot, .color = palette::kWhite,
                                                                   .radius = 44, .touch = false});
                           auto& breathe = slot.add<IdleMotion>();
                           breathe.amount = 0.025f;
                           // Phases of 0, 1.1 and 2.2 keep the three slots from swelling in step.
                           breathe.phase = static_cast<float>(k) * 1.1f;
                         }
                       }});
}

// The tick places itself against the top right corner of its parent, so whoever spawns it chooses
// the picture by choosing the parent. It takes no touches itself.
TemplateRef tickTemplate() {
  return makeTemplate({.name = "Correct", .build = [](GameObject& root) {
                         ui::place(root, ui::Anchor::TopRight, {-10, 10}, kTick);
                         auto& img = root.add<Image>();
                         img.sprite.emoji = "\u2705";
                         img.raycastTarget = false;
                       }});
}
}  // namespace

// The order matters after the sound player: the screen comes first, since its object is the canvas
// the rest hangs from, then the game component on that same object, then the visible parts, whose
// text and board handles are written back into the two components.
void buildChooseGamePlay(Scene& s) {
  using namespace ui;
  using U = ChooseUIController;
  auto& sounds = s.create("AlphaSoundController");
  addAlphaSoundController(sounds);

  auto& ui = buildScreen<U>(s, {.clickClip = "click", .music = "music_game"});
  auto& canvas = ui.gameObject();
  auto& game = canvas.add<ChooseGameController>();
  // Keeps the order of lessonPictures(), so a position in this list and one in the lesson table
  // mean the same picture.
  for (const LessonPicture& p : lessonPictures()) game.images_prefabs.push_back(spriteOf(p));
  // The frame, tick and stars are handed over as templates; none of them is placed in the scene
  // here.
  game.itemsParent = frameTemplate();
  game.correct_Prefab = tickTemplate();
  game.correctParticle_prefab = lessonParticles(true, {0, -230});  // over the board, under the sentence

  panel(s, canvas, {.name = "Backdrop", .color = Color::rgb(0xd9f4d0), .touch = false});
  button(s, canvas, {.name = "HomeButton", .label = "Home", .picture = "\U0001F3E0", .anchor = Anchor::TopLeft,
                     .offset = {24, 24}, .size = kTopButton, .color = palette::kBerry, .onClick = {ui, &U::Home}});
  // A radius of 60 on a 120 square makes the badge round.
  auto& badge = panel(s, canvas, {.name = "LetterBadge", .anchor = Anchor::TopRight, .offset = {-24, 18}, .size = {120, 120},
                                  .color = palette::kWhite, .radius = 60, .touch = false});
  ui.alphabetTxt = text(s, badge, {.name = "AlphabetTxt", .fontSize = 90, .color = palette::kBerry, .bold = true}).get<Text>();
  makeTouchable(s, badge, "pop");
  game.guidancetxt = text(s, canvas, {.name = "GuidanceTxt", .anchor = Anchor::Top, .offset = {0, 150}, .size = {1000, 70},
                                      .fontSize = 34, .color = palette::kInk, .bold = true})
                         .get<Text>();

  // The board: three decorations first, so that the turn's frame goes in at position 3.
  auto& board = group(s, canvas, {.name = "Board"});
  game.canvs = &board;
  struct Decor { const char* name; const char* picture; Anchor anchor; Vec2 at; };
  // One decoration more or less would shift the position at which the frame has to be inserted.
  for (const Decor& d : {Decor{"Bee", "\U0001F41D", Anchor::BottomLeft, {80, -70}},
                         Decor{"Flower", "\U0001F33B", Anchor::BottomRight, {-80, -70}},
                         Decor{"Cloud", "\u2601\uFE0F", Anchor::Bottom, {0, -40}}}) {
    auto& p = picture(s, board, {.name = d.name, .picture = d.picture, .anchor = d.anchor, .offset = d.at, .size = {80, 80}});
    auto& m = p.add<IdleMotion>();
    m.kind = IdleMotion::Kind::Bob;
    m.amount = 10;
  }
}

}  // namespace kt::letters

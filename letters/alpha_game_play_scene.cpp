// Layout of the letter introduction: Home, the sentence, the big letter on its card, three
// picture slots that pop in one by one, and the Next button that appears at the end.
#include "letters/alpha_game_play.h"
#include "letters/alpha_pictures.h"
#include "platform/core/scene.h"
#include "shell/figures.h"
#include "shell/idle_motion.h"
#include "shell/pop_in_tween.h"
#include "shell/wobble.h"

namespace kt::letters {

namespace {
constexpr Vec2 kTopButton{210, 96};
constexpr Vec2 kLetterCard{240, 270};
// The card spans x from -440 to -200 around this centre, which leaves 25 units before the first
// slot's left edge at -175.
constexpr float kLetterX = -320;
constexpr Vec2 kSlot{190, 190};
// The slot centres fall at -80, 135 and 350. A step of 215 with slots 190 wide leaves gaps of 25.
constexpr float kSlotX0 = -80, kSlotStep = 215, kRowY = 0;
constexpr Vec2 kNextButton{280, 120};
}  // namespace

void buildAlphaGamePlay(Scene& s) {
  using namespace ui;
  using U = AlphaUIController;
  auto& ui = buildScreen<U>(s, {.clickClip = "click", .music = "music_menu"});
  auto& canvas = ui.gameObject();
  auto& game = canvas.add<AlphaGameController>();
  // The order must stay that of lessonPictures(), because the saved item number indexes this list
  // directly.
  for (const LessonPicture& p : lessonPictures()) game.itemSprites.push_back(spriteOf(p));

  auto& back = panel(s, canvas, {.name = "Backdrop", .color = Color::rgb(0xffe9a8), .touch = false});
  panel(s, back, {.name = "Floor", .anchor = Anchor::Bottom, .size = {4000, 60}, .color = palette::kGrass, .touch = false});
  auto& sun = picture(s, back, {.name = "Sun", .picture = "\U0001F31E", .anchor = Anchor::TopRight, .offset = {-60, 30},
                                .size = {90, 90}});
  sun.add<IdleMotion>().kind = IdleMotion::Kind::Sway;
  sun.get<IdleMotion>()->amount = 10;

  button(s, canvas, {.name = "HomeButton", .label = "Home", .picture = "\U0001F3E0", .anchor = Anchor::TopLeft,
                     .offset = {24, 24}, .size = kTopButton, .color = palette::kBerry, .onClick = {ui, &U::Home}});
  // Built without words; AlphaGameController::start() writes the sentence once it knows the
  // letter.
  game.guidanceTxt = text(s, canvas, {.name = "GuidanceTxt", .anchor = Anchor::Top, .offset = {0, 140}, .size = {900, 70},
                                      .fontSize = 44, .color = palette::kInk, .bold = true})
                         .get<Text>();

  auto& card = panel(s, canvas, {.name = "LetterCard", .anchor = Anchor::Center, .offset = {kLetterX, kRowY},
                                 .size = kLetterCard, .color = palette::kWhite, .radius = 50, .touch = false});
  game.alphabetTxt = text(s, card, {.name = "AlphabetTxt", .text = "A", .fontSize = 230, .color = palette::kBerry,
                                    .outline = palette::kWhite, .bold = true})
                         .get<Text>();
  makeTouchable(s, card, "pop");

  // The group serves as an origin at the centre of the canvas, so the slot offsets below count
  // from there.
  auto& slots = group(s, canvas, {.name = "ItemImage", .anchor = Anchor::Center, .offset = {0, kRowY}, .size = {1, 1}});
  game.itemImage = &slots;
  // GenerateItem finds the slots by child index, so the order of creation is the order of
  // appearance. Another child added to the group ahead of them would shift the pictures. The count
  // of three matches the default itemsPerLevel; a higher value there would need more slots, since
  // a picture without a slot is spoken but not shown.
  for (int i = 0; i < 3; ++i) {
    auto& slot = picture(s, slots, {.name = "Item" + std::to_string(i + 1), .anchor = Anchor::Center,
                                    .offset = {kSlotX0 + kSlotStep * static_cast<float>(i), 0}, .size = kSlot});
    slot.add<PopInTween>();
    slot.add<Wobble>();
    slot.add<Items>();
    auto& bob = slot.add<IdleMotion>();
    bob.kind = IdleMotion::Kind::Bob;
    bob.amount = 6;
    // Phases 0, 1 and 2 keep the three pictures from bobbing in step.
    bob.phase = static_cast<float>(i);
    // Hidden until GenerateItem has given the slot its picture and activates it.
    slot.setActive(false);
  }

  auto& next = button(s, canvas, {.name = "NextButton", .label = "Next", .picture = "\u27A1\uFE0F", .anchor = Anchor::Bottom,
                                  .offset = {0, -76}, .size = kNextButton, .color = palette::kGrass,
                                  .onClick = {ui, &U::Next}, .fontSize = 52});
  next.add<PopInTween>();
  next.add<IdleMotion>().amount = 0.05f;
  // These handles let opened() hide the button and ActivateNextBtn show it again. Without them
  // both would skip the button, and it would be on screen from the beginning.
  ui.nextBt = &next;
  ui.nextText = next.find("Label");
}

}  // namespace kt::letters

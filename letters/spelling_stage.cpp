/*
 * Builds the common parts of a word-game scene: camera, background music, sound player, the object
 * for the UI controller, the Home button and the level-complete panel. buildWordStage hands back
 * the objects that the caller still has to equip. The panel is built hidden, and its child order
 * is a contract with showLevelCard, which finds the pieces by index.
 */
#include "letters/spelling_stage.h"

#include "letters/matching_sound_controller.h"
#include "platform/core/renderables.h"
#include "platform/core/transform.h"
#include "platform/core/ui.h"
#include "shell/screen.h"

namespace kt {

namespace {
constexpr float kMusicVolume = 0.35f;
constexpr Vec2 kHomeSize{150, 120};
constexpr Vec2 kCardSize{760, 500};
constexpr Vec2 kCardButton{280, 130};
constexpr Color kBackground = Color::rgb(0xdff3ff);
// The cards share one name, so that a path finds whichever is shown.
struct Card { const char* title; Color color; };
constexpr Card kCards[] = {{"Well done!", Color::rgb(0xfff7e6)}, {"Hooray!", Color::rgb(0xe9fbe0)}};
}  // namespace

Stage buildWordStage(Scene& s, GameObject& canvas) {
  // The 5 is half the visible height, which gives the 10 world units that the layout counts on.
  flatCamera(s, 5, kBackground);

  GameObject& music = s.create("BgSound");
  auto& bg = music.add<AudioSource>();
  bg.clip = {"music_game"};
  bg.loop = true;
  bg.playOnAwake = true;
  bg.volume = kMusicVolume;

  GameObject& player = s.create("SoundController");
  player.add<AudioSource>();
  auto& sound = player.add<SoundController>();
  // The position in the list counts: the empty fifth entry holds its slot so that "pop" stays at
  // index 5.
  sound.soundClips = {{"click"}, {"success"}, {"wrong"}, {"complete"}, {}, {"pop"}};
  sound.bgSound = &music;

  GameObject& uiObj = s.create("UIController", &canvas);
  return {uiObj, sound};
}

TemplateRef sparkleTemplate() {
  return makeTemplate({.name = "Sparkle", .build = [](GameObject& root) {
                         auto& p = root.add<ParticleEffect>();
                         p.preset = ParticlePresetKind::Stars;
                         p.playOnAwake = true;
                       }});
}

GameObject& homeButton(Scene& s, GameObject& canvas, ui::OnClick onClick) {
  return ui::button(s, canvas, {.name = "HomeButton", .picture = "🏠", .anchor = ui::Anchor::TopLeft, .offset = {30, 30},
                                .size = kHomeSize, .color = ui::palette::kSun, .onClick = std::move(onClick)});
}

GameObject& levelCompletePanel(Scene& s, GameObject& canvas, const HomeNext& buttons) {
  using namespace ui;
  GameObject& panelRoot = group(s, canvas, {.name = "LevelCmpPanel"});
  // The backdrop must be the first child, since showLevelCard takes child 0 for it and draws a
  // card from the rest.
  panel(s, panelRoot, {.name = "Backdrop", .color = Color::rgb(0x35405a, 0.55f)});
  for (const Card& k : kCards) {
    GameObject& card = panel(s, panelRoot, {.name = "Card", .anchor = Anchor::Center, .size = kCardSize, .color = k.color,
                                            .radius = 50});
    text(s, card, {.name = "Title", .text = k.title, .anchor = Anchor::Top, .offset = {0, 30}, .size = {700, 90},
                   .fontSize = 64, .bold = true});
    button(s, card, {.name = "HomeButton", .label = "Home", .picture = "🏠", .anchor = Anchor::BottomLeft, .offset = {50, -40},
                     .size = kCardButton, .color = palette::kSun, .onClick = buttons.home});
    button(s, card, {.name = "NextButton", .label = "Next", .picture = "▶", .anchor = Anchor::BottomRight, .offset = {-50, -40},
                     .size = kCardButton, .color = palette::kGrass, .onClick = buttons.next});
    // The reward group has to be the fourth piece of the card, after the title and the two
    // buttons, because showLevelCard looks for it at child 3.
    GameObject& reward = group(s, card, {.name = "Reward", .anchor = Anchor::Center, .offset = {0, -30}, .size = {700, 200}});
    // The picture comes before the text: showLevelCard reads them as children 0 and 1 of this
    // group.
    picture(s, reward, {.name = "Praise", .picture = "🏆", .anchor = Anchor::Left, .offset = {60, 0}, .size = {170, 160}});
    text(s, reward, {.name = "RewardText", .text = "", .anchor = Anchor::Right, .offset = {-20, 0}, .size = {480, 120},
                     .fontSize = 42, .color = palette::kInk, .bold = true});
    // Cards start hidden so that the one showLevelCard activates is the one seen.
    card.setActive(false);
  }
  panelRoot.setActive(false);
  return panelRoot;
}

}  // namespace kt

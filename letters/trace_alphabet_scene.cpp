// Layout of the letter tracing screen: the tracing camera (one world unit per canvas unit),
// the cheering backdrop, Home and Again, the instruction, the letter's place, the pointer
// hand, the star that lights when the letter is done, the level-complete panel and the
// letter screens' sound player.
#include "letters/alpha_lesson_scenes.h"
#include "letters/alpha_sound_controller.h"
#include "letters/letter_templates.h"
#include "letters/trace_alphabet.h"
#include "letters/ui_place.h"
#include "platform/core/renderables.h"
#include "platform/core/scene.h"
#include "shell/figures.h"
#include "shell/idle_motion.h"

namespace kt::letters {

namespace {
constexpr int kCoinsPerLetter = 10;
constexpr int kCoinsForTheAlphabet = 100;
constexpr Vec2 kTopButton{210, 96};
constexpr float kLetterY = -60;  // the letter sits a little below the centre, under the instruction
constexpr Vec2 kHandSize{90, 90};
constexpr Vec2 kCard{640, 380};
constexpr Color kPaper = Color::rgb(0xfff6d8);  // the backdrop's own colour

TemplateRef celebration(ParticlePresetKind kind, const char* name, Vec2 offset) {
  return makeTemplate({.name = name, .build = [kind, offset](GameObject& root) {
                         auto& rt = root.add<RectTransform>();
                         rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
                         rt.sizeDelta = {10, 10};
                         rt.anchoredPosition = offset;
                         root.add<ParticleEffect>().preset = kind;
                       }});
}
}  // namespace

TemplateRef lessonParticles(bool stars, Vec2 offset) {
  return celebration(stars ? ParticlePresetKind::Stars : ParticlePresetKind::Confetti, stars ? "Stars" : "Confetti", offset);
}

void addAlphaSoundController(GameObject& obj) {
  auto& snd = obj.add<AlphaSoundController>();
  snd.clips = {{"success"}, {"wrong"}, {"complete"}, {"chime"}};
  obj.add<AudioSource>().clip = {"pop"};
}

void buildTraceAlphabet(Scene& s) {
  using namespace ui;
  using G = GameManager1;
  flatCamera(s, 360, kPaper);

  auto& sounds = s.create("AlphaSoundController");
  addAlphaSoundController(sounds);

  // The game manager makes the letter when it wakes, once the scene's build closes, under the
  // letter's place made below.
  auto& gm = buildScreen<G>(s, {.clickClip = "click", .music = "music_game"});
  gm.coinsEarnedPerLvl = kCoinsPerLetter;
  gm.coinsOnGameCmp = kCoinsForTheAlphabet;
  gm.shapePrefabCapital = capitalLetterTemplates();
  gm.shapePrefabSmall = smallLetterTemplates();
  gm.levelUpPartcles_prefab = lessonParticles(false);
  auto& canvas = gm.gameObject();

  GameObject& backdrop = s.spawn(*backdropTemplate(), &canvas);
  backdrop.setSiblingIndex(0);
  // The camera clears to the backdrop's own colour: one full-screen layer less to draw a frame.
  if (auto* img = backdrop.get<Image>()) img->setEnabled(false);
  for (auto [name, pic, anchor, at] : {std::tuple{"Pencil", "\u270F\uFE0F", Anchor::BottomLeft, Vec2{70, -70}},
                                       std::tuple{"Crayon", "\U0001F58D\uFE0F", Anchor::BottomRight, Vec2{-70, -70}}}) {
    auto& p = picture(s, canvas, {.name = name, .picture = pic, .anchor = anchor, .offset = at, .size = {90, 90}});
    auto& m = p.add<IdleMotion>();
    m.kind = IdleMotion::Kind::Sway;
    m.amount = 8;
    makeTouchable(s, p, "pop");
  }

  button(s, canvas, {.name = "HomeButton", .label = "Home", .picture = "\U0001F3E0", .anchor = Anchor::TopLeft,
                     .offset = {24, 24}, .size = kTopButton, .color = palette::kBerry, .onClick = {gm, &G::Home}});
  button(s, canvas, {.name = "ResetButton", .label = "Again", .picture = "\U0001F504", .anchor = Anchor::TopRight,
                     .offset = {-24, 24}, .size = kTopButton, .color = palette::kOcean, .onClick = {gm, &G::ResetShape}});
  gm.headerText = text(s, canvas, {.name = "HeaderText", .anchor = Anchor::Top, .offset = {0, 112}, .size = {900, 64},
                                   .fontSize = 42, .color = palette::kInk, .bold = true})
                      .get<Text>();

  auto& parent = s.create("ShapeParent", &canvas);
  addUiRect(parent, {0, kLetterY}, {600, 500});
  gm.shapeParent = &parent;

  // Lights up while a finished letter waits for the next stage.
  auto& star = picture(s, canvas, {.name = "NextButton", .picture = "\u2B50", .anchor = Anchor::TopRight, .offset = {-70, 136},
                                   .size = {80, 80}});
  star.add<Animator>();
  star.add<IdleMotion>().amount = 0.08f;

  auto& hand = s.create("PointerHand", &canvas);
  addUiRect(hand, {0, 0}, kHandSize).pivot = {0.35f, 0.9f};  // the fingertip on the finger
  auto& himg = hand.add<Image>();
  himg.sprite.emoji = "\U0001F446";
  himg.raycastTarget = false;
  himg.setEnabled(false);
  gm.hand = &hand;

  // The card itself is the panel, so that its first child, the reward text, draws over it.
  auto& panel_ = panel(s, canvas, {.name = "LevelCmpPanel", .anchor = Anchor::Center, .size = kCard,
                                   .color = palette::kCream, .radius = 50});
  text(s, panel_, {.name = "RewardTxt", .text = "REAWRD: 0 COINS", .anchor = Anchor::Center, .offset = {0, 10},
                   .size = {600, 80}, .fontSize = 52, .color = palette::kOutline, .bold = true});
  text(s, panel_, {.name = "Well", .text = "Well done!", .anchor = Anchor::Top, .offset = {0, 40}, .size = {560, 90},
                   .fontSize = 64, .color = palette::kBerry, .bold = true});
  auto& trophy = picture(s, panel_, {.name = "Trophy", .picture = "\U0001F3C6", .anchor = Anchor::Bottom,
                                     .offset = {0, -30}, .size = {120, 120}});
  trophy.add<IdleMotion>().amount = 0.08f;
  panel_.setActive(false);
  gm.levelCmpPanel = &panel_;
}

}  // namespace kt::letters

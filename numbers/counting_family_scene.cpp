// The frame the four balloon and ball screens share: a bright sky with drifting clouds, the
// camera with its wobble, the sound player, Home and the sound button, the target, the
// progress slider, ten balloons to pop and the level-complete panel.
#include "numbers/counting_family.h"

#include "numbers/counting_idle.h"
#include "numbers/counting_sound_controller.h"
#include "platform/core/engine.h"
#include "platform/world/tween_animation.h"
#include "platform/world/tween_presets.h"

namespace kt {

namespace {
using namespace ui;

// Side of the Home and sound buttons, which sit side by side: 24 + 100 leaves a gap of 20 before
// the second one at 144.
constexpr Vec2 kRoundButton{100, 100};
constexpr float kPopBalloon = 84;
// Rows start 190 below the top and lie 100 apart. With balloons 84 high that leaves 16 between
// rows, and the fifth row starts at 590.
constexpr float kPopTop = 190, kPopStep = 100;
constexpr Color kBalloonColors[] = {Color::rgb(0xff6f91), Color::rgb(0xffc83d), Color::rgb(0x7ed957),
                                    Color::rgb(0x4d9de0), Color::rgb(0xb388ff)};
const char* const kPraise[] = {"Well done!", "Great job!", "You are a star!", "Super!", "Brilliant!"};

// `size` is the cloud's height, and the width is 1.4 times that, so 2.4 gives 3.36 by 2.4. The
// speeds differ so that the clouds do not move as one block.
struct Cloud { Vec3 at; float size; float speed; };
constexpr Cloud kClouds[] = {{{-5, 3.2f, 4}, 2.4f, 0.25f}, {{2, 1.2f, 4}, 1.8f, 0.18f}, {{7, -2.5f, 4}, 2.8f, 0.3f},
                             {{-8, -0.8f, 4}, 2.0f, 0.22f}};

// The template's build step adds the particles to the root later, when an instance is made, so
// `kind` is captured by value. At z -2 the effect lies nearer to the camera, at z -10, than things
// placed at z 0.
TemplateRef effect(const char* name, ParticlePresetKind kind) {
  return makeTemplate({.name = name, .position = {0, 0, -2}, .build = [kind](GameObject& root) {
                         root.add<ParticleEffect>().preset = kind;
                       }});
}

// Builds what lies outside the canvas: camera, clouds, sound player and music. The player needs
// handles to both the camera and the music object, so all of them are made here together.
void worldScenery(Scene& s, CountingFamilyScreen& screen, const FamilyLook& look) {
  GameObject& camObj = flatCamera(s, 5, look.sky, {0, look.cameraY, -10}).gameObject();
  // A gentle wobble for a wrong answer.
  camObj.add<TweenAnimation>().animations.push_back(tweens::shake("shake", 0.12f, 0.45f, 4));

  for (const Cloud& c : kClouds) {
    GameObject& cloud = s.create("Cloud");
    // Cloud heights are relative to the camera. With a cameraY of 2 the first cloud goes to 5.2
    // instead of 3.2 and keeps its place in the view.
    cloud.transform().setPosition({c.at.x, c.at.y + look.cameraY, c.at.z});
    auto& sr = cloud.add<SpriteRenderer>();
    sr.sprite.emoji = "☁️";
    sr.size = {c.size * 1.4f, c.size};
    // Far below the order of the other sprites, such as the basket's 2, so the clouds stay in the
    // background.
    sr.sortingOrder = -10;
    cloud.add<Drift>().speed = c.speed;
  }

  GameObject& sound = s.create("SoundController");
  sound.add<AudioSource>();
  auto& player = sound.add<CountingSoundController>();
  // The order must follow CountingSoundController::Clip, which is used as the index: "click" is
  // kButton at 0 and "pop" is kBalloonPop at 5. Inserting a clip in the middle would shift every
  // later sound.
  player.soundClips = {{"click"}, {"success"}, {"wrong"}, {"complete"}, {"chime"}, {"pop"}};
  player.aplauseStrings.assign(std::begin(kPraise), std::end(kPraise));
  // The player looks for a TweenAnimation on this object when a wrong answer comes, so the shake
  // has to be on the camera itself.
  player.cam = &camObj;
  GameObject& music = s.create("BgSound");
  auto& loop = music.add<AudioSource>();
  loop.clip = {"music_game"};
  loop.loop = true;
  // Started by the sound player once the switch is applied, never before.
  loop.playOnAwake = false;
  loop.volume = 0.35f;
  // The player gets the object and not just its source, because it turns the music on and off by
  // activating the whole object.
  player.bgSound = &music;
  (void)screen;
}

// Fills in the screen's handles homeBtn, soundBtn, targetNumTxt and slider as it goes. Code that
// uses them, like the scene builder setting the slider's maximum, must run afterwards.
void topBar(Scene& s, GameObject& canvas, CountingFamilyScreen& screen, const FamilyLook& look) {
  using C = CountingFamilyScreen;
  screen.homeBtn = &button(s, canvas, {.name = "HomeButton", .picture = "🏠", .anchor = Anchor::TopLeft,
                                       .offset = {24, 20}, .size = kRoundButton, .color = palette::kOcean,
                                       .onClick = {screen, "Home"}});
  screen.soundSprites = {Sprite{.name = "SoundOn", .emoji = "🔊", .file = {}, .color = {}}, Sprite{.name = "SoundOff", .emoji = "🔇", .file = {}, .color = {}}};
  screen.soundBtn = &button(s, canvas, {.name = "SoundButton", .picture = "🔊", .anchor = Anchor::TopLeft,
                                        .offset = {144, 20}, .size = kRoundButton, .color = palette::kGrass,
                                        .onClick = {screen, &C::ControllSound}});

  auto& card = panel(s, canvas, {.name = "TargetCard", .anchor = Anchor::Top, .offset = {0, 92}, .size = {330, 130},
                                 .color = palette::kCream, .radius = 40});
  // The card panel itself becomes the button, so the target can be asked for again without a
  // separate control.
  card.add<Button>().bind(screen, &C::SayTarget);
  text(s, card, {.name = "Prompt", .text = look.prompt, .anchor = Anchor::Left, .offset = {22, 0}, .size = {140, 110},
                 .fontSize = 44, .color = palette::kInk, .bold = true});
  // Created without text. In the balloon counting scene CountingGameController::start() writes the
  // number through the handle stored below.
  auto& target = text(s, card, {.name = "TargetNumTxt", .anchor = Anchor::Right, .offset = {-18, 0},
                                .size = {170, 120}, .fontSize = 92, .color = palette::kBerry,
                                .outline = palette::kWhite, .bold = true});
  target.add<TweenAnimation>().animations.push_back(tweens::pulse("scale", 0.12f, 1.6f));
  // The prepared tween plays once on start, and the Pulse added next replays it at its own
  // interval. Pulse does nothing on an object without a TweenAnimation.
  target.get<TweenAnimation>()->playOnStart = true;
  target.add<Pulse>();
  screen.targetNumTxt = target.get<Text>();

  auto& bar = panel(s, canvas, {.name = "SliderBack", .anchor = Anchor::TopRight, .offset = {-24, 34},
                                .size = {260, 72}, .color = palette::kCream, .radius = 36, .touch = false});
  picture(s, bar, {.name = "Star", .picture = "⭐", .anchor = Anchor::Right, .offset = {-6, 0}, .size = {60, 60}});
  auto& sl = group(s, bar, {.name = "Slider", .anchor = Anchor::Left, .offset = {18, 0}, .size = {176, 30}});
  auto& slider = sl.add<Slider>();
  slider.minValue = 0;
  // A default of five steps. A scene may set another maximum once the frame is built.
  slider.maxValue = 5;
  screen.slider = &slider;
}

// Lays out two columns of five and stores them in order, so that index k in balloonImages matches
// both the name BalloonImage k and the action PopBalloon k. Clearing first keeps that match if the
// list already held entries.
void popBalloons(Scene& s, GameObject& canvas, CountingFamilyScreen& screen) {
  screen.balloonImages.clear();
  for (int k = 0; k < 10; ++k) {
    // Indices 0 to 4 go down the left edge and 5 to 9 down the right. For example, k = 7 is on the
    // right in row 2, at 190 + 2 * 100 = 390 from the top.
    bool left = k < 5;
    int row = k % 5;
    // Since k is the row or the row plus 5, the colour index comes to twice the row modulo 5. Both
    // columns thus show the same sequence 0, 2, 4, 1, 3, and no colour repeats within a column.
    auto& b = button(s, canvas, {.name = "BalloonImage" + std::to_string(k), .picture = "🎈",
                                 .anchor = left ? Anchor::TopLeft : Anchor::TopRight,
                                 .offset = {left ? 18.f : -18.f, kPopTop + row * kPopStep},
                                 .size = {kPopBalloon, kPopBalloon}, .color = kBalloonColors[(k + row) % 5],
                                 .onClick = {screen, "PopBalloon" + std::to_string(k)}});
    // Each balloon starts 0.7 radians after the one before, so neighbours do not rise and sink
    // together. The last one is at 6.3, about a full turn, and so moves almost in step with the
    // first.
    b.add<Bob>().phase = static_cast<float>(k) * 0.7f;
    screen.balloonImages.emplace_back(&b);
  }
}

// Prepares the panel and the big star in advance and leaves both inactive. The screen keeps
// handles to them, so finishing a level only has to show what is already there.
void completePanel(Scene& s, GameObject& canvas, CountingFamilyScreen& screen) {
  auto& card = panel(s, canvas, {.name = "LevelCmpPanel", .anchor = Anchor::Center, .offset = {0, 20},
                                 .size = {620, 450}, .color = palette::kCream, .radius = 50});
  // The reward line is the panel's first child.
  text(s, card, {.name = "RewardTxt", .anchor = Anchor::Center, .offset = {0, -20}, .size = {560, 70},
                 .fontSize = 44, .color = palette::kInk, .bold = true});
  text(s, card, {.name = "Title", .text = "Well done!", .anchor = Anchor::Top, .offset = {0, 30}, .size = {400, 90},
                 .fontSize = 68, .color = palette::kBerry, .outline = palette::kWhite, .bold = true});
  for (float x : {-250.f, 250.f})
    picture(s, card, {.name = "Trophy", .picture = "🏆", .anchor = Anchor::Top, .offset = {x, 40}, .size = {80, 80}});
  button(s, card, {.name = "NextButton", .label = "Next", .picture = "▶️", .anchor = Anchor::Bottom,
                   .offset = {0, -30}, .size = {280, 120}, .color = palette::kGrass, .onClick = {screen, "Next"}});
  card.add<TweenAnimation>().animations.push_back(tweens::appear("appear", {1, 1, 1}, 0.5f));
  card.get<TweenAnimation>()->playOnStart = true;
  screen.levelCmpPanel = &card;
  // Hidden only after its children and tween are in place. CountingUIController::opened() hides it
  // again when the screen opens.
  card.setActive(false);

  auto& stars = picture(s, canvas, {.name = "StarsImg", .picture = "🌟", .anchor = Anchor::Center,
                                    .size = {260, 260}});
  screen.starsImg = &stars;
  stars.setActive(false);
}

// The canvas counterpart of effect(): the root gets a RectTransform so that it can be placed among
// user-interface elements, where a plain world position would not do.
TemplateRef uiEffect(const char* name, ParticlePresetKind kind) {
  return makeTemplate({.name = name, .build = [kind](GameObject& root) {
                         auto& rt = root.add<RectTransform>();
                         rt.sizeDelta = {10, 10};
                         root.add<ParticleEffect>().preset = kind;
                       }});
}

}  // namespace

TemplateRef uiConfettiEffect() { return uiEffect("Confetti", ParticlePresetKind::Confetti); }
TemplateRef uiStarsEffect() { return uiEffect("Stars", ParticlePresetKind::Stars); }
// Same names and presets as the canvas versions above, but for world objects such as the
// collector. Mixing them up would give a root with the wrong kind of placement.
TemplateRef confettiEffect() { return effect("Confetti", ParticlePresetKind::Confetti); }
TemplateRef starsEffect() { return effect("Stars", ParticlePresetKind::Stars); }
TemplateRef sparksEffect() { return effect("Sparks", ParticlePresetKind::Sparks); }

// Puts the shared frame together and returns the screen's own object as the canvas, so the caller
// can add its own widgets to it. The screen's handles are ready for use only after this returns.
GameObject& buildFamilyFrame(Scene& s, CountingFamilyScreen& screen, const FamilyLook& look) {
  worldScenery(s, screen, look);
  GameObject& canvas = screen.gameObject();
  topBar(s, canvas, screen, look);
  popBalloons(s, canvas, screen);
  completePanel(s, canvas, screen);
  return canvas;
}

}  // namespace kt

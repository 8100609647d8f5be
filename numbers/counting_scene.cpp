// The balloon counting scene: balloons with sums rise from the grass; the child drags the ones
// that make the target into the basket under the helicopter.
#include "numbers/counting_scenes.h"

#include "numbers/counting_balloons.h"
#include "numbers/counting_game_controller.h"
#include "numbers/counting_idle.h"
#include "numbers/counting_ui_controller.h"
#include "platform/core/engine.h"
#include "platform/world/colliders2d.h"
#include "numbers/counting_sound_controller.h"
#include "shell/scene_names.h"

namespace kt {

namespace {
constexpr int kCoinsByLvlCmp = 10;
// Right answers needed to fill the slider, in place of the frame's default maximum.
constexpr float kCorrectPerLevel = 5;
constexpr Vec3 kTemplateAt[] = {{-4.4f, -6.5f, 0}, {-2.6f, -6.5f, 0}, {-0.8f, -6.5f, 0}, {1.0f, -6.5f, 0}};
// With the size below, the catching zone spans x 2.2 to 4.8 and y -2.7 to -0.5, clear of the
// balloon columns, the last of which is at x 1.0.
constexpr Vec3 kCollectorAt{3.5f, -1.6f, 0};
constexpr Vec2 kCollectorSize{2.6f, 2.2f};
constexpr Vec3 kHelicopterAt{3.5f, 1.6f, 0.5f};
}  // namespace

// The running number gives each sprite its own name, Balloon0 to Balloon5, in the order of the
// discs.
std::vector<Sprite> balloonColours() {
  std::vector<Sprite> out;
  int k = 0;
  for (const char* disc : {"🔴", "🟡", "🟢", "🔵", "🟣", "🟠"})
    out.push_back(Sprite{.name = "Balloon" + std::to_string(k++), .emoji = disc, .file = {}, .color = {}});
  return out;
}

// `check` is handed on to the Collector unchanged, which lets the scenes share one basket. The
// balloon counting scene passes 0.
GameObject& buildCollector(Scene& s, int check) {
  GameObject& basket = s.create("Collector");
  basket.transform().setPosition(kCollectorAt);
  auto& zone = basket.add<BoxCollider2D>();
  // As a trigger the zone detects a balloon dragged into it without pushing it away.
  zone.isTrigger = true;
  zone.size = kCollectorSize;
  auto& pic = basket.add<SpriteRenderer>();
  pic.sprite.emoji = "🧺";
  pic.size = {kCollectorSize.x, kCollectorSize.y};
  pic.sortingOrder = 2;
  auto& c = basket.add<Collector>();
  c.check = check;
  c.partcles = {confettiEffect(), sparksEffect()};
  c.star_prefab = starsEffect();
  c.stars_prefab = starsEffect();
  return basket;
}

// The position must be set here, before the scene starts, because Hover takes its resting height
// from it in start().
GameObject& buildHelicopter(Scene& s) {
  GameObject& h = s.create("Helicopter");
  h.transform().setPosition(kHelicopterAt);
  auto& sr = h.add<SpriteRenderer>();
  sr.sprite.emoji = "🚁";
  sr.size = {2.4f, 2.4f};
  h.add<Hover>();
  return h;
}

// The frame comes first, since it creates the slider and target text that the later lines use. The
// game controller comes last and is linked to the screen only through the target text.
void buildCountingGamePlay(Scene& s) {
  auto& ui = buildScreen<CountingUIController>(s);
  ui.coinsByLvlCmp = kCoinsByLvlCmp;
  // The same words CountingGameController::start() speaks before the number, so both should be
  // changed together.
  ui.promptLead = "Find balloons having result of ";
  GameObject& canvas = buildFamilyFrame(s, ui, {.sky = Color::rgb(0x9fd8ff), .prompt = "Find", .cameraY = 0});
  ui.slider->maxValue = kCorrectPerLevel;
  ui.levelTxt = ui::text(s, canvas, {.name = "LevelTxt", .anchor = ui::Anchor::TopRight, .offset = {-24, 112},
                                     .size = {260, 44}, .fontSize = 32, .color = ui::palette::kInk, .bold = true})
                    .get<Text>();
  ui.wrongStars_prefab = uiStarsEffect();
  ui.levelUp_particle = uiConfettiEffect();
  // The screen keeps this handle so that LevelCompleted() can take the helicopter away.
  ui.helicopter = &buildHelicopter(s);
  buildCollector(s, 0);

  GameObject& game = s.create("GameController");
  auto& g = game.add<CountingGameController>();
  // Four templates that differ only in where they start, giving the balloons four columns to rise
  // in.
  for (const Vec3& at : kTemplateAt) g.balloon_Prefab.push_back(balloonTemplate("Balloon", at));
  g.ballonSprites = balloonColours();
  g.balloonsParent = &s.create("Balloons");
  g.targetNumTxt = ui.targetNumTxt;
}

// Makes the static flags reachable by name and registers a builder for each scene. Nothing is
// built here.
void registerCountingScenes(Engine& e) {
  CountingSoundController::addStatics(e);
  CountingUIController::addStatics(e);
  e.registerScene(scenes::kCountingGamePlay, buildCountingGamePlay);
  e.registerScene(scenes::kCountingGamePlay1, buildCountingGamePlay1);
  e.registerScene(scenes::kCountingGamePlay2, buildCountingGamePlay2);
  e.registerScene(scenes::kCountingGamePlay3, buildCountingGamePlay3);
}

}  // namespace kt

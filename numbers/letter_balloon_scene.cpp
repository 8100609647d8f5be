// The letter balloon scene: the counting game's sky, basket and helicopter, with letters.
#include "numbers/counting_balloons.h"
#include "numbers/counting_scenes.h"
#include "numbers/letter_balloon_controller.h"
#include "platform/core/engine.h"

namespace kt {

namespace {
constexpr int kCoinsByLvlCmp = 10;
constexpr int kCoinsByGameCmp = 100;
// This is a net count, since SubtractSliderValue takes steps back: four right catches and one
// wrong leave the slider at 3 of 5.
constexpr float kCorrectPerLevel = 5;
constexpr Vec3 kTemplateAt[] = {{-4.4f, -6.5f, 0}, {-2.6f, -6.5f, 0}, {-0.8f, -6.5f, 0}, {1.0f, -6.5f, 0}};
}  // namespace

// buildFamilyFrame has to run before the maxValue line, which needs game.slider to be set.
// balloon_Prefab must not end up empty, or GenerateBalloons returns without spawning.
void buildCountingGamePlay2(Scene& s) {
  auto& game = buildScreen<AlphabetGameController>(s);
  game.coinsByLvlCmp = kCoinsByLvlCmp;
  game.promptLead = "Find the letter ";
  game.coinsByGameCmp = kCoinsByGameCmp;
  buildFamilyFrame(s, game, {.sky = Color::rgb(0xffd6e8), .prompt = "Find"});
  game.slider->maxValue = kCorrectPerLevel;
  game.wrongStars_prefab = uiStarsEffect();
  game.stars_prefab = uiStarsEffect();
  game.levelUp_particle = uiConfettiEffect();
  game.helicopter = &buildHelicopter(s);
  buildCollector(s, 1);
  for (const Vec3& at : kTemplateAt) game.balloon_Prefab.push_back(balloonTemplate("Balloon", at));
  game.ballonSprites = balloonColours();
  game.balloonsParent = &s.create("Balloons");
}

}  // namespace kt

// The two ball scenes: balls with sums or letters wander over a bright field.
#include "numbers/counting_scenes.h"
#include "numbers/letter_ball_controller.h"
#include "numbers/number_ball.h"
#include "numbers/number_ball_controller.h"
#include "platform/core/engine.h"

namespace kt {

namespace {
constexpr int kCoinsByLvlCmp = 10;
constexpr int kCoinsByGameCmp = 100;
const std::vector<int> kNoOfItems{4, 5, 6, 7, 8};
// The camera looks 1.5 higher, so that the balls' box, symmetric about 0 as their wandering
// needs (velocities are drawn from the box), sits between the target card and the bottom.
constexpr float kCameraY = 1.5f;
constexpr Vec3 kSpots[] = {{-3.6f, 1.2f, 0}, {-1.2f, 1.2f, 0}, {1.2f, 1.2f, 0}, {3.6f, 1.2f, 0},
                           {-3.6f, -1.2f, 0}, {-1.2f, -1.2f, 0}, {1.2f, -1.2f, 0}, {3.6f, -1.2f, 0}};

void ballField(Scene& s, BallFamilyScreen& game, Color sky) {
  buildFamilyFrame(s, game, {.sky = sky, .prompt = "Find", .cameraY = kCameraY});
  game.noOfItems = kNoOfItems;
  GameObject& spots = s.create("Positions");
  for (const Vec3& at : kSpots) {
    GameObject& spot = s.create("Position", &spots);
    spot.transform().setPosition(at);
    game.positions.emplace_back(&spot);
  }
  game.ball_prefab = ballTemplate();
  game.stars_prefab = uiStarsEffect();
  game.levelUp_partcle = uiConfettiEffect();
  game.coinsByLvlCmp = kCoinsByLvlCmp;
  game.ballSprites = balloonColours();
}

}  // namespace

void buildCountingGamePlay1(Scene& s) {
  auto& game = buildScreen<BallGameController>(s);
  ballField(s, game, Color::rgb(0xc8f0c0));
  game.promptLead = "Find balls having result of ";
}

void buildCountingGamePlay3(Scene& s) {
  auto& game = buildScreen<AlphaBallGameController>(s);
  ballField(s, game, Color::rgb(0xffe9b0));
  game.promptLead = "Find the letter ";
  game.coinsByGameCmp = kCoinsByGameCmp;
}

}  // namespace kt

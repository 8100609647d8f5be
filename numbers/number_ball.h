#pragma once
// A ball of the ball games: wanders about the middle of the screen and answers a tap.
#include <vector>

#include "platform/core/template.h"
#include "platform/core/renderables.h"

namespace kt {

class Ball : public Behaviour {
  KT_BEHAVIOUR(Ball)
 public:
  std::vector<TemplateRef> particles;  // [0] a right tap, [1] a wrong one
  TemplateRef star_prefab;
  float moveSpeed = 0.35f;
  float minX = -4.4f, maxX = 4.4f, minY = -2.2f, maxY = 2.2f;
  float tChange = 0;
  float randomX = 0, randomY = 0;
  Handle<GameObject> particleSys, star;
  int iNum = 0;
  int check = 0;  // 0: the number ball game, 1: the letter ball game

  void start() override;
  void update() override;
  void onPointerDown(const PointerEvent&) override;
  void describe(Fields& f) override;

 private:
  void keepApart(Vec3& p);
};

// The ball template: a shiny ball with its text, a hit shape and the behaviours.
TemplateRef ballTemplate();

}  // namespace kt

/*
 * Moves a ball about inside a box and turns taps on it into calls on the game it belongs to. Each
 * update draws a new velocity when the last has run out, moves the ball, pushes it off its
 * neighbours and clamps it to the box. A tap goes by the object's tag: a right ball is counted
 * once and removed, a wrong one stays. check picks which controller's static instance hears of it.
 * ballTemplate builds the object with the collider, tween and effects these methods use.
 */
#include "numbers/number_ball.h"

#include <algorithm>
#include <cmath>

#include "numbers/counting_balloons.h"
#include "numbers/counting_family.h"
#include "numbers/letter_ball_controller.h"
#include "numbers/number_ball_controller.h"
#include "platform/core/engine.h"
#include "platform/world/colliders2d.h"
#include "platform/world/tween_animation.h"
#include "platform/world/tween_presets.h"

namespace kt {

namespace {
constexpr float kBallSize = 1.7f;
constexpr float kBounceX = 6, kBounceY = 3;
constexpr float kGoneAfter = 0.2f;
}  // namespace

void Ball::start() { iNum = 0; }

void Ball::update() {
  Engine& e = engine();
  float now = static_cast<float>(e.time().time);
  // tChange starts at 0, so the first update draws a velocity at once; each draw then lasts 0.5 to
  // 1.5 seconds.
  if (now >= tChange) {
    // The box limits double as the velocity range. With the defaults, a draw of 4.4 times
    // moveSpeed 0.35 gives at most 1.54 units a second sideways.
    randomX = e.random().range(minX, maxX);
    randomY = e.random().range(minY, maxY);
    tChange = now + e.random().range(0.5f, 1.5f);
  }
  float dt = e.time().deltaTime;
  Vec3 p = transform().position();
  p.x += randomX * moveSpeed * dt;
  p.y += randomY * moveSpeed * dt;
  keepApart(p);
  if (p.x >= kBounceX || p.x <= -kBounceX) randomX = -randomX;
  if (p.y >= kBounceY || p.y <= -kBounceY) randomY = -randomY;
  // Clamped after keepApart, whose push may have moved the ball past the edge.
  p.x = std::clamp(p.x, minX, maxX);
  p.y = std::clamp(p.y, minY, maxY);
  transform().setPosition(p);
}

void Ball::keepApart(Vec3& p) {
  // Balls that meet bounce apart, so that a finger always lands on one ball.
  GameObject* parent = gameObject().parent();
  if (!parent) return;
  for (std::size_t i = 0; i < parent->childCount(); ++i) {
    GameObject* other = parent->child(i);
    if (!other || other == &gameObject() || !other->activeSelf() || !other->get<Ball>()) continue;
    Vec3 q = other->transform().position();
    float dx = p.x - q.x, dy = p.y - q.y;
    float d = std::sqrt(dx * dx + dy * dy);
    // Centres almost on one point are skipped, as d is then too small to divide by.
    if (d >= kBallSize || d < 1e-4f) continue;
    // Half the overlap is taken here, and the neighbour makes its own push in its own update. At
    // 1.5 apart the overlap is 0.2, so this ball moves 0.1.
    float push = (kBallSize - d) * 0.5f;
    p.x += dx / d * push;
    p.y += dy / d * push;
    // dx points from the neighbour to this ball, so a negative product means it is heading in; a
    // ball already moving away keeps its course.
    if (randomX * dx < 0) randomX = -randomX;
    if (randomY * dy < 0) randomY = -randomY;
  }
}

void Ball::onPointerDown(const PointerEvent&) {
  Scene& s = scene();
  Vec3 at = transform().position();
  if (gameObject().tag == "correctBalloon") {
    // The ball stays for kGoneAfter seconds so that the pop can show; iNum makes further taps in
    // that time count for nothing.
    if (iNum != 0) return;
    star = spawnEffect(s, star_prefab, at, 2);
    if (!particles.empty()) particleSys = spawnEffect(s, particles[0], at, 1);
    if (auto* t = get<TweenAnimation>()) t->play("pop");
    s.removeAfter(gameObject(), kGoneAfter);
    ++iNum;
    if (check == 0) {
      if (BallGameController* c = BallGameController::instance.get()) c->AddSliderValue();
    } else if (check == 1) {
      if (AlphaBallGameController* c = AlphaBallGameController::instance.get()) c->AddSliderValue();
    }
    return;
  }
  // A wrong ball is neither removed nor marked, so each tap on it reports again.
  if (particles.size() > 1) particleSys = spawnEffect(s, particles[1], at, 1);
  if (check == 0) {
    if (BallGameController* c = BallGameController::instance.get()) c->SubtractSliderValue();
  } else if (check == 1) {
    if (AlphaBallGameController* c = AlphaBallGameController::instance.get()) c->SubtractSliderValue();
  }
}

void Ball::describe(Fields& f) {
  f.field("particles", particles)
      .field("star_prefab", star_prefab)
      .field("moveSpeed", moveSpeed)
      .field("minX", minX)
      .field("maxX", maxX)
      .field("minY", minY)
      .field("maxY", maxY)
      .field("tChange", tChange)
      .field("randomX", randomX)
      .field("randomY", randomY)
      .field("particleSys", particleSys)
      .field("star", star)
      .field("iNum", iNum)
      .field("check", check);
}

TemplateRef ballTemplate() {
  return makeTemplate({.name = "Ball", .build = [](GameObject& root) {
                         Scene& s = root.scene();
                         GameObject& body = s.create("Body", &root);
                         auto& pic = body.add<SpriteRenderer>();
                         pic.sprite.emoji = "🔵";
                         pic.size = {kBallSize, kBallSize};
                         pic.sortingOrder = 1;
                         GameObject& label = s.create("Text", &root);
                         label.transform().localPosition = {0, 0, -1.2f};
                         auto& t = label.add<Text3D>();
                         t.color = Color::rgb(0x35405a);
                         t.characterSize = 0.6f;
                         // The radius of 0.85 matches the picture, and two balls at keepApart's
                         // distance of 1.7 just touch.
                         root.add<CircleCollider2D>().radius = kBallSize * 0.5f;
                         // onPointerDown plays this tween by its name, so the two strings must
                         // agree.
                         root.add<TweenAnimation>().animations.push_back(tweens::pulse("pop", 0.35f, 0.2f));
                         root.add<SaysItsText>();
                         auto& ball = root.add<Ball>();
                         ball.particles = {confettiEffect(), sparksEffect()};
                         ball.star_prefab = starsEffect();
                       }});
}

}  // namespace kt

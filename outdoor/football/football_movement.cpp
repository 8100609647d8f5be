/*
 * Turns a swipe into a kick and settles once how the shot ended. While the ball is unplayed,
 * update follows the finger and hands a finished swipe to shoot, which pushes the body and sends
 * the keeper its way. The shot then ends in a trigger zone, at the keeper's body, or by lying
 * still too long. Both counters and the object's tag tell whether it was counted, and the keeper
 * takes part by changing the tag. A goal or miss lowers the shared shot count before the
 * controller hears of it.
 */
#include "outdoor/football/football_movement.h"

#include <string>

#include "outdoor/football/football_game_controller.h"
#include "outdoor/football/football_keeper.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/world/colliders3d.h"

namespace kt {

namespace {
constexpr float kNextTryAfterPlayed = 5;
constexpr float kGoalEffectFor = 1;
constexpr float kGoalBallGoneAfter = 1;
constexpr float kMissBallGoneAfter = 4;
constexpr float kRestSpeed = 0.1f;
}  // namespace

// Scales to the reference height and turns Y upwards. In a window 540 high the factor is 2, so
// (100, 500) becomes (200, 80). A height of zero is taken as 1080, which avoids dividing by it.
Vec2 FootballMovement::toScreenPixels(Vec2 window, Vec2 windowSize) {
  float h = windowSize.y > 0 ? windowSize.y : kReferenceHeight;
  float k = kReferenceHeight / h;
  return {window.x * k, (h - window.y) * k};
}

void FootballMovement::start() { rb = get<Rigidbody>(); }

// A goal sets check, a miss check1, and a save shows in the tag the keeper has changed.
bool FootballMovement::counted() const { return check != 0 || check1 != 0 || gameObject().tag != "football"; }

void FootballMovement::ToNextTry() {
  if (FootBallGameController* game = FootBallGameController::instance()) game->NextTry();
}

void FootballMovement::update() {
  if (isBallPlayed) {
    // The ball is removed well before this runs; once is enough.
    if (!nextScheduled_) invoke("ToNextTry", kNextTryAfterPlayed);
    nextScheduled_ = true;
    return;
  }
  Engine& e = engine();
  auto s = swipes_.update(e.input(), e.time());
  // Only the frame in which tracking begins sets the start, so later frames of the same swipe do
  // not move it.
  if (swipes_.tracking() && !wasTracking_) {
    touchTimeStart = static_cast<float>(e.time().time);
    startPos = toScreenPixels(swipes_.startPoint(), e.screenSize());
  }
  wasTracking_ = swipes_.tracking();
  if (s) shoot(*s);

  // A shot that came to rest on the pitch would hold the game for ever.
  Rigidbody* body = rb.get();
  // A swipe that was too short also sets isballMoving, but the body is made non-kinematic only by
  // a real kick, so a ball still on its spot is not timed.
  if (isballMoving && body && !body->isKinematic && !counted()) {
    // One faster frame sets the time back to zero; the 3 seconds of rest must be unbroken.
    restingFor_ = body->velocity().length() < kRestSpeed ? restingFor_ + e.time().deltaTime : 0.f;
    if (restingFor_ > restSeconds) miss();
  }
}

// A swipe that took no game time, or ended while the game stood still, never gets here.
void FootballMovement::shoot(const Swipe& s) {
  Engine& e = engine();
  isballMoving = true;
  touchTimeFinish = static_cast<float>(e.time().time);
  timeInterval = s.duration;
  endPos = toScreenPixels(s.end, e.screenSize());
  // Start minus end, so it points against the swipe and the push below negates it. From (900, 200)
  // to (1200, 600) gives (-300, -400), length 500, and normalised (-0.6, -0.8).
  direction = startPos - endPos;
  // Leaves the ball where it is for another try, and keeps a zero length out of the division
  // below.
  if (direction.length() < kMinSwipe) {
    if (FootBallGameController* game = FootBallGameController::instance())
      if (game->audioSrc) game->audioSrc->playOneShot(AudioClip{"pop"});
    return;
  }
  direction = direction * (1 / direction.length());
  e.log().info("direction.x= " + std::to_string(direction.x));
  if (Rigidbody* body = rb.get()) {
    body->isKinematic = false;
    // With the scene's 60 and the default 50, the swipe above done in 0.25 seconds pushes 36
    // sideways, 48 up and 200 forward. Halving the time doubles the forward part.
    body->addForce({-direction.x * throwForceInXandY, -direction.y * throwForceInXandY, throwForceInZ / timeInterval},
                   ForceMode::Force);
  }
  if (FootBallGameController* game = FootBallGameController::instance())
    if (game->audioSrc) game->audioSrc->playOneShot(AudioClip{"kick"});
  FootballKeeper* keeper = FootballKeeper::instance();
  if (!keeper) return;
  // The sign is reversed here as well: -0.6, a swipe to the right, sends the keeper right.
  if (direction.x > kDiveFrom) keeper->DiveLeft();
  else if (direction.x > -kDiveFrom && direction.x < kDiveFrom) keeper->NoDive();
  else keeper->DiveRight();
}

void FootballMovement::onTriggerEnter(GameObject& zone) {
  FootBallGameController* game = FootBallGameController::instance();
  if (zone.tag == "goalArea") {
    isBallPlayed = true;
    // A ball already saved or counted may still roll into a zone, and must not cost a second shot.
    if (counted()) return;
    if (FootBallGameController::turns > 0) --FootBallGameController::turns;
    if (FootballKeeper* k = FootballKeeper::instance()) k->NoDive();
    // No longer "football", so the keeper does not take a ball that has scored for a save.
    gameObject().tag = "Fill";
    if (goalParticles_prefab) {
      GameObject& fx = scene().spawn(*goalParticles_prefab, transform().position(), Quat{});
      goal_partcl = fx;
      scene().removeAfter(fx, kGoalEffectFor);
    }
    if (game) game->HaveAGoal();
    scene().removeAfter(gameObject(), kGoalBallGoneAfter);
    check = 1;
  } else if (zone.tag == "sideCollider") {
    isBallPlayed = true;
    if (counted()) return;
    miss();
  }
}

// Reached from a side zone or from resting too long; in the second case no trigger has marked the
// ball as played yet.
void FootballMovement::miss() {
  isBallPlayed = true;
  if (FootBallGameController::turns > 0) --FootBallGameController::turns;
  if (FootballKeeper* k = FootballKeeper::instance()) k->NoDive();
  if (FootBallGameController* game = FootBallGameController::instance()) game->ShowTxt();
  // With its collider off the ball sets off nothing more while it waits to be removed.
  if (auto* c = get<SphereCollider>()) c->setEnabled(false);
  scene().removeAfter(gameObject(), kMissBallGoneAfter);
  check1 = 1;
}

void FootballMovement::describe(Fields& f) {
  using M = FootballMovement;
  f.field("goalParticles_prefab", &M::goalParticles_prefab)
      .field("check", &M::check)
      .field("check1", &M::check1)
      .field("startPos", &M::startPos)
      .field("endPos", &M::endPos)
      .field("direction", &M::direction)
      .field("touchTimeStart", &M::touchTimeStart)
      .field("touchTimeFinish", &M::touchTimeFinish)
      .field("timeInterval", &M::timeInterval)
      .field("throwForceInXandY", &M::throwForceInXandY)
      .field("throwForceInZ", &M::throwForceInZ)
      .field("rb", &M::rb)
      .field("isballMoving", &M::isballMoving)
      .field("goal_partcl", &M::goal_partcl)
      .field("isBallPlayed", &M::isBallPlayed)
      .op("ToNextTry", &M::ToNextTry);
}

}  // namespace kt

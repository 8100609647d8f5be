/*
 * Runs a shooting practice as a loop. TestPitch::update() turns a swipe into a pending kick,
 * launch() releases the ball once the delay is over, and the ball's ShotJudge calls back into
 * outcome(), which scores and schedules NewBall(). NewBall() also hands each ball to the keeper,
 * which steps to the guessed spot in update() and stretches a hand in onAnimatorIK(). pendingKick_
 * and inPlay_ keep a second swipe from shooting until the next ball lies ready. CircleRunner
 * stands apart and just moves its own object.
 */
#include "kit/props/test_pitch.h"

#include <algorithm>
#include <cmath>

#include "kit/props/goal.h"
#include "kit/props/shot_judge.h"
#include "platform/core/components.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/ui.h"
#include "platform/world/colliders3d.h"

namespace kt::props {

// ---- keeper -------------------------------------------------------------------------------

Animator* PitchKeeper::anim() { return get<Animator>(); }

void PitchKeeper::start() {
  home = transform().position();
  if (Animator* a = anim()) a->setBool("noDive", true);
}

// Stored as an offset from home, not a world x: with home at 0 and maxStep 1.4, a shot at x = 3
// gives aimX 1.4.
void PitchKeeper::Guess(float x) { aimX = std::clamp(x - home.x, -maxStep, maxStep); }

// Jumps back rather than stepping. The aim is cleared too, or update() would walk off to the last
// guess again.
void PitchKeeper::GoHome() {
  aimX = 0;
  Vec3 p = transform().position();
  transform().setPosition({home.x, p.y, p.z});
}

void PitchKeeper::update() {
  float dt = engine().time().deltaTime;
  stepTimer_ = std::max(0.f, stepTimer_ - dt);
  Vec3 p = transform().position();
  float gap = home.x + aimX - p.x;
  if (std::fabs(gap) < 0.02f || dt <= 0) return;
  // A step each stride while on the move. Facing the kicker, the keeper's left is +X.
  if (Animator* a = anim(); a && stepTimer_ <= 0 && std::fabs(gap) > 0.2f) {
    a->setTrigger(gap > 0 ? "StepLeft" : "StepRight");
    stepTimer_ = kStepSeconds;
  }
  float step = std::min(std::fabs(gap), stepSpeed * dt);
  transform().setPosition({p.x + (gap > 0 ? step : -step), p.y, p.z});
}

void PitchKeeper::onAnimatorIK(int) {
  Animator* a = anim();
  GameObject* b = ball.get();
  if (!a) return;
  if (!b) {
    a->setLookAtWeight(0);
    a->setIKPositionWeight(AvatarIKGoal::LeftHand, 0);
    a->setIKPositionWeight(AvatarIKGoal::RightHand, 0);
    return;
  }
  Vec3 at = b->transform().position();
  a->setLookAtPosition(at);
  a->setLookAtWeight(1);
  GameObject* left = gameObject().find("Model/Body/ArmL");
  GameObject* right = gameObject().find("Model/Body/ArmR");
  if (!left || !right) return;
  bool useLeft = distance(left->transform().position(), at) < distance(right->transform().position(), at);
  Vec3 chest = transform().position() + Vec3{0, 0.8f, 0};
  float d = distance(chest, at);
  // The pull grows from 0 at reachFrom to 1 at 0.9 m from the chest: with reachFrom 6, a ball 3.45
  // m away gives 0.5. reachFrom has to stay above 0.9.
  float w = std::clamp((reachFrom - d) / (reachFrom - 0.9f), 0.f, 1.f);
  a->setIKPosition(useLeft ? AvatarIKGoal::LeftHand : AvatarIKGoal::RightHand, at);
  a->setIKPositionWeight(useLeft ? AvatarIKGoal::LeftHand : AvatarIKGoal::RightHand, w);
  // The nearer hand can change between frames, so the other one is let go each time.
  a->setIKPositionWeight(useLeft ? AvatarIKGoal::RightHand : AvatarIKGoal::LeftHand, 0);
}

void PitchKeeper::describe(Fields& f) {
  f.field("ball", ball).field("aimX", aimX).field("reachFrom", reachFrom).op("GoHome", &PitchKeeper::GoHome);
}

// ---- runner -------------------------------------------------------------------------------

void CircleRunner::update() {
  float r = std::max(radius, 0.5f);
  // Speed over radius is the turn rate in radians: 2.8 m/s on a 3.5 m circle is 0.8 a second.
  angle += speed / r * engine().time().deltaTime;
  transform().setPosition(centre + Vec3{std::sin(angle), 0, std::cos(angle)} * r);
  // Running anticlockwise seen from above: facing along the circle.
  transform().setRotation(Quat::axisAngle({0, 1, 0}, angle * kRadToDeg + 90));
}

void CircleRunner::describe(Fields& f) { f.field("speed", speed).field("radius", radius); }

}  // namespace kt::props

namespace kt::props {

// ---- the pitch ----------------------------------------------------------------------------

namespace {
// The shot, from a swipe: screen heights a second set the pace, the swipe's slant the aim.
constexpr float kPacePerScreenSpeed = 7.f, kMinPace = 7.f, kMaxPace = 16.f;
constexpr float kAimAcross = 0.4f, kLift = 0.18f;
constexpr float kNextBallAfter = 2.f;
constexpr float kRestSpeed = 0.15f, kRestSeconds = 1.2f;

struct View { Vec3 eye, target; };
constexpr View kGoalView{{0.7f, 2.4f, -5.4f}, {0, 0.9f, 9}};
constexpr View kPropsView{{-8.5f, 3.2f, -9.5f}, {-19, 0.6f, 3}};

void look(Camera* cam, const View& v) {
  if (!cam) return;
  cam->transform().setPosition(v.eye);
  cam->transform().lookAt(v.target);
}
}  // namespace

void TestPitch::start() {
  ViewGoal();
  NewBall();
  showScore();
  engine().speak("Swipe the ball into the goal!");
}

void TestPitch::ViewGoal() { look(camera.get(), kGoalView); }
void TestPitch::ViewProps() { look(camera.get(), kPropsView); }

void TestPitch::NewBall() {
  // NewBall() can also come from the op or from a ball at rest; a call still waiting from
  // outcome() would then take the fresh ball away.
  cancelInvoke("NewBall");
  if (GameObject* old = ball.get()) scene().remove(*old);
  GameObject* spot = ballSpot.get();
  Vec3 at = spot ? spot->transform().position() : Vec3{0, 0.11f, 0};
  GameObject& b = buildFootball(scene(), ballsParent.get(), "Football" + std::to_string(++ballNumber_), at);
  auto& judge = b.add<ShotJudge>();
  judge.onOutcome = [this](const std::string& what) { outcome(what); };
  ball = b;
  inPlay_ = false;
  // A kick still waiting was meant for the old ball.
  pendingKick_.reset();
  restingFor_ = 0;
  swipes_.cancel();
  if (auto* k = keeper.get()) {
    if (auto* pk = k->get<PitchKeeper>()) {
      pk->ball = b;
      pk->GoHome();
    }
  }
  if (Text* h = hintTxt.get()) h->text = "Swipe the ball into the goal!";
}

void TestPitch::update() {
  float dt = engine().time().deltaTime;
  // The tracker is fed first in the condition, so it runs every frame; swipes that end while a
  // ball is in play or a kick is waiting are dropped.
  if (auto s = swipes_.update(engine().input(), engine().time()); s && !inPlay_ && !pendingKick_) {
    if (s->length() >= minSwipePixels) shoot(*s);
    else if (auto* src = get<AudioSource>()) src->playOneShot(AudioClip{"pop"});  // a tap: the ball answers
  }
  if (pendingKick_) {
    kickIn_ -= dt;
    if (kickIn_ <= 0) launch();
  }
  // A ball that rolled out on the pitch, short of every zone, is fetched back.
  GameObject* b = ball.get();
  auto* rb = b ? b->get<Rigidbody>() : nullptr;
  if (inPlay_ && rb && !b->get<ShotJudge>()->decided()) {
    // Only an unbroken rest counts: one frame at kRestSpeed or faster starts the time again.
    restingFor_ = rb->velocity().length() < kRestSpeed ? restingFor_ + dt : 0.f;
    if (restingFor_ > kRestSeconds) NewBall();
  }
}

void TestPitch::shoot(const Swipe& s) {
  Vec2 d = s.delta();
  float len = std::max(d.length(), 1.f);
  float screenH = std::max(engine().screenSize().y, 1.f);
  // On a screen 800 high, a swipe of 1600 pixels a second gives 2 × 7 = 14 m/s.
  float pace = std::clamp(s.speed() / screenH * kPacePerScreenSpeed, kMinPace, kMaxPace);
  // Screen y grows downwards, so an upward swipe has negative d.y and lifts the ball; a downward
  // one adds no lift. The pace goes wholly into z, so v.z is at least kMinPace and can be divided
  // by below.
  Vec3 v{d.x / len * pace * kAimAcross, std::max(-d.y / len, 0.f) * pace * kLift + 1.f, pace};
  pendingKick_ = v;
  kickIn_ = kickDelay;
  if (GameObject* k = kicker.get())
    if (auto* a = k->get<Animator>()) a->setTrigger("Kick");
  // The keeper guesses from the swipe, as a keeper reads the kicker.
  GameObject* b = ball.get();
  GameObject* k = keeper.get();
  if (b && k) {
    float toGoal = k->transform().position().z - b->transform().position().z;
    // Straight-line estimate of x when the ball reaches the keeper's z: from x = 0 with v.x 2, v.z
    // 10 and 10.6 m to go, 2.12.
    if (auto* pk = k->get<PitchKeeper>()) pk->Guess(b->transform().position().x + v.x * toGoal / v.z);
  }
}

void TestPitch::launch() {
  Vec3 v = *pendingKick_;
  pendingKick_.reset();
  GameObject* b = ball.get();
  auto* rb = b ? b->get<Rigidbody>() : nullptr;
  if (!rb) return;
  // The ball rests as a kinematic body, which forces do not move, so it is released before the
  // push.
  rb->isKinematic = false;
  rb->addForce(v, ForceMode::VelocityChange);
  inPlay_ = true;
  if (auto* src = get<AudioSource>()) src->playOneShot(AudioClip{"kick"});
}

void TestPitch::outcome(const std::string& what) {
  const char* clip = "bounce";
  std::string line;
  if (what == "goal") {
    ++goals;
    clip = "cheer";
    line = "Goal!";
  } else if (what == "save") {
    ++saves;
    line = "Saved!";
  } else {
    ++misses;
    clip = "whoosh";
    line = "So close!";
  }
  if (auto* src = get<AudioSource>()) src->playOneShot(AudioClip{clip});
  if (Text* h = hintTxt.get()) h->text = line;
  showScore();
  // inPlay_ stays true until then, so the decided ball cannot be shot again.
  invoke("NewBall", kNextBallAfter);
}

void TestPitch::showScore() {
  if (Text* t = scoreTxt.get()) t->text = "Goals " + std::to_string(goals) + "   Saved " + std::to_string(saves);
}

void TestPitch::describe(Fields& f) {
  using T = TestPitch;
  f.field("ball", &T::ball)
      .field("keeper", &T::keeper)
      .field("goals", &T::goals)
      .field("misses", &T::misses)
      .field("saves", &T::saves)
      .op("NewBall", &T::NewBall)
      .op("ViewGoal", &T::ViewGoal)
      .op("ViewProps", &T::ViewProps);
}

}  // namespace kt::props

/*
 * Poses the goalkeeper for each shot and sees a save through to the next ball. The ball calls
 * DiveLeft, DiveRight or NoDive, which set position, animation, camera and time scale together.
 * The animator's bools then double as the keeper's state: the collision and the hand placement
 * read them to learn which way it went. After a save PlayForNextBall undoes the pose first and
 * then asks the controller for the next try.
 */
#include "outdoor/football/football_keeper.h"

#include "outdoor/football/football_game_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace kt {

namespace {
constexpr float kDiveStep = 0.5f;
constexpr float kDiveTimeScale = 0.7f;
// In game time: at a dive's 0.7 scale these 2 seconds last about 2.9 on the clock.
constexpr float kSaveShownFor = 2;

void show(Handle<GameObject>& h, bool on) {
  if (GameObject* g = h.get()) g->setActive(on);
}
bool shown(const Handle<GameObject>& h) { return h.get() && h.get()->activeSelf(); }
}  // namespace

// Goes by position among the children, so the held ball has to be attached to the keeper first.
// With the figure in that place, hiding the ball would hide the figure.
GameObject* FootballKeeper::heldBall() const {
  auto& kids = gameObject().children();
  return kids.empty() ? nullptr : kids.front();
}

void FootballKeeper::start() {
  // The home position that NoDive and PlayForNextBall return to, taken once before any dive.
  playerPos = transform().position();
  isNotAGoal = false;
  // The figure that animates is the keeper itself or one of its children.
  anim = get<Animator>();
  // The first child with an animator is used; later ones are passed over.
  for (GameObject* c : gameObject().children())
    if (!anim) anim = c->get<Animator>();
}

// The moves add up: two dives without NoDive between them take the keeper a step further.
void FootballKeeper::dive(float side) {
  engine().setTimeScale(kDiveTimeScale);
  // Along the world's X axis: from x 0, DiveLeft leads to -0.5 and DiveRight to 0.5.
  transform().setPosition(transform().position() + Vec3{side * kDiveStep, 0, 0});
}

void FootballKeeper::DiveLeft() {
  dive(-1);
  ControllAnim(false, true, false, false);
  ConntrollCameras(false, false, true);
}

void FootballKeeper::DiveRight() {
  dive(1);
  ControllAnim(true, false, false, false);
  ConntrollCameras(false, true, false);
}

// Besides answering a straight swipe, this is called by the ball on a goal or a miss, which brings
// a diving keeper home and time back to full speed.
void FootballKeeper::NoDive() {
  engine().setTimeScale(1);
  transform().setPosition(playerPos);
  ControllAnim(false, false, true, false);
  ConntrollCameras(true, false, false);
}

// Runs by name after a save. The reset comes before NextTry, so the new ball meets a keeper
// already standing at home with empty hands.
void FootballKeeper::PlayForNextBall() {
  ConntrollCameras(true, false, false);
  engine().setTimeScale(1);
  show(footballLeft, false);
  show(footBallRight, false);
  transform().setPosition(playerPos);
  ControllAnim(false, false, true, false);
  isNotAGoal = false;
  if (GameObject* held = heldBall()) held->setActive(false);
  if (FootBallGameController* game = FootBallGameController::instance()) game->NextTry();
}

// All four bools are written together, so no earlier pose stays set beside the new one.
void FootballKeeper::ControllAnim(bool right, bool left, bool noDive, bool catc) {
  Animator* a = anim.get();
  if (!a) return;
  a->setBool("moveRight", right);
  a->setBool("moveLeft", left);
  a->setBool("noDive", noDive);
  a->setBool("catchBall", catc);
}

// The order of the parameters is the order of the camera list; a shorter list or an empty handle
// is skipped.
void FootballKeeper::ConntrollCameras(bool mainCam, bool rightCam, bool leftCam) {
  const bool on[] = {mainCam, rightCam, leftCam};
  for (std::size_t i = 0; i < cameras.size() && i < 3; ++i)
    if (Camera* c = cameras[i].get()) c->setEnabled(on[i]);
}

void FootballKeeper::onCollisionEnter(GameObject& other) {
  if (other.tag != "football") return;
  // Without the tag the ball reads as counted, so a zone it touches before it is gone adds no goal
  // or miss, and a further contact is ignored above.
  other.tag = "Untagged";
  scene().remove(other);
  if (FootBallGameController::turns > 0) --FootBallGameController::turns;
  isNotAGoal = true;
  Animator* a = anim.get();
  GameObject* held = heldBall();
  // The bool must be read before ControllAnim clears it. A dive shows the ball at the outstretched
  // hand, a standing save the one before the body.
  if (a && a->getBool("moveLeft")) {
    show(footballLeft, true);
    ControllAnim(false, false, false, false);
    if (held) held->setActive(false);
  } else if (a && a->getBool("moveRight")) {
    show(footBallRight, true);
    ControllAnim(false, false, false, false);
    if (held) held->setActive(false);
  } else {
    if (held) held->setActive(true);
    ControllAnim(false, false, false, true);
  }
  if (FootBallGameController* game = FootBallGameController::instance()) game->KeeperSaved();
  invoke("PlayForNextBall", kSaveShownFor);
}

void FootballKeeper::update() {
  // Keeps a single ball in view: while one shows at a hand, the one before the body stays hidden.
  if (shown(footballLeft) || shown(footBallRight))
    if (GameObject* held = heldBall(); held && held->activeSelf()) held->setActive(false);
}

// The right hand's goal serves both dives.
void FootballKeeper::onAnimatorIK(int) {
  Animator* a = anim.get();
  if (!a) return;
  bool left = a->getBool("moveLeft"), right = a->getBool("moveRight");
  if (!left && !right) return;
  // Reached during a dive only, since the bools are cleared on a save. The target's position is
  // used even while the ball there is still hidden.
  handObj = left ? leftHand : rightHand;
  lookObj = left ? footballLeft : footBallRight;
  if (!ikActive) {
    a->setIKPositionWeight(AvatarIKGoal::RightHand, 0);
    a->setIKRotationWeight(AvatarIKGoal::RightHand, 0);
    a->setLookAtWeight(0);
    return;
  }
  if (GameObject* look = lookObj.get()) {
    a->setLookAtWeight(1);
    a->setLookAtPosition(look->transform().position());
  }
  if (GameObject* hand = handObj.get()) {
    a->setIKPositionWeight(AvatarIKGoal::RightHand, 1);
    a->setIKRotationWeight(AvatarIKGoal::RightHand, 1);
    a->setIKPosition(AvatarIKGoal::RightHand, hand->transform().position());
    a->setIKRotation(AvatarIKGoal::RightHand, hand->transform().rotation());
  }
}

void FootballKeeper::describe(Fields& f) {
  using K = FootballKeeper;
  f.field("cameras", &K::cameras)
      .field("speed", &K::speed)
      .field("ikActive", &K::ikActive)
      .field("handObj", &K::handObj)
      .field("lookObj", &K::lookObj)
      .field("leftHand", &K::leftHand)
      .field("rightHand", &K::rightHand)
      .field("footballLeft", &K::footballLeft)
      .field("footBallRight", &K::footBallRight)
      .field("anim", &K::anim)
      .field("destination", &K::destination)
      .field("isNotAGoal", &K::isNotAGoal)
      .field("playerPos", &K::playerPos)
      .op("DiveLeft", &K::DiveLeft)
      .op("DiveRight", &K::DiveRight)
      .op("NoDive", &K::NoDive)
      .op("PlayForNextBall", &K::PlayForNextBall);
}

// Both step callbacks end here, so only the first clip is ever played; with no clip or no audio
// source the step is silent.
void FootStepSound::step() {
  if (stepSounds.empty()) return;
  if (auto* src = get<AudioSource>()) src->playOneShot(stepSounds[0]);
}

void FootStepSound::describe(Fields& f) {
  f.field("stepSounds", &FootStepSound::stepSounds).op("Step1", &FootStepSound::Step1).op("Step2", &FootStepSound::Step2);
}

void FootballKeeper::registerStatics(Engine& e) { e.statics().add(kClassName, "instance", instance_); }

}  // namespace kt

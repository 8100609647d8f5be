#include "outdoor/competitive_racer.h"

#include <algorithm>

#include "outdoor/race_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/world/colliders3d.h"
#include "platform/world/nav_mesh_agent.h"

namespace kt {

namespace {
// The runner's own solid collider (not a zone of its own, if it had one).
Collider3D* ownCollider(GameObject& g) {
  for (const auto& b : g.behaviours())
    if (auto* c = dynamic_cast<Collider3D*>(b.get()); c && !c->isTrigger) return c;
  return nullptr;
}
}  // namespace

void CompetitiveRacer::publish(Engine& e) {
  e.statics().add("CompetitiveRacer", "instance", instance_);
}

void CompetitiveRacer::awake() {
  instance_ = this;
  animator = get<Animator>();
  navMeshAgent = get<NavMeshAgent>();
}

void CompetitiveRacer::start() {
  if (NavMeshAgent* a = navMeshAgent.get()) a->isStopped = true;
}

void CompetitiveRacer::update() {
  if (isJump) {
    float dt = engine().time().deltaTime;
    leap_.y -= kGravity * dt;
    Vec3 p = transform().position() + leap_ * dt;
    p.y = std::max(p.y, groundY);
    transform().setPosition(p);
    return;
  }
  if (!RaceController::isRaceStarted || RaceController::isRaceEnd || isJump) return;
  NavMeshAgent* agent = navMeshAgent.get();
  if (!agent || wayPointList.empty()) return;
  auto index = static_cast<std::size_t>(nextWayPoint) % wayPointList.size();
  if (GameObject* point = wayPointList[index].get()) agent->setDestination(point->transform().position());
  agent->isStopped = false;
  if (Animator* a = animator.get()) a->setBool("isRaceStarted", true);
  // The agent comes to rest a hair beyond its stopping distance: that is arriving too.
  if (agent->remainingDistance <= agent->stoppingDistance + kArriveSlack && !agent->pathPending)
    nextWayPoint = (nextWayPoint + 1) % static_cast<int>(wayPointList.size());
}

void CompetitiveRacer::onTriggerEnter(GameObject& other) {
  if (other.tag == "raceEndPoint") {
    if (RaceController::isRaceEnd) return;
    if (Animator* a = animator.get()) a->setBool("isWinner", true);
    if (RaceController* race = RaceController::instance()) race->GetWinner(playerNum);
    RaceController::isRaceEnd = true;
    return;
  }
  if (other.tag != "Jump" || isJump) return;
  if (NavMeshAgent* agent = navMeshAgent.get()) agent->setEnabled(false);
  auto* body = get<Rigidbody>();
  if (body) body->isKinematic = false;
  if (Animator* a = animator.get()) a->setTrigger("Jump");
  if (Collider3D* mine = ownCollider(gameObject())) mine->setEnabled(false);
  // With its collider off the runner has no body in the physics world to take the impulses,
  // so the leap follows them here: velocity = impulse / mass, then gravity.
  float mass = body && body->mass > 0 ? body->mass : 1.f;
  leap_ = (transform().up() * kJumpUp + transform().forward() * kJumpForward) * (1.f / mass);
  isJump = true;
  // Each jump zone lifts the first runner into it only.
  for (const auto& b : other.behaviours())
    if (auto* zone = dynamic_cast<Collider3D*>(b.get())) zone->setEnabled(false);
  startRoutine(recover());
}

Routine CompetitiveRacer::recover() {
  co_await WaitSeconds(kJumpSeconds);
  // Back on the ground where the leap came down: the agent keeps the height it finds.
  Vec3 p = transform().position();
  transform().setPosition({p.x, groundY, p.z});
  if (auto* body = get<Rigidbody>()) body->isKinematic = true;
  if (NavMeshAgent* agent = navMeshAgent.get()) agent->setEnabled(true);
  if (Collider3D* mine = ownCollider(gameObject())) mine->setEnabled(true);
  isJump = false;
}

void CompetitiveRacer::describe(Fields& f) {
  using C = CompetitiveRacer;
  f.field("finishPos", &C::finishPos)
      .field("isRaceStart", &C::isRaceStart)
      .field("speed", &C::speed)
      .field("playerNum", &C::playerNum)
      .field("distancePlayer", &C::distancePlayer)
      .field("navMeshAgent", &C::navMeshAgent)
      .field("animator", &C::animator)
      .field("wayPointList", &C::wayPointList)
      .field("nextWayPoint", &C::nextWayPoint)
      .field("playerPos", &C::playerPos)
      .field("isGameStarted", &C::isGameStarted)
      .field("isJump", &C::isJump)
      .field("randSpeed", &C::randSpeed)
      .field("targetPos", &C::targetPos)
      .field("groundY", &C::groundY);
}

}  // namespace kt

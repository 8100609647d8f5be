/*
 * Drives a motion::NavAgent from the component's public fields and copies the result back to the
 * transform. The agent is made in update(), once a NavArea with a usable grid is found, and made
 * again when that area or its generation changes; destination_ outlives it, so a target set early
 * or before a rebuild is still pursued. written_ remembers the last position put on the transform,
 * so outside moves can be told from its own.
 */
#include "platform/world/nav_mesh_agent.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/motion/motion_math.h"
#include "platform/world/nav_area.h"

namespace kt {

bool NavMeshAgent::setDestination(Vec3 d) {
  if (!motion::finite(d)) return false;
  destination_ = d;
  // The same destination again keeps the path found: a caller that sets it every frame still
  // sees the search done.
  if (agent_) {
    agent_->setDestination(d);
    pathPending = agent_->pathPending();
  } else {
    pathPending = true;
  }
  return true;
}

void NavMeshAgent::resetPath() {
  destination_.reset();
  if (agent_) agent_->resetPath();
  readBack();
}

void NavMeshAgent::warp(Vec3 p) {
  transform().setPosition(p);
  written_ = p;
  if (agent_) agent_->warp(p);
}

bool NavMeshAgent::ensureAgent() {
  NavArea* a = area ? area.get() : scene().findBehaviour<NavArea>();
  if (!a) return false;
  // Called before generation() is read, since grid() may build on the spot and raise the number
  // compared below.
  const motion::NavGrid* g = a->grid();
  if (!g) return false;
  if (agent_ && builtOn_ == a && generation_ == a->generation()) return true;
  agent_.emplace(*g, motion::NavAgentSettings{}, transform().position(), motion::yawOf(transform().forward()));
  builtOn_ = a;
  generation_ = a->generation();
  written_ = transform().position();
  if (destination_) agent_->setDestination(*destination_);
  return true;
}

void NavMeshAgent::update() {
  if (!ensureAgent()) return;
  motion::NavAgentSettings& s = agent_->settings();
  s.speed = speed;
  s.acceleration = acceleration;
  s.angularSpeed = angularSpeed;
  s.stoppingDistance = stoppingDistance;
  s.autoBraking = autoBraking;
  agent_->setStopped(isStopped);
  // Moved by hand since the last frame: carry on from there.
  if (!(transform().position() == written_)) agent_->warp(transform().position());
  agent_->update(engine().time().deltaTime);
  Vec3 p = agent_->position();
  transform().setPosition(p);
  // Read back rather than taken from p, because the test above is exact: any rounding in the
  // transform would look like a move by hand.
  written_ = transform().position();
  // At 0.05 or slower the last facing is kept, so an agent at rest doesn't turn.
  if (agent_->velocity().length() > 0.05f) transform().setRotation(Quat::axisAngle({0, 1, 0}, agent_->yaw()));
  readBack();
}

void NavMeshAgent::readBack() {
  if (!agent_) return;
  remainingDistance = agent_->remainingDistance();
  pathPending = agent_->pathPending();
  hasPath = agent_->hasPath();
}

void NavMeshAgent::describe(Fields& f) {
  f.field("area", area);
  f.field("speed", speed);
  f.field("acceleration", acceleration);
  f.field("angularSpeed", angularSpeed);
  f.field("stoppingDistance", stoppingDistance);
  f.field("autoBraking", autoBraking);
  f.field("isStopped", isStopped);
  f.field("remainingDistance", remainingDistance);
  f.field("pathPending", pathPending);
  f.field("hasPath", hasPath);
  f.op("ResetPath", [this] { resetPath(); });
}

}  // namespace kt

/*
 * Gives a behaviour its switching on and off, its operations by name, its delayed calls and its
 * routines. The table built by fields() serves both callOperation() and the delayed calls, so an
 * operation must be registered in describe() before either can reach it. Delayed calls and
 * routines are handed to the engine's scheduler and routine runner, and reach them through scene_,
 * which must be set by then. A name that is not found is logged and nothing runs.
 */
#include "platform/core/behaviour.h"

#include <sstream>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace kt {

Behaviour::~Behaviour() = default;

Transform& Behaviour::transform() const { return owner_->transform(); }
Scene& Behaviour::scene() const { return *scene_; }
Engine& Behaviour::engine() const { return scene_->engine(); }

bool Behaviour::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyed_; }

// Must run after each change to started_, enabled_ or the object's visibility: the frame passes
// read only ready_.
void Behaviour::refreshReady() { ready_ = started_ && isActiveAndEnabled(); }

// Callbacks follow the effective state, not the flag: on a hidden object, or while the scene is
// being built, only the flag and ready_ change.
void Behaviour::setEnabled(bool on) {
  if (enabled_ == on) return;
  bool was = isActiveAndEnabled();
  enabled_ = on;
  refreshReady();
  bool now = isActiveAndEnabled();
  if (was == now || scene().building()) return;
  if (now) {
    if (!awoken_) { awoken_ = true; awake(); }
    // Set before the callback, so that an onEnable() that disables its own behaviour still gets
    // the matching onDisable().
    onEnableCalled_ = true;
    onEnable();
  } else if (onEnableCalled_) {
    onEnableCalled_ = false;
    onDisable();
  }
}

const Fields& Behaviour::fields() {
  if (!fields_) {
    fields_ = std::make_unique<Fields>(this);
    // Bound ahead of describe(), so a class that binds "enabled" again is the one refused.
    fields_->field("enabled", enabled_);
    describe(*fields_);
    for (const std::string& name : fields_->refused())
      engine().log().error(std::string(className()) + " binds \"" + name + "\" twice; the first binding stays");
  }
  return *fields_;
}

namespace detail {
std::string vecText(Vec2 v) {
  std::ostringstream o;
  o << v.x << ' ' << v.y;
  return o.str();
}
std::string vecText(Vec3 v) {
  std::ostringstream o;
  o << v.x << ' ' << v.y << ' ' << v.z;
  return o.str();
}
bool vecFromText(const std::string& s, Vec2& out) {
  std::istringstream in(s);
  Vec2 v;
  if (!(in >> v.x >> v.y)) return false;
  out = v;
  return true;
}
// Reads into a local first, so a text with too few numbers leaves out untouched. Text after the
// last number is ignored.
bool vecFromText(const std::string& s, Vec3& out) {
  std::istringstream in(s);
  Vec3 v;
  if (!(in >> v.x >> v.y >> v.z)) return false;
  out = v;
  return true;
}
}  // namespace detail

void Fields::reportBadArgument(Behaviour* owner, const std::string& op, const Value& v) {
  owner->engine().log().error("Operation " + std::string(owner->className()) + "." + op + " cannot take " +
                              formatValue(v));
}

bool Behaviour::callOperation(std::string_view op, const Value& arg) {
  const Operation* fn = fields().findOp(op);
  if (!fn) {
    engine().log().error("Operation " + std::string(className()) + "." + std::string(op) + " does not exist");
    return false;
  }
  (*fn)(arg);
  return true;
}

std::uint32_t Behaviour::nameGeneration(std::string_view op) const {
  for (auto& [n, g] : nameGenerations_)
    if (n == op) return g;
  // A name that was never cancelled has no entry and counts as generation 0; its first cancel
  // stores 1.
  return 0;
}

void Behaviour::scheduleCall(std::string_view op, float delay, float period) {
  const auto* entry = fields().findOpEntry(op);
  if (!entry) {
    engine().log().error("Trying to invoke " + std::string(className()) + "." + std::string(op) + ": no such operation");
    return;
  }
  Engine& e = engine();
  // Due times are in scaled game time, and a negative delay counts as none.
  e.scheduler().schedule(*this, entry->first, entry->second, e.time().time + (delay < 0 ? 0 : delay), period);
}

void Behaviour::invoke(std::string_view op, float delay) { scheduleCall(op, delay, 0); }
void Behaviour::invokeRepeating(std::string_view op, float delay, float period) {
  // A period of 0 is what invoke() passes for a single call, so a repeating call gets a tiny
  // positive one instead.
  scheduleCall(op, delay, period > 0 ? period : 1e-6f);
}
void Behaviour::cancelInvoke() { ++invokeGeneration_; }
void Behaviour::cancelInvoke(std::string_view op) {
  for (auto& [n, g] : nameGenerations_)
    if (n == op) { ++g; return; }
  nameGenerations_.emplace_back(std::string(op), 1u);
}

RoutineId Behaviour::startRoutine(Routine r) {
  Engine& e = engine();
  if (!isActiveAndEnabled()) {
    // As in common engines: a hidden object cannot start routines.
    e.log().error(std::string("Routine could not start: ") + className() + " on " + owner_->name + " is not active");
    // 0 tells the caller that no routine was started.
    return 0;
  }
  return e.routines().start(*this, std::move(r), e.time().time, e.time().unscaledTime, e.time().frameCount);
}
void Behaviour::stopRoutine(RoutineId id) { engine().routines().stop(id); }
void Behaviour::stopAllRoutines() { engine().routines().stopAll(this); }

}  // namespace kt

#pragma once
// A behaviour attached to an object. Callbacks, in the order the frame loop calls them:
// awake (once, when its object is first active) → onEnable → start (once, before the first
// update) → fixedUpdate / update / onAnimatorIK / lateUpdate each frame → onDisable (hidden or
// removed) → onDestroy (removed). Trigger, contact and pointer events arrive through the same
// interface.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/handle.h"
#include "platform/math/math.h"
#include "platform/core/reflect.h"
#include "platform/core/routine.h"

namespace kt {

class Engine;
class GameObject;
class Scene;
class Transform;

struct PointerEvent {
  Vec2 screen;      // pixels, top-left origin
  Vec3 world;       // on the main camera's view plane through the object
  Vec2 screenDelta;
  int pointerId = 0;
};

// The per-frame callbacks a class overrides: each scene calls a frame pass only on the
// behaviours listed for it.
enum FrameCallback : std::uint8_t {
  kFixedUpdatePass = 1,
  kUpdatePass = 2,
  kAnimatorIKPass = 4,
  kLateUpdatePass = 8,
  kEveryFramePass = 15,
};

// Declares the class name used by the scripted mode and by lookups by class.
#define KT_BEHAVIOUR(Name)                                     \
 public:                                                       \
  static constexpr const char* kClassName = #Name;             \
  const char* className() const override { return kClassName; } \
                                                               \
 private:

class Behaviour : public Tracked {
 public:
  Behaviour() = default;
  ~Behaviour() override;

  virtual const char* className() const { return "Behaviour"; }

  // Callbacks.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void onAnimatorIK(int /*layer*/) {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter(GameObject& /*other*/) {}
  virtual void onTriggerExit(GameObject& /*other*/) {}
  virtual void onCollisionEnter(GameObject& /*other*/) {}
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onDrag(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual void onApplicationPause(bool /*paused*/) {}
  // Fields and operations by name; see reflect.h.
  virtual void describe(Fields&) {}

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }

  // Scheduled calls of a named operation (registered in describe()).
  void invoke(std::string_view op, float delay);
  void invokeRepeating(std::string_view op, float delay, float period);
  void cancelInvoke();
  void cancelInvoke(std::string_view op);

  // Timed routines.
  RoutineId startRoutine(Routine r);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

  // Runs a named operation now; false (and an error log line) when there is none.
  bool callOperation(std::string_view op, const Value& arg = {});
  const Fields& fields();

  template <class T> T* get() const;

  std::uint32_t invokeGeneration() const { return invokeGeneration_; }
  std::uint32_t nameGeneration(std::string_view op) const;

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;
  void scheduleCall(std::string_view op, float delay, float period);

  void refreshReady();

  GameObject* owner_ = nullptr;
  Scene* scene_ = nullptr;  // its object's, kept here for engine() on hot paths
  // Started, enabled, not removed and on a shown object: what a frame pass asks, kept here
  // so that the pass reads neither the object nor the flags one by one.
  bool ready_ = false;
  std::uint8_t frameCallbacks_ = kEveryFramePass;
  bool enabled_ = true;
  bool awoken_ = false;
  bool onEnableCalled_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
  std::uint32_t invokeGeneration_ = 0;
  std::uint64_t listKey_ = 0;  // place in its scene's lists
  std::vector<std::pair<std::string, std::uint32_t>> nameGenerations_;
  std::unique_ptr<Fields> fields_;
};

namespace detail {
// True when T keeps the base's empty callback. An override the trait cannot see (not
// public) counts as an override, which only costs a call.
template <class T>
concept KeepsFixedUpdate = requires { requires std::is_same_v<decltype(&T::fixedUpdate), void (Behaviour::*)()>; };
template <class T>
concept KeepsUpdate = requires { requires std::is_same_v<decltype(&T::update), void (Behaviour::*)()>; };
template <class T>
concept KeepsAnimatorIK = requires { requires std::is_same_v<decltype(&T::onAnimatorIK), void (Behaviour::*)(int)>; };
template <class T>
concept KeepsLateUpdate = requires { requires std::is_same_v<decltype(&T::lateUpdate), void (Behaviour::*)()>; };
}  // namespace detail

template <class T>
constexpr std::uint8_t frameCallbacksOf() {
  unsigned m = 0;
  if constexpr (!detail::KeepsFixedUpdate<T>) m |= kFixedUpdatePass;
  if constexpr (!detail::KeepsUpdate<T>) m |= kUpdatePass;
  if constexpr (!detail::KeepsAnimatorIK<T>) m |= kAnimatorIKPass;
  if constexpr (!detail::KeepsLateUpdate<T>) m |= kLateUpdatePass;
  return static_cast<std::uint8_t>(m);
}

inline GameObject* ownerOf(const Behaviour* b) { return b ? &b->gameObject() : nullptr; }

}  // namespace kt

// Behaviour::get<T>() needs the whole object.
#include "platform/core/game_object.h"

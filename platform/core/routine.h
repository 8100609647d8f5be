#pragma once
// Timed routines on C++20 coroutines: a behaviour's operation that waits on game time.
//
//   Routine OpenMenu(float seconds) { co_await WaitSeconds{seconds}; engine().loadScene("MainMenu"); }
//   startRoutine(OpenMenu(3));
//
// A routine runs at once up to its first wait. It is resumed by the frame loop and stops
// for good when its behaviour's object is hidden or removed, or when it is stopped.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/handle.h"

namespace kt {

class Behaviour;

enum class WaitKind { Frame, Seconds, UnscaledSeconds, Until };

struct WaitRequest {
  WaitKind kind = WaitKind::Frame;
  double seconds = 0;
  std::function<bool()> until;
};

class Routine {
 public:
  struct promise_type {
    WaitRequest wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle_t = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle_t h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { reset(); h_ = std::exchange(o.h_, {}); }
    return *this;
  }
  ~Routine() { reset(); }
  Handle_t release() { return std::exchange(h_, {}); }

 private:
  void reset() { if (h_) h_.destroy(); h_ = {}; }
  Handle_t h_;
};

namespace detail {
struct WaitAwaiter {
  WaitRequest req;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle_t h) { h.promise().wait = std::move(req); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of scaled game time (stops while paused); at least one frame.
inline detail::WaitAwaiter WaitSeconds(double s) { return {{WaitKind::Seconds, s, {}}}; }
inline detail::WaitAwaiter WaitUnscaledSeconds(double s) { return {{WaitKind::UnscaledSeconds, s, {}}}; }
inline detail::WaitAwaiter NextFrame() { return {{WaitKind::Frame, 0, {}}}; }
inline detail::WaitAwaiter WaitUntil(std::function<bool()> cond) { return {{WaitKind::Until, 0, std::move(cond)}}; }

using RoutineId = std::uint64_t;

// Owns every suspended routine; resumed once a frame.
class RoutineRunner {
 public:
  RoutineRunner() = default;
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;
  ~RoutineRunner();

  RoutineId start(Behaviour& owner, Routine r, double time, double unscaled, long long frame);
  void stop(RoutineId id);
  void stopAll(const Behaviour* owner);
  void clear();
  // Resumes the routines that are due; returns how many ran.
  int resumeDue(double time, double unscaled, long long frame);
  std::size_t count() const;
  bool isRunning(RoutineId id) const;

 private:
  struct Entry {
    RoutineId id;
    Routine::Handle_t h;
    Handle<Behaviour> owner;
    const Behaviour* ownerRaw;
    double wakeAt;
    bool unscaled;
    long long frameStarted;
    bool dead;
  };
  // Runs h until its next wait or its end; false when finished.
  bool advance(Entry& e, double time, double unscaled, long long frame);
  std::vector<Entry> entries_;
  RoutineId nextId_ = 1;
  int depth_ = 0;
};

}  // namespace kt

/*
 * Drives coroutines from their first step to their destruction. start() takes the handle out of
 * the Routine and runs it to its first wait; a routine that still waits becomes an entry, which
 * resumeDue() tests on each call. advance() resumes a handle and turns the request left in its
 * promise into a wake time. Stopping only marks an entry dead; its coroutine is destroyed at the
 * end of resumeDue(), so a routine resumed there may stop itself.
 */
#include "platform/core/routine.h"

#include "platform/core/behaviour.h"

#include <algorithm>

namespace kt {

RoutineRunner::~RoutineRunner() { clear(); }

void RoutineRunner::clear() {
  for (auto& e : entries_)
    if (e.h) e.h.destroy();
  entries_.clear();
}

bool RoutineRunner::advance(Entry& e, double time, double unscaled, long long frame) {
  e.h.resume();
  auto& p = e.h.promise();
  if (p.error) {
    auto err = p.error;
    p.error = nullptr;
    e.dead = true;
    std::rethrow_exception(err);
  }
  if (e.h.done()) return false;
  e.frameStarted = frame;
  switch (p.wait.kind) {
    case WaitKind::Frame:
    case WaitKind::Until:
      e.wakeAt = 0;
      e.unscaled = false;
      break;
    case WaitKind::Seconds:
      e.wakeAt = time + p.wait.seconds;
      e.unscaled = false;
      break;
    case WaitKind::UnscaledSeconds:
      e.wakeAt = unscaled + p.wait.seconds;
      e.unscaled = true;
      break;
  }
  return true;
}

RoutineId RoutineRunner::start(Behaviour& owner, Routine r, double time, double unscaled, long long frame) {
  auto h = r.release();
  if (!h) return 0;
  RoutineId id = nextId_++;
  Entry e{id, h, Handle<Behaviour>(&owner), &owner, 0, false, frame, false};
  ++depth_;
  bool alive = false;
  try {
    alive = advance(e, time, unscaled, frame);
  } catch (...) {
    --depth_;
    h.destroy();
    throw;
  }
  --depth_;
  if (!alive || e.dead) {
    // A routine that never waited is gone already: the caller gets a valid id, but isRunning()
    // says false for it. An id of 0 means that the Routine was empty.
    h.destroy();
    return id;
  }
  entries_.push_back(std::move(e));
  return id;
}

void RoutineRunner::stop(RoutineId id) {
  for (auto& e : entries_)
    if (e.id == id) e.dead = true;
}

void RoutineRunner::stopAll(const Behaviour* owner) {
  for (auto& e : entries_)
    if (e.ownerRaw == owner) e.dead = true;
}

bool RoutineRunner::isRunning(RoutineId id) const {
  return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id && !e.dead; });
}

std::size_t RoutineRunner::count() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

int RoutineRunner::resumeDue(double time, double unscaled, long long frame) {
  int ran = 0;
  // Routines started during this pass are appended and wait for the next frame.
  std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (entries_[i].dead || !entries_[i].owner) continue;
    // One step per frame number: even WaitSeconds(0) comes back in a later frame.
    if (entries_[i].frameStarted == frame) continue;
    auto& p = entries_[i].h.promise();
    bool due;
    // An empty condition counts as met. Timed waits use the clock they were set on, with 1e-9 of
    // slack for rounding: 3 seconds asked for at time 10 are due at 13.
    if (p.wait.kind == WaitKind::Until) due = !p.wait.until || p.wait.until();
    else if (p.wait.kind == WaitKind::Frame) due = true;
    else due = (entries_[i].unscaled ? unscaled : time) >= entries_[i].wakeAt - 1e-9;
    if (!due) continue;
    ++ran;
    Entry copy = entries_[i];  // the vector may grow while the routine runs
    bool alive = advance(copy, time, unscaled, frame);
    // Looked up again, as the vector may have moved. The dead flag is not copied back, so a stop()
    // made during the run stands.
    Entry& e = entries_[i];
    e.wakeAt = copy.wakeAt;
    e.unscaled = copy.unscaled;
    e.frameStarted = copy.frameStarted;
    if (!alive) e.dead = true;
  }
  // Drop finished and stopped routines.
  auto it = std::remove_if(entries_.begin(), entries_.end(), [](Entry& e) {
    if (e.dead || !e.owner) {
      if (e.h) e.h.destroy();
      return true;
    }
    return false;
  });
  entries_.erase(it, entries_.end());
  return ran;
}

}  // namespace kt

#pragma once
// Scheduled calls: a behaviour's operation after a delay in scaled game time, once or
// repeating. Calls wait in buckets of 1/64 s of due time, so scheduling is a push and a
// frame touches only the buckets that are due. Cancelling a behaviour's calls is O(1):
// entries carry the generation of their owner, and stale entries are skipped when due.
// Calls scheduled while due calls run wait for the next frame, so a zero delay cannot
// loop within one frame.
#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/reflect.h"

namespace kt {

class Behaviour;
class Scene;

class Scheduler {
 public:
  // `op` names the operation (for cancel-by-name) and `fn` runs it; both live in the
  // owner's field table, which lasts as long as the owner.
  void schedule(Behaviour& owner, const std::string& op, const Operation& fn, double due, double period);
  // Runs every call due at `now`, in order of due time, then of scheduling; returns how
  // many ran (of owners in the scene `counted`, when given).
  int runDue(double now, const Scene* counted = nullptr);
  std::size_t pending() const { return pending_; }
  void clear();

 private:
  struct Entry {
    double due;
    std::uint64_t seq;
    double period;
    Handle<Behaviour> owner;
    std::uint32_t generation;
    std::uint32_t nameGeneration;
    const std::string* op;
    const Operation* fn;
  };
  static constexpr double kBucketsPerSecond = 64;
  bool stale(const Entry& e) const;
  void insert(Entry e);
  std::unordered_map<std::int64_t, std::vector<Entry>> buckets_;
  std::priority_queue<std::int64_t, std::vector<std::int64_t>, std::greater<>> bucketOrder_;
  std::vector<Entry> deferred_;  // scheduled while due calls run
  std::size_t pending_ = 0;
  std::uint64_t seq_ = 0;
  bool running_ = false;
};

}  // namespace kt

/*
 * Files timed calls by due time and runs those that have come due. schedule stamps an entry with
 * its owner's current generations and insert puts it in a bucket. runDue takes buckets off a
 * min-heap of keys and lets stale compare the stamps before it calls anything. While it runs, new
 * and repeating calls gather in deferred_, and they are filed after the loop.
 */
#include "platform/core/scheduler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace kt {

void Scheduler::schedule(Behaviour& owner, const std::string& op, const Operation& fn, double due, double period) {
  Entry e{due, seq_++, period, Handle<Behaviour>(&owner), owner.invokeGeneration(), owner.nameGeneration(op), &op, &fn};
  ++pending_;
  if (running_) deferred_.push_back(std::move(e));
  else insert(std::move(e));
}

void Scheduler::insert(Entry e) {
  auto key = static_cast<std::int64_t>(std::floor(e.due * kBucketsPerSecond));
  auto [it, fresh] = buckets_.try_emplace(key);
  // The key is pushed only with a new bucket, so the heap holds no key twice; due 1.5 gives key
  // 96.
  if (fresh) bucketOrder_.push(key);
  it->second.push_back(std::move(e));
}

bool Scheduler::stale(const Entry& e) const {
  // The owner is tested first because op points into its field table.
  Behaviour* b = e.owner.get();
  // A call whose object was removed never runs; a hidden object's calls still do.
  return !b || b->gameObject().isRemoved() || b->invokeGeneration() != e.generation ||
         b->nameGeneration(*e.op) != e.nameGeneration;
}

int Scheduler::runDue(double now, const Scene* counted) {
  int ran = 0;
  running_ = true;
  auto nowKey = static_cast<std::int64_t>(std::floor((now + 1e-9) * kBucketsPerSecond));
  auto byDue = [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; };
  while (!bucketOrder_.empty() && bucketOrder_.top() <= nowKey) {
    std::int64_t key = bucketOrder_.top();
    bucketOrder_.pop();
    auto node = buckets_.extract(key);
    if (node.empty()) continue;
    std::vector<Entry>& list = node.mapped();
    if (!std::is_sorted(list.begin(), list.end(), byDue)) std::sort(list.begin(), list.end(), byDue);
    for (Entry& e : list) {
      if (e.due > now + 1e-9) {  // later in this bucket
        deferred_.push_back(std::move(e));
        continue;
      }
      // Stale entries count as pending until this point.
      --pending_;
      if (stale(e)) continue;
      if (!counted || &e.owner->scene() == counted) ++ran;
      (*e.fn)(Value{});
      if (e.period > 0 && !stale(e)) {
        e.due += e.period;
        // With due 1.0, period 0.1 and now 1.5, the next due time is 1.6, not 1.1.
        if (e.due <= now) e.due = now + e.period;  // never loop within one frame
        e.seq = seq_++;
        ++pending_;
        deferred_.push_back(std::move(e));
      }
    }
  }
  running_ = false;
  std::vector<Entry> waiting;
  waiting.swap(deferred_);
  for (Entry& e : waiting) insert(std::move(e));
  return ran;
}

void Scheduler::clear() {
  buckets_.clear();
  bucketOrder_ = {};
  deferred_.clear();
  pending_ = 0;
}

}  // namespace kt

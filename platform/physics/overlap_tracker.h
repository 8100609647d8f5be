#pragma once
// Turns the set of pairs touching after a fixed step into enter/exit events.
#include <functional>
#include <utility>
#include <vector>

#include "platform/physics/types.h"

namespace kt::phys {

struct PairKey {
  BodyId a, b;  // for zones: a = zone, b = other body
  bool operator==(const PairKey&) const = default;
  bool operator<(const PairKey& o) const { return a == o.a ? b < o.b : a < o.a; }
};

class OverlapTracker {
 public:
  // `now` is every pair touching after this step (any order, duplicates allowed).
  // Calls enter(pair) for new pairs. For pairs gone, calls exit(pair) only if
  // stillThere(pair) says both bodies still exist and are enabled: a disabled or
  // destroyed body's overlaps are forgotten without an exit.
  void update(std::vector<PairKey> now, const std::function<void(const PairKey&)>& enter,
              const std::function<void(const PairKey&)>& exit,
              const std::function<bool(const PairKey&)>& stillThere);
  void clear() { pairs_.clear(); }
  const std::vector<PairKey>& pairs() const { return pairs_; }

 private:
  std::vector<PairKey> pairs_;  // sorted, unique
};

}  // namespace kt::phys

#pragma once
// Collects events over many steps so tests can count them.
#include <algorithm>
#include <vector>

#include "platform/physics/types.h"

namespace kt::phys::test {

struct EventLog {
  std::vector<Event> all;
  void add(const std::vector<Event>& evs) { all.insert(all.end(), evs.begin(), evs.end()); }
  int count(EventKind k, std::uint64_t a, std::uint64_t b) const {
    return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const Event& e) {
      return e.kind == k && e.a == a && e.b == b;
    }));
  }
  int count(EventKind k) const {
    return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const Event& e) { return e.kind == k; }));
  }
  // Index of the first matching event, or -1.
  int first(EventKind k, std::uint64_t a, std::uint64_t b) const {
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i].kind == k && all[i].a == a && all[i].b == b) return static_cast<int>(i);
    return -1;
  }
};

}  // namespace kt::phys::test

/*
 * Walks the previous and current pair lists side by side, reporting pairs found in only one of
 * them, then stores the current list for the next call.
 */
#include "platform/physics/overlap_tracker.h"

#include <algorithm>

namespace kt::phys {

void OverlapTracker::update(std::vector<PairKey> now, const std::function<void(const PairKey&)>& enter,
                            const std::function<void(const PairKey&)>& exit,
                            const std::function<bool(const PairKey&)>& stillThere) {
  // The walk needs both lists sorted and unique; pairs_ already is.
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());
  auto o = pairs_.begin();
  auto n = now.begin();
  while (o != pairs_.end() || n != now.end()) {
    if (n == now.end() || (o != pairs_.end() && *o < *n)) {
      if (stillThere(*o)) exit(*o);
      ++o;
    } else if (o == pairs_.end() || *n < *o) {
      enter(*n);
      ++n;
    } else {
      ++o;
      ++n;
    }
  }
  pairs_ = std::move(now);
}

}  // namespace kt::phys

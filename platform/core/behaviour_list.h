#pragma once
// Behaviours of one scene in creation order, for one frame pass (or for lookups). One that
// leaves the scene leaves a hole, found by its key without touching the behaviours; holes
// close at the end of a frame once they are many, so a pass only ever reads a dense array.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace kt {

class Behaviour;

class BehaviourList {
 public:
  // Keys grow with every addition to the scene.
  void add(Behaviour* b, std::uint64_t key) {
    items_.push_back(b);
    keys_.push_back(key);
  }
  void drop(std::uint64_t key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key);
    if (it == keys_.end() || *it != key) return;
    Behaviour*& slot = items_[static_cast<std::size_t>(it - keys_.begin())];
    if (!slot) return;
    slot = nullptr;
    ++holes_;
  }
  // Never during a pass: indices move.
  void compact(bool always = false) {
    if (holes_ == 0 || (!always && holes_ * 4 < items_.size())) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (items_[i]) {
        items_[out] = items_[i];
        keys_[out] = keys_[i];
        ++out;
      }
    items_.resize(out);
    keys_.resize(out);
    holes_ = 0;
  }
  void clear() {
    items_.clear();
    keys_.clear();
    holes_ = 0;
  }
  // Null where a behaviour left.
  const std::vector<Behaviour*>& items() const { return items_; }

 private:
  std::vector<Behaviour*> items_;
  std::vector<std::uint64_t> keys_;  // ascending
  std::size_t holes_ = 0;
};

}  // namespace kt

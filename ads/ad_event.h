#pragma once
// A list of listeners raised together. Listeners present when a raise begins run once each;
// one removed while the raise runs (by itself or by another listener) is skipped.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace kt {

template <class... Args>
class AdEvent {
 public:
  using Listener = std::function<void(Args...)>;

  int add(Listener fn) {
    entries_.push_back({next_, std::move(fn)});
    return next_++;
  }
  void remove(int id) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; }),
                   entries_.end());
  }
  void clear() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }

  void raise(Args... args) {
    std::vector<int> ids;
    ids.reserve(entries_.size());
    for (const Entry& e : entries_) ids.push_back(e.id);
    for (int id : ids) {
      auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
      if (it == entries_.end()) continue;
      Listener fn = it->fn;  // the listener may remove itself while it runs
      fn(args...);
    }
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> entries_;
  int next_ = 1;
};

}  // namespace kt

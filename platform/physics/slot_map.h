#pragma once
// Table of objects addressed by BodyId; objects keep their address while alive.
#include <memory>
#include <vector>

#include "platform/physics/types.h"

namespace kt::phys {

template <class T>
class SlotMap {
 public:
  BodyId insert(std::unique_ptr<T> value) {
    std::uint32_t slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
    } else {
      slot = static_cast<std::uint32_t>(slots_.size());
      slots_.push_back({});
    }
    slots_[slot].value = std::move(value);
    return {slot, slots_[slot].gen};
  }

  T* get(BodyId id) const {
    if (id.gen == 0 || id.slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.slot];
    return s.gen == id.gen ? s.value.get() : nullptr;
  }

  // Returns the object so the caller can detach it from the engine before it dies.
  std::unique_ptr<T> take(BodyId id) {
    if (!get(id)) return nullptr;
    Slot& s = slots_[id.slot];
    std::unique_ptr<T> out = std::move(s.value);
    s.gen = s.gen == 0xffffffffu ? 1 : s.gen + 1;
    free_.push_back(id.slot);
    return out;
  }

  template <class F>
  void forEach(F&& f) const {
    for (const Slot& s : slots_)
      if (s.value) f(*s.value);
  }

  std::size_t size() const { return slots_.size() - free_.size(); }

 private:
  struct Slot {
    std::uint32_t gen = 1;
    std::unique_ptr<T> value;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace kt::phys

#pragma once
// Which physics entry belongs to which engine object. Bodies carry the entry's key as their
// user value rather than an object pointer: a pointer can be reused after a removal, a key never.
#include <cstdint>
#include <map>
#include <unordered_map>

namespace kt {

class GameObject;

// Entry needs the fields `GameObject* obj` and `std::uint64_t key`.
template <class Entry>
class ObjectEntries {
 public:
  // The object's entry, made on first use.
  Entry& of(GameObject& obj) {
    auto it = keys_.find(&obj);
    if (it != keys_.end()) return entries_.at(it->second);
    std::uint64_t key = nextKey_++;
    keys_[&obj] = key;
    Entry& e = entries_[key];
    e.obj = &obj;
    e.key = key;
    return e;
  }
  Entry* find(const GameObject& obj) {
    auto it = keys_.find(&obj);
    if (it == keys_.end()) return nullptr;
    auto e = entries_.find(it->second);
    return e == entries_.end() ? nullptr : &e->second;
  }
  const Entry* find(const GameObject& obj) const { return const_cast<ObjectEntries*>(this)->find(obj); }
  GameObject* objectOf(std::uint64_t key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : it->second.obj;
  }
  // Forgets the object; `release` runs on its entry first.
  template <class Fn>
  void erase(const GameObject& obj, Fn&& release) {
    auto it = keys_.find(&obj);
    if (it == keys_.end()) return;
    if (auto e = entries_.find(it->second); e != entries_.end()) {
      release(e->second);
      entries_.erase(e);
    }
    keys_.erase(it);
  }
  // In creation order.
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }

 private:
  std::map<std::uint64_t, Entry> entries_;
  std::unordered_map<const GameObject*, std::uint64_t> keys_;
  std::uint64_t nextKey_ = 1;
};

}  // namespace kt

#pragma once
// Weak references to engine objects: a reference to something removed reads as absent
// instead of dangling.
#include <memory>

namespace kt {

// Base of everything a Handle can point at. The token dies with the object.
class Tracked {
 public:
  Tracked() : token_(std::make_shared<char>(0)) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() = default;

 public:
  // Called when the object is removed from play, before its memory goes away.
  void expireHandles() { token_.reset(); }
  bool expired() const { return !token_; }

 private:
  template <class T> friend class Handle;
  std::shared_ptr<char> token_;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* p) : ptr_(p) {
    if (p) token_ = static_cast<const Tracked*>(p)->token_;
  }
  Handle(T& p) : Handle(&p) {}
  template <class U>
  Handle(const Handle<U>& o) : ptr_(o.get()) {
    if (ptr_) token_ = static_cast<const Tracked*>(ptr_)->token_;
  }

  T* get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> token_;
};

}  // namespace kt

#pragma once
// Fields and operations of a behaviour, by their own names. One describe() per class
// serves button bindings, scheduled calls by name and the scripted mode.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/value.h"

namespace kt {

class GameObject;
class Behaviour;
GameObject* ownerOf(const Behaviour* b);

struct FieldAccess {
  std::function<Value()> get;
  std::function<bool(const Value&)> set;          // empty when read-only
  std::function<std::size_t()> size;              // lists only
  std::function<Value(std::size_t)> at;           // lists only
  bool isList() const { return static_cast<bool>(size); }
};

using Operation = std::function<void(const Value& arg)>;

namespace detail {
template <class T> struct IsHandle : std::false_type {};
template <class T> struct IsHandle<Handle<T>> : std::true_type { using type = T; };
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type { using type = T; };

template <class T>
Value toValue(const T& v) {
  if constexpr (std::is_same_v<T, bool>) return v;
  else if constexpr (std::is_enum_v<T>) return static_cast<int>(v);
  else if constexpr (std::is_integral_v<T>) return static_cast<int>(v);
  else if constexpr (std::is_floating_point_v<T>) return static_cast<float>(v);
  else if constexpr (std::is_same_v<T, std::string>) return v;
  else if constexpr (IsHandle<T>::value) {
    using U = typename IsHandle<T>::type;
    if constexpr (std::is_base_of_v<GameObject, U>) return static_cast<GameObject*>(v.get());
    else return ownerOf(v.get());
  } else if constexpr (requires { v.name; }) return std::string(v.name);   // clips, sprites
  else static_assert(sizeof(T) == 0, "field type not supported");
}

template <class T>
bool fromValue(const Value& in, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (auto* b = std::get_if<bool>(&in)) { out = *b; return true; }
    if (auto* i = std::get_if<int>(&in)) { out = *i != 0; return true; }
  } else if constexpr (std::is_enum_v<T>) {
    if (auto* i = std::get_if<int>(&in)) { out = static_cast<T>(*i); return true; }
  } else if constexpr (std::is_integral_v<T>) {
    if (auto* i = std::get_if<int>(&in)) { out = static_cast<T>(*i); return true; }
    if (auto* b = std::get_if<bool>(&in)) { out = *b ? 1 : 0; return true; }
  } else if constexpr (std::is_floating_point_v<T>) {
    if (auto* f = std::get_if<float>(&in)) { out = static_cast<T>(*f); return true; }
    if (auto* i = std::get_if<int>(&in)) { out = static_cast<T>(*i); return true; }
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (auto* s = std::get_if<std::string>(&in)) { out = *s; return true; }
  }
  return false;
}
}  // namespace detail

class Fields {
 public:
  template <class T>
  void field(std::string name, T& ref) {
    FieldAccess f;
    if constexpr (detail::IsVector<T>::value && !std::is_same_v<T, std::string>) {
      f.get = [&ref] { return Value(static_cast<int>(ref.size())); };
      f.size = [&ref] { return ref.size(); };
      f.at = [&ref](std::size_t i) { return i < ref.size() ? detail::toValue(ref[i]) : Value{}; };
    } else {
      f.get = [&ref] { return detail::toValue(ref); };
      if constexpr (!detail::IsHandle<T>::value && !requires { ref.name; })
        f.set = [&ref](const Value& v) { return detail::fromValue(v, ref); };
    }
    fields_[std::move(name)] = std::move(f);
  }
  void op(std::string name, std::function<void()> fn) {
    ops_[std::move(name)] = [fn = std::move(fn)](const Value&) { fn(); };
  }
  void opWithArg(std::string name, Operation fn) { ops_[std::move(name)] = std::move(fn); }

  const FieldAccess* findField(std::string_view name) const {
    auto it = fields_.find(std::string(name));
    return it == fields_.end() ? nullptr : &it->second;
  }
  // The stored name of an operation, which lives as long as this table.
  const std::pair<const std::string, Operation>* findOpEntry(std::string_view name) const {
    auto it = ops_.find(std::string(name));
    return it == ops_.end() ? nullptr : &*it;
  }
  const Operation* findOp(std::string_view name) const {
    auto it = ops_.find(std::string(name));
    return it == ops_.end() ? nullptr : &it->second;
  }

 private:
  std::unordered_map<std::string, FieldAccess> fields_;
  std::unordered_map<std::string, Operation> ops_;
};

// Class-wide statics (such as a route flag) readable by name from the scripted mode.
class StaticFields {
 public:
  template <class T>
  void add(std::string_view className, std::string_view field, T& ref) {
    byClass_[std::string(className)].field(std::string(field), ref);
  }
  const FieldAccess* find(std::string_view className, std::string_view field) const {
    auto it = byClass_.find(std::string(className));
    return it == byClass_.end() ? nullptr : it->second.findField(field);
  }
  bool hasClass(std::string_view className) const { return byClass_.count(std::string(className)) != 0; }

 private:
  std::unordered_map<std::string, Fields> byClass_;
};

}  // namespace kt

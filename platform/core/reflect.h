#pragma once
// Fields and operations of a behaviour, by their own names. One describe() per class
// serves button bindings, scheduled calls by name and the scripted mode.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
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
    // A text field holding a number ("2" minutes) takes a script's bare number.
    if (auto* i = std::get_if<int>(&in)) { out = std::to_string(*i); return true; }
  }
  return false;
}
}  // namespace detail

class Fields {
 public:
  // `owner` is the behaviour whose describe() fills the table; the member-pointer forms
  // below bind to it.
  explicit Fields(Behaviour* owner = nullptr) : owner_(owner) {}

  // A name already bound (as a field, or as an operation for the operations) is refused: the
  // first binding stays and the name is noted in refused().
  template <class T>
  Fields& field(std::string name, T& ref) {
    if (taken(fields_, name)) return *this;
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
    return *this;
  }
  // A field of the owner: f.field("coinsTxt", &FinalMainMenu::coinsTxt).
  template <class C, class T>
    requires(!std::is_function_v<T>)
  Fields& field(std::string name, T C::*member) {
    if (C* self = ownerAs<C>()) field(std::move(name), self->*member);
    return *this;
  }

  Fields& op(std::string name, std::function<void()> fn) {
    return opWithArg(std::move(name), [fn = std::move(fn)](const Value&) { fn(); });
  }
  Fields& opWithArg(std::string name, Operation fn) {
    if (!taken(ops_, name)) ops_[std::move(name)] = std::move(fn);
    return *this;
  }
  // An operation of the owner: f.op("Play", &FinalMainMenu::Play). Buttons bound to the same
  // member pointer find their name here.
  template <class C>
  Fields& op(std::string name, void (C::*method)()) {
    C* self = ownerAs<C>();
    if (!self || taken(ops_, name)) return *this;
    remember(name, method);
    return opWithArg(std::move(name), [self, method](const Value&) { (self->*method)(); });
  }
  // One argument, converted from the caller's value (a button's argument, a script's word).
  template <class C, class A>
  Fields& op(std::string name, void (C::*method)(A)) {
    C* self = ownerAs<C>();
    if (!self || taken(ops_, name)) return *this;
    remember(name, method);
    return opWithArg(std::move(name), [self, method, name](const Value& v) {
      std::decay_t<A> arg{};
      if constexpr (std::is_same_v<std::decay_t<A>, Value>) arg = v;
      else if (!detail::fromValue(v, arg)) return reportBadArgument(self, name, v);
      (self->*method)(arg);
    });
  }

  // Names bound a second time, in the order they came; see field() and op().
  const std::vector<std::string>& refused() const { return refused_; }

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
  // The name an operation was registered under by its member pointer; null when it was not.
  template <class M>
    requires std::is_member_function_pointer_v<M>
  const std::string* nameOf(M method) const {
    for (auto& k : keys_)
      if (k.matches(typeid(M), &method)) return &k.name;
    return nullptr;
  }

 private:
  template <class Map>
  bool taken(const Map& names, const std::string& name) {
    if (!names.contains(name)) return false;
    refused_.push_back(name);
    return true;
  }
  template <class C>
  C* ownerAs() const {
    return static_cast<C*>(owner_);
  }
  template <class M>
  void remember(const std::string& name, M method) {
    keys_.push_back({name, [method](const std::type_info& t, const void* other) {
                       return t == typeid(M) && *static_cast<const M*>(other) == method;
                     }});
  }
  static void reportBadArgument(Behaviour* owner, const std::string& op, const Value& v);

  struct Key {
    std::string name;
    std::function<bool(const std::type_info&, const void*)> matches;
  };
  Behaviour* owner_;
  std::unordered_map<std::string, FieldAccess> fields_;
  std::unordered_map<std::string, Operation> ops_;
  std::vector<Key> keys_;
  std::vector<std::string> refused_;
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

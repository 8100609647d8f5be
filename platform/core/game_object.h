#pragma once
// An object of a scene: name, tag, shown/hidden, children in order, a transform and behaviours.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"

namespace kt {

class Scene;

class GameObject : public Tracked {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }
  // Identity number, unique among the objects of one run.
  int instanceId() const { return instanceId_; }

  // Shown/hidden: own flag, and the effective flag through the parents.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  GameObject* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  const std::vector<GameObject*>& children() const { return children_; }
  // keepWorld: the object stays where it is on screen; otherwise its local values are kept.
  void setParent(GameObject* parent, bool keepWorld = true);
  int siblingIndex() const;
  void setSiblingIndex(int index);
  // Finds a descendant by a path of names ("Panel/PlayButton").
  GameObject* find(std::string_view path) const;
  std::string path() const;

  // Behaviours.
  template <class T, class... Args>
  T& add(Args&&... args) {
    static_assert(std::is_base_of_v<Behaviour, T>);
    auto b = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *b;
    attach(std::move(b));
    return ref;
  }
  template <class T>
  T* get() const {
    for (auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }
  template <class T>
  T* getInChildren(bool includeHidden = false) const {
    if (auto* t = get<T>()) return t;
    for (auto* c : children_)
      if (includeHidden || c->activeSelf())
        if (auto* t = c->getInChildren<T>(includeHidden)) return t;
    return nullptr;
  }
  Behaviour* getByClass(std::string_view className) const;
  const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

  bool isRemoved() const { return removed_; }
  bool survivesSceneLoad() const { return survives_; }

 private:
  friend class Scene;
  friend class Engine;
  void attach(std::unique_ptr<Behaviour> b);
  void refreshActive(bool parentActive);
  void expire() {
    expireHandles();
    for (auto& b : behaviours_) b->expireHandles();
  }

  Scene* scene_;
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool removed_ = false;
  bool survives_ = false;
  std::size_t slot_ = 0;  // index in the scene's object list
  int instanceId_ = 0;
};

template <class T>
T* Behaviour::get() const {
  return owner_ ? owner_->get<T>() : nullptr;
}

}  // namespace kt

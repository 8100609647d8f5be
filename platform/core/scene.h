#pragma once
// A scene: the objects of one screen, in creation order, with the systems it owns.
#include <bit>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/behaviour_list.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_system.h"
#include "platform/core/template.h"

namespace kt {

class Engine;

class Scene {
 public:
  Scene(Engine& engine, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Engine& engine() const { return *engine_; }

  // New objects. While a build is open (scene setup, spawning), behaviours wake only when it
  // closes, so that the setup can set their fields first.
  GameObject& create(std::string name, GameObject* parent = nullptr);
  GameObject& spawn(const Template& t, GameObject* parent = nullptr);
  GameObject& spawn(const Template& t, Vec3 position, Quat rotation, GameObject* parent = nullptr);
  void beginBuild() { ++building_; }
  void endBuild();

  // Removal: at the end of the frame, after a delay in scaled time, or at once.
  // Removing twice, or removing a child of a removed object, is harmless.
  void remove(GameObject& obj);
  void removeAfter(GameObject& obj, float delay);
  void removeNow(GameObject& obj);

  const std::vector<GameObject*>& roots() const { return roots_; }
  std::size_t objectCount() const { return objects_.size(); }
  // First object matching a path of names from a root ("Canvas/Panel/PlayButton");
  // shown matches first.
  GameObject* find(std::string_view path) const;
  std::vector<GameObject*> findAll(std::string_view path) const;
  std::vector<GameObject*> findWithTag(std::string_view tag) const;
  Behaviour* findByClass(std::string_view className) const;
  template <class T>
  T* findBehaviour() const {
    for (auto* b : behaviours())
      if (belongsHere(b))
        if (auto* t = dynamic_cast<T*>(b)) return t;
    return nullptr;
  }
  // Creation order. May hold null where behaviours left, until the frame ends: skip those
  // with belongsHere().
  const std::vector<Behaviour*>& behaviours() const { return all_.items(); }
  bool belongsHere(const Behaviour* b) const;
  // Creation order, only those whose class overrides the callback of the pass; null where
  // behaviours left. Ready ones (started, enabled, shown) have Behaviour::ready_ set.
  const std::vector<Behaviour*>& passList(FrameCallback pass) const { return passes_[passIndex(pass)].items(); }

  template <class T, class... Args>
  T& addSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    systems_.push_back(std::move(s));
    return ref;
  }
  template <class T>
  T* system() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<SceneSystem>>& systems() const { return systems_; }

  // Frame-loop entry points (called by the engine).
  void runStarts();
  void processRemovals(double now);
  // Disables and removes every object, with their callbacks.
  void clearAll();
  // Moves a root object and its tree into another scene (objects that survive scene loads).
  void transferTo(Scene& other, GameObject& root);

  // Bookkeeping for objects and behaviours (called by GameObject).
  void registerBehaviour(Behaviour& b);
  void activationChanged(GameObject& obj, bool nowActive);
  void rootOrderChanged(GameObject& obj, GameObject* oldParent);
  bool building() const { return building_ > 0; }
  // The animation pass runs only in scenes that have animators.
  void noteAnimator() { ++animators_; }
  bool hasAnimators() const { return animators_ > 0; }

 private:
  friend class GameObject;
  void wake(GameObject& obj);
  void disableTree(GameObject& obj);
  void destroyTree(GameObject& obj);
  void collect(GameObject& obj, std::vector<GameObject*>& out);
  void eraseObject(GameObject& obj);
  void freeRemoved();
  void list(Behaviour& b);
  void unlist(Behaviour& b);
  // A pass's list sits at the index of its bit.
  static std::size_t passIndex(FrameCallback pass) { return static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(pass))); }

  Engine* engine_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;  // removed this frame, freed at its end
  std::vector<GameObject*> roots_;
  BehaviourList all_;
  BehaviourList passes_[4];  // by FrameCallback bit: fixed update, update, animator IK, late update
  std::uint64_t nextListKey_ = 0;
  std::vector<Handle<Behaviour>> pendingStart_;
  std::vector<Handle<GameObject>> pendingWake_;
  std::vector<Handle<GameObject>> removals_;
  struct TimedRemoval { Handle<GameObject> obj; double due; };
  std::vector<TimedRemoval> timedRemovals_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  int building_ = 0;
  bool clearing_ = false;
  int animators_ = 0;
};

inline bool Scene::belongsHere(const Behaviour* b) const {
  return b && !b->destroyed_ && b->owner_ && b->owner_->scene_ == this;
}

}  // namespace kt

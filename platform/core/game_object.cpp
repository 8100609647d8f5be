/*
 * Keeps an object's place in the hierarchy, its effective visibility and its behaviours
 * consistent. Links are held on both sides, as parent pointer and ordered child list, while
 * parentless objects are ordered in the scene's root list. Switching or reparenting an object ends
 * in one recursive refresh, which tells the scene of each effective flag that flips.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace kt {

GameObject::GameObject(Scene& scene, std::string n)
    : name(std::move(n)), scene_(&scene), transform_(*this), instanceId_(scene.engine().nextInstanceId()) {}

GameObject::~GameObject() {
  // Expires every handle before the first behaviour is destroyed, so a behaviour's destructor sees
  // its siblings as absent through handles.
  for (auto& b : behaviours_) b->expireHandles();
}

void GameObject::attach(std::unique_ptr<Behaviour> b) {
  b->owner_ = this;
  Behaviour& ref = *b;
  behaviours_.push_back(std::move(b));
  scene_->registerBehaviour(ref);
}

Behaviour* GameObject::getByClass(std::string_view className) const {
  for (auto& b : behaviours_)
    if (className == b->className()) return b.get();
  return nullptr;
}

void GameObject::setActive(bool on) {
  if (activeSelf_ == on || removed_) return;
  activeSelf_ = on;
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
  bool now = activeSelf_ && parentActive;
  // Children depend on this object only through its effective flag, so if that is unchanged
  // nothing below can change either.
  if (now == activeInHierarchy_) return;
  // Parents wake before children; children are disabled before their parents.
  if (now) {
    activeInHierarchy_ = true;
    scene_->activationChanged(*this, true);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(true);
  } else {
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(false);
    activeInHierarchy_ = false;
    scene_->activationChanged(*this, false);
  }
}

void GameObject::setParent(GameObject* p, bool keepWorld) {
  if (p == parent_ || p == this) return;
  for (GameObject* a = p; a; a = a->parent_)
    if (a == this) return;  // would make a loop
  // The world pose is read while the old parent is still linked, because keepWorld restores it
  // under the new one.
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  Vec3 scale = transform_.lossyScale();
  GameObject* old = parent_;
  if (old) old->children_.erase(std::find(old->children_.begin(), old->children_.end(), this));
  parent_ = p;
  if (p) p->children_.push_back(this);
  scene_->rootOrderChanged(*this, old);
  if (keepWorld) {
    transform_.setPosition(pos);
    transform_.setRotation(rot);
    Vec3 ps = p ? p->transform().lossyScale() : Vec3{1, 1, 1};
    // World scale 6 under a parent scaled 2 gives local 3; a parent axis of 0 leaves the world
    // value undivided.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    transform_.localScale = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
  }
  refreshActive(p ? p->activeInHierarchy_ : true);
}

int GameObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void GameObject::setSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // Clamped after the erase, so with 4 siblings index 9 becomes 3, the last place.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

// An empty path yields this object. Among children sharing a name the first one not removed is
// taken, and the others are not tried if the rest of the path fails.
GameObject* GameObject::find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    GameObject* next = nullptr;
    for (auto* c : cur->children_)
      if (!c->removed_ && c->name == part) { next = c; break; }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(cur);
}

std::string GameObject::path() const {
  return parent_ ? parent_->path() + "/" + name : name;
}

}  // namespace kt

/*
 * Keeps a scene's objects and takes them through their callbacks from creation to removal.
 * create() stores and links an object; registerBehaviour() lists a behaviour and wakes its object,
 * or puts that off while a build is open. wake() calls awake and onEnable and queues the start,
 * which runStarts() delivers later. Queued removals are carried out by processRemovals(): a tree
 * is disabled, then destroyed, and its memory goes in freeRemoved(). The queues hold handles,
 * because a callback may remove an object between queueing and use.
 */
#include "platform/core/scene.h"

#include <algorithm>
#include <iterator>

#include "platform/core/engine.h"

namespace kt {

Scene::Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Scene::~Scene() {
  // Whatever is left goes without callbacks: the engine has already cleared the scene.
  for (auto& o : objects_) o->expire();
}

GameObject& Scene::create(std::string name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *obj;
  ref.slot_ = objects_.size();
  objects_.push_back(std::move(obj));
  // A parent that belongs to another scene or is already removed is ignored, and the object
  // becomes a root.
  if (parent && parent->scene_ == this && !parent->removed_) {
    ref.parent_ = parent;
    parent->children_.push_back(&ref);
    ref.activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    roots_.push_back(&ref);
  }
  return ref;
}

GameObject& Scene::spawn(const Template& t, GameObject* parent) {
  return spawn(t, t.position, t.rotation, parent);
}

GameObject& Scene::spawn(const Template& t, Vec3 position, Quat rotation, GameObject* parent) {
  // Holds back awake() until the tag, the placement and everything t.build adds are in place.
  // Inside a scene setup the count goes from 1 to 2 and back to 1, so the wake waits for the
  // setup's own endBuild().
  beginBuild();
  GameObject& root = create(t.name, parent);
  root.tag = t.tag;
  root.transform().localScale = t.scale;
  root.transform().setPosition(position);
  root.transform().setRotation(rotation);
  if (t.build) t.build(root);
  endBuild();
  return root;
}

void Scene::endBuild() {
  // A call without an open build does nothing; of nested builds, only the outermost wakes the
  // objects.
  if (building_ == 0 || --building_ > 0) return;
  // Wake in creation order; a wake may create more objects, which join the list.
  for (std::size_t i = 0; i < pendingWake_.size(); ++i) {
    GameObject* obj = pendingWake_[i].get();
    if (obj && !obj->removed_ && obj->activeInHierarchy_) wake(*obj);
  }
  pendingWake_.clear();
}

void Scene::list(Behaviour& b) {
  // Keys only rise, so a later listing has a higher key. With bits 1 and 3 set in frameCallbacks_,
  // the behaviour joins passes_[1] and passes_[3], besides all_.
  b.listKey_ = ++nextListKey_;
  all_.add(&b, b.listKey_);
  for (std::size_t i = 0; i < std::size(passes_); ++i)
    if (b.frameCallbacks_ & (1u << i)) passes_[i].add(&b, b.listKey_);
}

void Scene::unlist(Behaviour& b) {
  all_.drop(b.listKey_);
  for (std::size_t i = 0; i < std::size(passes_); ++i)
    if (b.frameCallbacks_ & (1u << i)) passes_[i].drop(b.listKey_);
}

void Scene::registerBehaviour(Behaviour& b) {
  list(b);
  GameObject& obj = b.gameObject();
  if (building_ > 0) {
    // Several behaviours added in a row to one object queue it once. An object queued again later
    // does no harm, since wake() skips what is already done.
    if (pendingWake_.empty() || pendingWake_.back().get() != &obj) pendingWake_.emplace_back(&obj);
    return;
  }
  if (obj.activeInHierarchy_ && !obj.removed_) wake(obj);
}

// Brings an active object's behaviours up to date: awake once, enable, queue start.
void Scene::wake(GameObject& obj) {
  auto& list = obj.behaviours_;
  for (std::size_t i = 0; i < list.size(); ++i) {
    Behaviour* b = list[i].get();
    // Tested before each behaviour, because the previous one's callback may have hidden or removed
    // the object.
    if (obj.removed_ || !obj.activeInHierarchy_) return;
    if (!b->awoken_) {
      b->awoken_ = true;
      b->awake();
    }
    // awake() may have disabled the behaviour or hidden the object, so the state is read afresh
    // here.
    if (b->enabled_ && !b->onEnableCalled_ && obj.activeInHierarchy_ && !obj.removed_) {
      b->onEnableCalled_ = true;
      b->onEnable();
    }
    if (!b->started_ && !b->startQueued_ && b->enabled_) {
      b->startQueued_ = true;
      pendingStart_.emplace_back(b);
    }
  }
}

void Scene::activationChanged(GameObject& obj, bool nowActive) {
  for (auto& up : obj.behaviours_) up->refreshReady();
  if (nowActive) {
    if (building_ > 0) {
      pendingWake_.emplace_back(&obj);
      return;
    }
    wake(obj);
    return;
  }
  for (auto& s : systems_) s->objectGone(obj);
  for (auto& up : obj.behaviours_) {
    Behaviour* b = up.get();
    engine_->routines().stopAll(b);
    // onDisable() answers an earlier onEnable() only. The flag is cleared before the call, so that
    // a nested change cannot call it twice and a later wake() enables again.
    if (b->onEnableCalled_) {
      b->onEnableCalled_ = false;
      b->onDisable();
    }
  }
}

void Scene::rootOrderChanged(GameObject& obj, GameObject* oldParent) {
  // An object that was a root and stays one moves to the end of the list.
  if (!oldParent) {
    auto it = std::find(roots_.begin(), roots_.end(), &obj);
    if (it != roots_.end()) roots_.erase(it);
  }
  if (!obj.parent_) roots_.push_back(&obj);
}

void Scene::runStarts() {
  // Starts may create objects whose starts run in this same pass.
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
    Behaviour* b = pendingStart_[i].get();
    if (!b) continue;
    // Cleared before the test below, so a behaviour that is disabled now can be queued again by a
    // later wake(). Its start is put off, not lost.
    b->startQueued_ = false;
    if (b->started_ || !b->isActiveAndEnabled()) continue;
    b->started_ = true;
    b->refreshReady();
    b->start();
  }
  pendingStart_.clear();
}

void Scene::remove(GameObject& obj) {
  if (obj.removed_) return;
  removals_.emplace_back(&obj);
}

void Scene::removeAfter(GameObject& obj, float delay) {
  if (obj.removed_) return;
  if (delay <= 0) return remove(obj);
  timedRemovals_.push_back({Handle<GameObject>(&obj), engine_->time().time + delay});
}

void Scene::removeNow(GameObject& obj) {
  if (obj.removed_) return;
  // Disabling comes first, so onDisable() runs before onDestroy() and while the tree is still
  // linked together.
  disableTree(obj);
  destroyTree(obj);
}

void Scene::collect(GameObject& obj, std::vector<GameObject*>& out) {
  out.push_back(&obj);
  for (auto* c : obj.children_) collect(*c, out);
}

void Scene::disableTree(GameObject& obj) {
  if (obj.removed_ || !obj.activeInHierarchy_) return;
  // Walks a copy, since a callback may change the children. Children go before their parent.
  for (auto* c : std::vector<GameObject*>(obj.children_)) disableTree(*c);
  obj.activeInHierarchy_ = false;
  activationChanged(obj, false);
}

void Scene::destroyTree(GameObject& obj) {
  if (obj.removed_) return;
  std::vector<GameObject*> tree;
  collect(obj, tree);
  // The whole tree is marked before any onDestroy() runs, so a callback that removes a member
  // again returns at once.
  for (auto* o : tree) o->removed_ = true;
  // Detach the root so that finds no longer see it.
  if (GameObject* p = obj.parent_) {
    auto& ch = p->children_;
    ch.erase(std::find(ch.begin(), ch.end(), &obj));
    obj.parent_ = nullptr;
  } else if (!clearing_) {
    auto it = std::find(roots_.begin(), roots_.end(), &obj);
    if (it != roots_.end()) roots_.erase(it);
  }
  for (auto* o : tree) {
    for (auto& s : systems_) s->objectGone(*o);
    for (auto& up : o->behaviours_) {
      Behaviour* b = up.get();
      engine_->routines().stopAll(b);
      if (!b->destroyed_ && !clearing_) unlist(*b);  // clearing empties the lists at once
      // A behaviour that never awoke gets no onDestroy(). The flag is set before the call to keep
      // it from running twice.
      if (b->awoken_ && !b->destroyed_) {
        b->destroyed_ = true;
        b->ready_ = false;
        b->onDestroy();
      }
      b->destroyed_ = true;
      b->ready_ = false;
    }
  }
  // Erased only after all the callbacks, which may still reach other objects of the tree.
  for (auto* o : tree) eraseObject(*o);
}

// Takes the object out of play at once; its memory goes at the end of the frame, so a
// behaviour that removes its own object can still return safely.
void Scene::eraseObject(GameObject& obj) {
  obj.expire();
  std::size_t slot = obj.slot_;
  if (slot < objects_.size() && objects_[slot].get() == &obj) {
    graveyard_.push_back(std::move(objects_[slot]));
    // The last object fills the gap: with 5 objects, erasing slot 1 moves the one from slot 4
    // there, and its slot_ must follow. This keeps removal cheap but does not keep objects_ in
    // creation order.
    if (slot + 1 != objects_.size()) {
      objects_[slot] = std::move(objects_.back());
      objects_[slot]->slot_ = slot;
    }
    objects_.pop_back();
  }
}

void Scene::processRemovals(double now) {
  // Callbacks may ask for further removals. Up to 8 rounds take them in the same call; what is
  // left after that stays queued for the next one.
  for (int pass = 0; pass < 8; ++pass) {
    std::vector<Handle<GameObject>> due;
    // The swap leaves removals_ empty for requests made while this batch runs.
    due.swap(removals_);
    for (auto it = timedRemovals_.begin(); it != timedRemovals_.end();) {
      // The object went some other way before its time came.
      if (!it->obj) {
        it = timedRemovals_.erase(it);
      } else if (it->due <= now + 1e-9) {
        due.push_back(it->obj);
        it = timedRemovals_.erase(it);
      } else {
        ++it;
      }
    }
    if (due.empty()) break;
    for (auto& h : due)
      if (GameObject* o = h.get()) removeNow(*o);
  }
  freeRemoved();
}

void Scene::freeRemoved() {
  // Removed behaviours left the lists already (as holes); their memory can go.
  all_.compact();
  for (auto& l : passes_) l.compact();
  graveyard_.clear();
}

void Scene::clearAll() {
  // Everything is disabled first, then removed.
  for (auto* r : std::vector<GameObject*>(roots_)) disableTree(*r);
  // While this is set, destroyTree() neither searches roots_ nor unlists behaviours one by one, as
  // both are emptied below.
  clearing_ = true;
  for (auto* r : std::vector<GameObject*>(roots_)) destroyTree(*r);
  clearing_ = false;
  all_.clear();
  for (auto& l : passes_) l.clear();
  roots_.clear();
  // The queues are emptied after the callbacks, which may have added to them.
  removals_.clear();
  timedRemovals_.clear();
  pendingStart_.clear();
  pendingWake_.clear();
  freeRemoved();
}

void Scene::transferTo(Scene& other, GameObject& root) {
  if (&other == this || root.removed_) return;
  // Only a root can move, so a child is detached from its parent first.
  if (root.parent_) root.setParent(nullptr, true);
  std::vector<GameObject*> tree;
  collect(root, tree);
  auto it = std::find(roots_.begin(), roots_.end(), &root);
  if (it != roots_.end()) roots_.erase(it);
  other.roots_.push_back(&root);
  for (auto* o : tree) {
    for (auto& s : systems_) s->objectGone(*o);
    std::size_t slot = o->slot_;
    // Ownership is taken out before the last object fills the slot, as in eraseObject(), but the
    // object stays alive and keeps its address.
    std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
    if (slot + 1 != objects_.size()) {
      objects_[slot] = std::move(objects_.back());
      objects_[slot]->slot_ = slot;
    }
    objects_.pop_back();
    o->scene_ = &other;
    o->slot_ = other.objects_.size();
    other.objects_.push_back(std::move(owned));
    for (auto& up : o->behaviours_) {
      up->scene_ = &other;
      if (!up->destroyed_) {
        // Must come before list(), which overwrites the key that unlist() looks for.
        unlist(*up);
        other.list(*up);
      }
      // The handle in this scene's queue stays too; started_ keeps the start from running twice.
      if (up->startQueued_) other.pendingStart_.emplace_back(up.get());
    }
  }
}

namespace {
// Every object reached by a path of names; the first name matches a root.
void matchPath(const std::vector<GameObject*>& level, std::string_view path, std::vector<GameObject*>& out) {
  // "Canvas/Panel" splits into "Canvas" and "Panel". Without a slash the whole path is the name,
  // and a trailing slash makes no difference.
  auto slash = path.find('/');
  std::string_view part = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (auto* o : level) {
    if (o->isRemoved() || o->name != part) continue;
    if (rest.empty()) out.push_back(o);
    else matchPath(o->children(), rest, out);
  }
}
}  // namespace

std::vector<GameObject*> Scene::findAll(std::string_view path) const {
  std::vector<GameObject*> out;
  if (!path.empty()) matchPath(roots_, path, out);
  return out;
}

GameObject* Scene::find(std::string_view path) const {
  auto all = findAll(path);
  // When every match is hidden, the first of them is returned.
  for (auto* o : all)
    if (o->activeInHierarchy()) return o;
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> Scene::findWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

Behaviour* Scene::findByClass(std::string_view className) const {
  // belongsHere() also rejects the null holes, so it has to come before className() is called.
  for (auto* b : behaviours())
    if (belongsHere(b) && className == b->className()) return b;
  return nullptr;
}

}  // namespace kt


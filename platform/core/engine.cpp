/*
 * Runs the game frame by frame and owns what the frames share: log, preferences, sound, input,
 * timers and two scenes. scene_ is the current screen and is replaced on each change, while
 * persistent_ holds the objects that outlive it. tick() takes a frame through a fixed order, from
 * input and starts through the update passes to removals, scene change and drawing. loadScene()
 * only notes a request, which changeScene() carries out at the end of the frame, when no pass is
 * walking the old scene's lists.
 */
#include "platform/core/engine.h"

#include <chrono>
#include <system_error>

#include "platform/core/components.h"
#include "platform/core/stored_mute.h"
#include "platform/core/ui.h"
#include "platform/prefs/preference_store.h"

namespace kt {

namespace {
// At most this many fixed steps per frame, so a long hitch does not snowball.
constexpr int kMaxFixedSteps = 8;
}  // namespace

// The log is set up first because the later steps report to it. Without a data directory the
// engine still runs, with no log file and with preferences kept in memory only.
Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  log_.setEcho(options_.echoLog);
  app_.packageId = options_.packageId;
  app_.dataDir = options_.dataDir.empty() ? Application::defaultDataDir(app_.packageId) : options_.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(app_.dataDir, ec);
  if (ec) log_.error("Cannot create the data directory " + app_.dataDir.string() + ": " + ec.message());
  else log_.openFile(app_.dataDir / "kidstown.log");

  std::uint64_t seed = options_.seed;
  // Seed 0 asks for a different run each time. The chosen seed is logged below, so passing it in
  // the options repeats the same random sequence.
  if (seed == 0) seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  random_.seed(seed);
  log_.info("Random seed " + std::to_string(seed));

  auto report = [this](const std::string& line) { log_.error(line); };
  prefs_ = ec ? PreferenceStore::inMemory() : PreferenceStore::open(app_.dataDir / "preferences.db", report);
  audio_ = std::make_unique<AudioTap>(std::make_unique<SilentAudio>());
  applyStoredMute(*this);  // a restart keeps the parent's mute
  persistent_ = std::make_unique<Scene>(*this, "Surviving");
  scene_ = std::make_unique<Scene>(*this, "");
}

Engine::~Engine() {
  // The scenes are emptied while the log, sound and timers still exist, since behaviours reach all
  // of these through the engine as they go.
  scene_->clearAll();
  persistent_->clearAll();
  routines_.clear();
  scheduler_.clear();
}

// Only the global volume and the mute carry over. The new tap starts with empty records, and
// sources created on the old back end are not recreated on the new one.
void Engine::setAudioBackend(std::unique_ptr<AudioBackend> backend) {
  const float volume = audio_->globalVolume();
  const bool muted = audio_->masterMute();
  audio_ = std::make_unique<AudioTap>(std::move(backend));
  audio_->setGlobalVolume(volume);
  audio_->setMasterMute(muted);
}

bool Engine::registerScene(std::string name, SceneBuilder build) {
  if (const SceneRegistry::Entry* taken = scenes_.find(name)) {
    log_.error("Scene \"" + name + "\" is registered twice (the first is \"" + taken->name + "\")");
    scenes_.add(std::move(name), std::move(build));  // noted among the duplicates
    return false;
  }
  return scenes_.add(std::move(name), std::move(build));
}

bool Engine::loadScene(std::string_view name) {
  // Declared outside the test below because name may become a view into it. An empty answer from
  // the redirect keeps the requested scene.
  std::string instead = redirect_ ? redirect_(name) : std::string();
  if (!instead.empty()) name = instead;
  const SceneRegistry::Entry* e = scenes_.find(name);
  if (!e) {
    log_.error("Scene \"" + std::string(name) + "\" cannot be loaded: no scene has that name");
    return false;
  }
  // A second request before the change replaces the first, so the last one wins.
  pendingScene_ = e->name;
  hasPendingScene_ = true;
  return true;
}

// The old scene's objects are gone when this returns, so it must not be called from code that goes
// on using them.
bool Engine::loadSceneNow(std::string_view name) {
  if (!loadScene(name)) return false;
  changeScene();
  return true;
}

void Engine::changeScene() {
  if (!hasPendingScene_) return;
  // Lowered before the build, so that a loadScene() made by the new scene's builder stays pending
  // for the next change.
  hasPendingScene_ = false;
  const SceneRegistry::Entry* e = scenes_.find(pendingScene_);
  if (!e) return;
  // Emptied before the replacement is made, so scene_ still names the old scene while its objects
  // leave.
  scene_->clearAll();
  scene_ = std::make_unique<Scene>(*this, e->name);
  // A finger held down across the change therefore sends no drag or release to any object,
  // surviving ones included.
  pressed_.clear();
  statics_.lowerRequestFlags();
  if (onSceneLoad_) onSceneLoad_();
  ++sceneLoads_;
  scene_->beginBuild();
  e->build(*scene_);
  scene_->endBuild();
}

void Engine::keepAcrossScenes(GameObject& obj) {
  // The whole tree moves: asking to keep a grandchild keeps its root and all the root's
  // descendants.
  GameObject* root = &obj;
  while (root->parent()) root = root->parent();
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->survives_ = true;
    for (auto* c : o->children()) stack.push_back(c);
  }
  if (&root->scene() != persistent_.get()) root->scene().transferTo(*persistent_, *root);
}

// An active camera tagged "MainCamera" wins, even a surviving one over an untagged one of the
// current scene. Otherwise the first active camera found is used, and null means there is none.
Camera* Engine::mainCamera() const {
  Camera* first = nullptr;
  for (Scene* s : {scene_.get(), persistent_.get()})
    for (auto* b : s->behaviours())
      if (s->belongsHere(b))
        if (auto* c = dynamic_cast<Camera*>(b); c && c->isActiveAndEnabled()) {
          if (c->gameObject().tag == "MainCamera") return c;
          if (!first) first = c;
        }
  return first;
}

// A shown object in either scene comes before a hidden one: if the screen's "Menu" is hidden and a
// surviving "Menu" is shown, the surviving one is returned. Hidden objects are the fallback.
GameObject* Engine::find(std::string_view path) const {
  if (GameObject* o = scene_->find(path); o && o->activeInHierarchy()) return o;
  if (GameObject* o = persistent_->find(path); o && o->activeInHierarchy()) return o;
  if (GameObject* o = scene_->find(path)) return o;
  return persistent_->find(path);
}

Behaviour* Engine::findByClass(std::string_view className) const {
  if (Behaviour* b = scene_->findByClass(className)) return b;
  return persistent_->findByClass(className);
}

template <class Fn>
void Engine::eachBehaviour(FrameCallback pass, Fn&& fn) {
  for (Scene* s : {persistent_.get(), scene_.get()}) {
    // Behaviours created during the pass wait for their start; the list may grow meanwhile.
    const std::vector<Behaviour*>& list = s->passList(pass);
    std::size_t n = list.size();
    // Goes by index because a callback that creates behaviours can make the list reallocate.
    for (std::size_t i = 0; i < n; ++i) {
      // Large scenes do not fit the caches: fetch behaviours ahead, with the first fields
      // of their own classes.
      if (i + 16 < n)
        if (const char* ahead = reinterpret_cast<const char*>(list[i + 16])) {
          // A prefetch is only a hint and does not fault, so the address need not be readable.
          __builtin_prefetch(ahead);
          __builtin_prefetch(ahead + 64);
        }
      Behaviour* b = list[i];
      // Null is a hole left by a behaviour that went. ready_ is read just before the call, so one
      // disabled earlier in this pass is skipped.
      if (b && b->ready_) fn(*b);
    }
  }
}

// A time scale of 0 stops fixed steps and scaled timers, while input, sound and unscaled time go
// on. A negative step counts as 0.
void Engine::tick(float unscaledDt) {
  if (unscaledDt < 0) unscaledDt = 0;
  time_.unscaledDeltaTime = unscaledDt;
  time_.unscaledTime += unscaledDt;
  time_.deltaTime = unscaledDt * time_.timeScale;
  time_.time += time_.deltaTime;
  ++time_.frameCount;
  audio_->update(time_.unscaledTime);

  // 1. input
  input_.beginFrame(unscaledDt);
  dispatchPointer();
  // callsRun_ is still the previous frame's count here, as the timers run later in the tick.
  rest_.advance(time_, {input_.active(), audio_->played().size() + audio_->said().size(), sceneLoads_, callsRun_});
  // 2. start
  persistent_->runStarts();
  // Starts come before every pass, so a behaviour created during one waits for the next frame.
  scene_->runStarts();
  // 3. fixed steps
  fixedAccumulator_ += time_.deltaTime;
  // The small tolerance keeps rounding from delaying a step that is due. Systems read the objects
  // once per frame, and only if a step will run.
  if (fixedAccumulator_ >= time_.fixedDeltaTime - 1e-7)
    for (auto& sys : scene_->systems()) sys->syncFromObjects();
  int steps = 0;
  // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over to the next frame.
  while (fixedAccumulator_ >= time_.fixedDeltaTime - 1e-7 && steps < kMaxFixedSteps) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    ++steps;
    eachBehaviour(kFixedUpdatePass, [](Behaviour& b) { b.fixedUpdate(); });
    for (std::size_t i = 0; i < scene_->systems().size(); ++i) scene_->systems()[i]->fixedStep(time_.fixedDeltaTime);
  }
  // A frame of 0.5 with a step of 0.02 runs eight steps, and the remaining 0.34 is dropped rather
  // than caught up later.
  if (steps == kMaxFixedSteps) fixedAccumulator_ = 0;
  // 4. update
  eachBehaviour(kUpdatePass, [](Behaviour& b) { b.update(); });
  // 5. timers
  // The screen's own calls are signs of life; those of services that outlive it are not.
  callsRun_ = scheduler_.runDue(time_.time, scene_.get());
  routines_.resumeDue(time_.time, time_.unscaledTime, time_.frameCount);
  // 6. animation
  if (scene_->hasAnimators() || persistent_->hasAnimators())
    eachBehaviour(kAnimatorIKPass, [](Behaviour& b) {
      // Only behaviours whose own object has an active animator get this call.
      if (auto* a = b.gameObject().get<Animator>(); a && a->isActiveAndEnabled()) b.onAnimatorIK(0);
    });
  // 7. late update
  eachBehaviour(kLateUpdatePass, [](Behaviour& b) { b.lateUpdate(); });
  // 8. removals
  persistent_->processRemovals(time_.time);
  scene_->processRemovals(time_.time);
  // 9. scene change
  changeScene();
  // 10. render
  if (renderer_) renderer_->render(*this);
}

// Tells both objects of a contact, a first. Either side's callbacks may remove objects, so handles
// are checked before each use of the other side.
void Engine::deliverContact(Contact kind, GameObject& a, GameObject& b) {
  auto send = [kind](GameObject& self, GameObject& other) {
    if (!self.activeInHierarchy() || self.isRemoved()) return;
    Handle<GameObject> otherAlive(&other);
    std::size_t n = self.behaviours().size();
    // Behaviours added by a callback do not get this contact, and the second test covers a list
    // that shrank.
    for (std::size_t i = 0; i < n && i < self.behaviours().size(); ++i) {
      if (!otherAlive || self.isRemoved()) return;
      Behaviour* bh = self.behaviours()[i].get();
      switch (kind) {
        case Contact::TriggerEnter: bh->onTriggerEnter(other); break;
        case Contact::TriggerExit: bh->onTriggerExit(other); break;
        case Contact::CollisionEnter: bh->onCollisionEnter(other); break;
      }
    }
  };
  Handle<GameObject> ha(&a), hb(&b);
  send(a, b);
  if (ha && hb) send(b, a);
}

// Interface elements come before anything the scene's systems can pick; among the systems, the
// first to answer wins.
GameObject* Engine::hitTest(Vec2 screen) const {
  // As drawn: canvases of both scenes by sorting order, surviving ones on top among equals.
  if (GameObject* o = uiHitTest({scene_.get(), persistent_.get()}, screen)) return o;
  for (auto& sys : scene_->systems())
    if (GameObject* o = sys->pick(screen)) return o;
  return nullptr;
}

Vec3 Engine::pointerWorld(Vec2 screen, const GameObject* obj) const {
  Camera* cam = mainCamera();
  if (!cam) return {screen.x, screen.y, 0};
  const Transform& ct = cam->gameObject().transform();
  // Depth is measured along the view direction, not as straight distance: an object 4 ahead and 3
  // to the side gives 4, not 5. Without an object a depth of 10 is used.
  float depth = obj ? dot(obj->transform().position() - ct.position(), ct.forward()) : 10.f;
  return cam->screenToWorld(screen, depth, screen_);
}

GameObject* Engine::pressedObject(int pointerId) const {
  for (const Press& p : pressed_)
    if (p.pointerId == pointerId) return p.object.get();
  return nullptr;
}

PointerEvent Engine::makePointerEvent(GameObject* target, const Pointer& p) const {
  PointerEvent e;
  e.screen = p.position;
  e.screenDelta = p.delta;
  e.world = pointerWorld(e.screen, target);
  e.pointerId = p.id;
  return e;
}

// A null or hidden target gets nothing, so an object hidden while pressed receives no release.
void Engine::sendPointer(GameObject* target, const Pointer& p, void (Behaviour::*fn)(const PointerEvent&)) {
  if (!target || !target->activeInHierarchy()) return;
  PointerEvent e = makePointerEvent(target, p);
  Handle<GameObject> alive(target);
  for (std::size_t i = 0; i < target->behaviours().size(); ++i) {
    // A callback may destroy the target, so the handle is asked before each further behaviour.
    if (!alive) return;
    Behaviour* b = target->behaviours()[i].get();
    if (b->isActiveAndEnabled()) (b->*fn)(e);
  }
}

// Each pointer presses, drags and releases the object under it on its own: a palm resting
// on one place does not stop a tap elsewhere. Every change of the frame is delivered in order,
// so taps faster than the frames all count.
void Engine::dispatchPointer() {
  // A copy: callbacks may queue input or load scenes, but this frame's changes stay.
  const std::vector<PointerChange> changes = input_.changes();
  for (const PointerChange& c : changes) {
    const Pointer& p = c.pointer;
    switch (c.kind) {
      case PointerChange::Press: {
        // A target already set on the pointer takes precedence over the hit test.
        GameObject* t = p.target.get();
        if (!t) t = hitTest(p.position);
        std::erase_if(pressed_, [&](const Press& q) { return q.pointerId == p.id; });
        // Noted before the callback, so a scene change made inside onPointerDown() clears this
        // press as well. A press on empty space is kept with a null object.
        pressed_.push_back({p.id, Handle<GameObject>(t)});
        sendPointer(t, p, &Behaviour::onPointerDown);
        break;
      }
      case PointerChange::Drag:
        if (GameObject* t = pressedObject(p.id)) sendPointer(t, p, &Behaviour::onDrag);
        break;
      case PointerChange::Release: {
        // The release goes to the object that was pressed, wherever the pointer is now. It is
        // looked up before the record is erased.
        GameObject* t = pressedObject(p.id);
        std::erase_if(pressed_, [&](const Press& q) { return q.pointerId == p.id; });
        sendPointer(t, p, &Behaviour::onPointerUp);
        break;
      }
    }
  }
}

}  // namespace kt

#pragma once
// The engine: owns the facilities every screen calls on and runs the frame loop.
//
// One frame, in this order:
//   1. input          queued pointer and key events become this frame's state; pointer
//                     presses, drags and releases reach the object under the pointer
//   2. start          start() of behaviours that have not started yet
//   3. fixed steps    fixedUpdate() and the scene systems' steps (physics, with their
//                     trigger and contact callbacks), as many 1/50 s steps of scaled time
//                     as have accrued
//   4. update         update() of every active behaviour, in creation order
//   5. timers         scheduled calls that are due, then timed routines that are due
//   6. animation      onAnimatorIK() of behaviours on objects with an enabled animator
//   7. late update    lateUpdate()
//   8. removals       objects removed this frame (or whose delay ran out) go
//   9. scene change   a requested scene load takes effect
//  10. render         the renderer, when there is one, draws the frame
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/audio.h"
#include "platform/core/game_time.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/reflect.h"
#include "platform/core/resources.h"
#include "platform/core/rest_clock.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_registry.h"
#include "platform/core/scheduler.h"

namespace kt {

class PreferenceStore;
class Camera;
class Engine;

class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  virtual void render(Engine& engine) = 0;
};

struct EngineOptions {
  std::filesystem::path dataDir;   // empty: the per-app data directory
  std::string packageId = "org.kidstown.game";
  std::uint64_t seed = 0;          // 0: seeded from the clock
  bool echoLog = true;             // log lines also go to standard error
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Log& log() { return log_; }
  GameTime& time() { return time_; }
  const GameTime& time() const { return time_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  PreferenceStore& prefs() { return *prefs_; }
  AudioBackend& audio() { return *audio_; }
  // What was played and said, whatever the back end.
  const AudioTap& audioRecord() const { return *audio_; }
  void setAudioBackend(std::unique_ptr<AudioBackend> backend);
  Application& app() { return app_; }
  Resources& resources() { return resources_; }
  StaticFields& statics() { return statics_; }
  SceneRegistry& scenes() { return scenes_; }
  Scheduler& scheduler() { return scheduler_; }
  RoutineRunner& routines() { return routines_; }
  // The clock of idle motions, which rests while nobody is there.
  const RestClock& restClock() const { return rest_; }
  void setRenderer(FrameRenderer* r) { renderer_ = r; }
  // Identity numbers of objects, unique within one run.
  int nextInstanceId() { return ++instanceIds_; }

  // Global time scale (0 pauses every delay, 0.5 halves game time).
  float timeScale() const { return time_.timeScale; }
  void setTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }
  // Global audio volume 0..1 (0 silences everything, speech included).
  float globalVolume() const { return audio_->globalVolume(); }
  void setGlobalVolume(float v) { audio_->setGlobalVolume(v); }
  // The parent's mute, apart from the global volume: while on, nothing is heard on any screen.
  bool masterMute() const { return audio_->masterMute(); }
  void setMasterMute(bool muted) { audio_->setMasterMute(muted); }
  void speak(const std::string& text) { audio_->speak(text); }

  // Scenes. A load takes effect at the end of the frame; an unknown name writes an error
  // line naming it and the current scene stays.
  // A name taken already (in any letter case) is an error line and false; the first stays.
  bool registerScene(std::string name, SceneBuilder build);
  bool loadScene(std::string_view name);
  // Builds the scene at once (start-up and tests).
  bool loadSceneNow(std::string_view name);
  Scene& scene() { return *scene_; }
  Scene& persistentScene() { return *persistent_; }
  // The object (a root) survives scene loads from now on.
  void keepAcrossScenes(GameObject& root);
  std::uint64_t sceneLoads() const { return sceneLoads_; }
  // Called while a scene loads (the preference store checkpoints then).
  void setSceneLoadHook(std::function<void()> hook) { onSceneLoad_ = std::move(hook); }
  // Asked at every load request: the scene to load instead, or empty to load the one asked.
  void setSceneRedirect(std::function<std::string(std::string_view asked)> r) { redirect_ = std::move(r); }

  // Screen size in pixels (user interface and cameras).
  Vec2 screenSize() const { return screen_; }
  void setScreenSize(Vec2 s) { screen_ = s; }
  Camera* mainCamera() const;

  // Runs one frame of `unscaledDt` seconds.
  void tick(float unscaledDt);
  // Delivers a trigger or contact callback to both objects' behaviours.
  enum class Contact { TriggerEnter, TriggerExit, CollisionEnter };
  void deliverContact(Contact kind, GameObject& a, GameObject& b);

  // The object a pointer pressed, until its release (no id: the primary pointer's).
  GameObject* pressedObject() const { return pressedObject(input_.primaryPointer()); }
  GameObject* pressedObject(int pointerId) const;
  // Topmost object under a screen point: user interface first, then scene systems.
  GameObject* hitTest(Vec2 screen) const;
  // Point on the main camera's view plane through `obj` under a screen point.
  Vec3 pointerWorld(Vec2 screen, const GameObject* obj) const;
  // First shown object at a path, in the current scene, then among surviving objects.
  GameObject* find(std::string_view path) const;
  Behaviour* findByClass(std::string_view className) const;

 private:
  void dispatchPointer();
  PointerEvent makePointerEvent(GameObject* target, const Pointer& p) const;
  void sendPointer(GameObject* target, const Pointer& p, void (Behaviour::*fn)(const PointerEvent&));
  template <class Fn> void eachBehaviour(FrameCallback pass, Fn&& fn);
  void changeScene();

  EngineOptions options_;
  Log log_;
  GameTime time_;
  Random random_;
  Input input_;
  Application app_;
  Resources resources_;
  StaticFields statics_;
  SceneRegistry scenes_;
  Scheduler scheduler_;
  RoutineRunner routines_;
  RestClock rest_;
  int callsRun_ = 0;  // by the last frame's timers
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<AudioTap> audio_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> scene_;
  std::string pendingScene_;
  bool hasPendingScene_ = false;
  std::uint64_t sceneLoads_ = 0;
  std::function<void()> onSceneLoad_;
  std::function<std::string(std::string_view)> redirect_;
  FrameRenderer* renderer_ = nullptr;
  Vec2 screen_{1280, 720};
  double fixedAccumulator_ = 0;
  // What each pointer that is down pressed.
  struct Press {
    int pointerId;
    Handle<GameObject> object;
  };
  std::vector<Press> pressed_;
  int instanceIds_ = 0;
};

}  // namespace kt

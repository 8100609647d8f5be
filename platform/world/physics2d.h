#pragma once
// The 2D physics of a flat screen: a World2D stepped in the engine's fixed steps, trigger and
// contact callbacks to both objects' behaviours, and the pointer's pick of the topmost collider.
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/scene_system.h"
#include "platform/world/object_entries.h"
#include "platform/physics/world2d.h"

namespace kt {

class Collider2D;
class Engine;
class GameObject;
class Rigidbody2D;
class Scene;
class SpriteRenderer;

struct PointHit2D {
  GameObject* object = nullptr;
  Vec2 point;          // the world point tested
  float distance = 0;  // from the object's position to the point
};

class Physics2D : public SceneSystem {
 public:
  Physics2D() = default;
  ~Physics2D() override;
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  static Physics2D& of(Scene& scene);
  phys::World2D& world() { return world_; }

  void fixedStep(float dt) override;
  void syncFromObjects() override;
  void objectGone(GameObject& obj) override;
  // Topmost object whose collider is under the screen point, through the main camera.
  GameObject* pick(Vec2 screen) override;

  void attach(Collider2D& c);
  void detach(Collider2D& c);
  void attach(Rigidbody2D& rb);
  void detach(Rigidbody2D& rb);

  // Topmost collider under a world point. Objects moved by hand are seen where they are as of
  // this frame's first hit test or the last fixed step.
  std::optional<PointHit2D> hitTest(Vec2 worldPoint, bool includeTriggers = true);
  // The same through a screen point and the main camera of `engine`.
  std::optional<PointHit2D> hitTestScreen(Engine& engine, Vec2 screen, bool includeTriggers = true);

  Vec2 velocityOf(const GameObject& obj) const;
  void setVelocityOf(const GameObject& obj, Vec2 v);

 private:
  struct Entry {
    GameObject* obj = nullptr;
    std::uint64_t key = 0;
    std::vector<Collider2D*> colliders;
    Rigidbody2D* rb = nullptr;
    Handle<SpriteRenderer> sprite;
    int spriteOrder = 0;
    phys::BodyId body;
    phys::BodyType2 type = phys::BodyType2::Static;
    bool dirty = true;
    bool movedByHand = false;  // no Rigidbody2D, but its object moves: a moved body
    Vec2 synced;
    float syncedAngle = 0;
    Quat syncedRotation;
    Vec3 scale{1, 1, 1};
  };
  Entry& entry(GameObject& obj);
  Entry* find(const GameObject& obj) const;
  void rebuild(Entry& e);
  void prepare(Entry& e);
  GameObject* objectOf(std::uint64_t user) const;
  void sync();

  phys::World2D world_;
  ObjectEntries<Entry> entries_;  // creation order
  std::vector<phys::Event> events_;
  Engine* engine_ = nullptr;  // learnt from the first object registered
  long long syncedFrame_ = -1;  // hit tests bring bodies up to date once a frame
};

}  // namespace kt

#pragma once
// A real engine running one scene built by the test, ticked at 60 frames a second.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/world/colliders3d.h"
#include "tests/platform/core/test_engine.h"

namespace kt::test {

struct WorldScene {
  std::unique_ptr<Engine> engine = makeEngine();
  Scene* scene = nullptr;

  void build(std::function<void(Scene&)> setup) {
    engine->registerScene("World", [setup = std::move(setup)](Scene& s) { setup(s); });
    engine->loadSceneNow("World");
    scene = &engine->scene();
  }
  // Ticks until `done` holds or `seconds` of frames have run; true when it held.
  bool runUntil(const std::function<bool()>& done, double seconds, float dt = kFrame) {
    int n = static_cast<int>(seconds / dt + 0.5);
    for (int i = 0; i < n; ++i) {
      engine->tick(dt);
      if (done()) return true;
    }
    return false;
  }
};

// Records the trigger callbacks its object receives, by the other object's tag.
class ZoneLog : public Behaviour {
  KT_BEHAVIOUR(ZoneLog)
 public:
  std::vector<std::string> enters, exits, contacts;
  void onTriggerEnter(GameObject& o) override { enters.push_back(o.tag); }
  void onTriggerExit(GameObject& o) override { exits.push_back(o.tag); }
  void onCollisionEnter(GameObject& o) override { contacts.push_back(o.name); }
};

inline GameObject& ground(Scene& s) {
  GameObject& g = s.create("Ground");
  g.transform().setPosition({0, -0.5f, 0});
  g.add<BoxCollider>().size = {300, 1, 300};
  return g;
}

inline GameObject& zone(Scene& s, std::string tag, Vec3 at, Vec3 size) {
  GameObject& z = s.create("Zone" + tag);
  z.tag = std::move(tag);
  z.transform().setPosition(at);
  auto& c = z.add<BoxCollider>();
  c.size = size;
  c.isTrigger = true;
  return z;
}

}  // namespace kt::test

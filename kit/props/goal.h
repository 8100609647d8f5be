#pragma once
// A football goal on its pitch: two posts and a crossbar that the ball bounces off, a net that
// catches it, the goal area inside the net (a zone tagged "goalArea") and side zones (tagged
// "sideCollider") that close the pitch all round, so that every ball that leaves the pitch
// other than into the goal meets one.
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/physics/types.h"

namespace kt::props {

struct GoalSetup {
  Vec3 at{};                 // middle of the goal line, on the ground; the goal faces −Z
  float width = 5.f;         // between the posts, inside
  float height = 2.f;        // to the crossbar, inside
  float depth = 1.6f;        // of the net behind the line
  float postRadius = 0.07f;
  // The pitch in front of the goal that the side zones close off: half its width, its length
  // from the goal line towards −Z, and how high a ball may fly.
  float pitchHalfWidth = 9.f, pitchLength = 16.f, pitchHeight = 7.f;
  phys::PhysicsMaterial frame{.friction = 0.4f, .bounciness = 0.55f};
  phys::PhysicsMaterial net{.friction = 1.f, .bounciness = 0.05f, .rollingFriction = 0.2f,
                            .bounceCombine = phys::BounceCombine::Deader};
  std::string goalTag = "goalArea", sideTag = "sideCollider";
};

struct Goal {
  GameObject* root = nullptr;
  GameObject* goalArea = nullptr;
  std::vector<GameObject*> sideZones;
  GameObject* net = nullptr;
};

Goal buildGoal(Scene& s, GameObject* parent, const std::string& name, const GoalSetup& setup);

// A football: a white ball with dark patches, tagged "football", a bouncy sphere that rolls out
// on grass. Its body starts kinematic (resting on the spot) until a shot releases it.
struct FootballSetup {
  float radius = 0.11f;
  float mass = 0.43f;
  phys::PhysicsMaterial surface{.friction = 0.7f, .bounciness = 0.6f, .rollingFriction = 0.03f};
  std::string tag = "football";
};
GameObject& buildFootball(Scene& s, GameObject* parent, const std::string& name, Vec3 at, const FootballSetup& setup = {});
// The same on an object that is already there (a template's spawned root).
void dressFootball(Scene& s, GameObject& ball, const FootballSetup& setup = {});

}  // namespace kt::props

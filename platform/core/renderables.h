#pragma once
// What an object looks like: meshes made of primitives, flat sprites, particle effects and
// full-screen fades. Plain data read by whichever renderer runs; nothing here draws.
#include <memory>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/resources.h"
#include "platform/math/triangle_mesh.h"

namespace kt {

class GameObject;
class Scene;

enum class PrimitiveKind { Box, RoundedBox, Sphere, Cylinder, Capsule, Cone, Plane, Torus };

// A unit primitive (fits the cube -0.5..0.5) placed by the object's transform, or the
// scene's own triangles when `mesh` is set (a road built once at scene start).
class MeshRenderer : public Behaviour {
  KT_BEHAVIOUR(MeshRenderer)
 public:
  PrimitiveKind primitive = PrimitiveKind::Box;
  std::shared_ptr<const TriangleMesh> mesh;
  Color color{};
  std::string texture;  // image file; empty: plain colour
  bool castsBlobShadow = false;
  void describe(Fields& f) override;
};

// A flat picture in the world, facing -Z of the object's rotation.
class SpriteRenderer : public Behaviour {
  KT_BEHAVIOUR(SpriteRenderer)
 public:
  Sprite sprite;
  Color color{};        // tint, times the sprite's own colour
  int sortingOrder = 0; // higher draws over lower
  Vec2 size{1, 1};      // world units, before the transform's scale
  void describe(Fields& f) override;
};

enum class ParticlePresetKind { Stars, Confetti, Bubbles, Sparks };

// Stars, confetti, bubbles or sparks from the object's position. On an object with a
// RectTransform the particles fly over the user interface instead of in the world.
// The renderer runs the simulation; this keeps what was asked, so headless runs agree.
class ParticleEffect : public Behaviour {
  KT_BEHAVIOUR(ParticleEffect)
 public:
  ParticlePresetKind preset = ParticlePresetKind::Stars;
  bool playOnAwake = false;
  // How long a burst keeps isPlaying() true, in scaled seconds.
  static constexpr double kBurstSeconds = 1.2;

  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  void burst(int count);
  bool isPlaying() const;
  bool streaming() const { return playing_; }
  // Particles asked for since the last call (the renderer's side).
  int takeBurst() {
    int n = pendingBurst_;
    pendingBurst_ = 0;
    return n;
  }
  void awake() override {
    if (playOnAwake) play();
  }
  void describe(Fields& f) override;

 private:
  bool playing_ = false;
  int pendingBurst_ = 0;
  double lastBurst_ = -1e9;
};

// A colour laid over the whole screen, last of all (alpha 0: nothing shows).
class ScreenFade : public Behaviour {
  KT_BEHAVIOUR(ScreenFade)
 public:
  Color color{0, 0, 0, 0};
  void describe(Fields& f) override;
};

// One primitive under `parent`: its local position, size and Euler angles (degrees). Figures
// and props are built of these.
GameObject& addPrimitive(Scene& s, GameObject& parent, const std::string& name, PrimitiveKind kind, Color color,
                         Vec3 at, Vec3 size, Vec3 euler = {});

}  // namespace kt

/*
 * Builds one-primitive objects and binds the looks of renderers, particles and fades to names, by
 * reference to the live members. Bursts only add to a count that takeBurst() empties, while
 * isPlaying() goes by the clock.
 */
#include "platform/core/renderables.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace kt {

GameObject& addPrimitive(Scene& s, GameObject& parent, const std::string& name, PrimitiveKind kind, Color color,
                         Vec3 at, Vec3 size, Vec3 euler) {
  GameObject& g = s.create(name, &parent);
  g.transform().localPosition = at;
  g.transform().localScale = size;
  g.transform().setLocalEulerAngles(euler);
  auto& m = g.add<MeshRenderer>();
  m.primitive = kind;
  m.color = color;
  return g;
}

void MeshRenderer::describe(Fields& f) {
  f.field("primitive", primitive);
  f.field("texture", texture);
  f.field("castsBlobShadow", castsBlobShadow);
  f.field("r", color.r);
  f.field("g", color.g);
  f.field("b", color.b);
  f.field("alpha", color.a);
}

void SpriteRenderer::describe(Fields& f) {
  // Reads as the sprite's name and cannot be set, since field() gives no setter to a type with a
  // `name`.
  f.field("sprite", sprite);
  f.field("sortingOrder", sortingOrder);
  f.field("width", size.x);
  f.field("height", size.y);
  f.field("alpha", color.a);
}

void ParticleEffect::burst(int count) {
  // A negative count would take particles off those still pending.
  if (count <= 0) return;
  // A runaway caller cannot ask for more than the emitter could ever hold.
  pendingBurst_ = std::min(pendingBurst_ + count, 2000);
  lastBurst_ = engine().time().time;
}

// After a burst at time 10 this holds until about 11.2, even if stop() is called.
bool ParticleEffect::isPlaying() const {
  return playing_ || engine().time().time - lastBurst_ < kBurstSeconds;
}

void ParticleEffect::describe(Fields& f) {
  f.field("preset", preset);
  f.field("playOnAwake", playOnAwake);
  f.op("Play", [this] { play(); });
  f.op("Stop", [this] { stop(); });
  f.opWithArg("Burst", [this](const Value& v) {
    // Stays 30 when the argument is neither an int nor a bool.
    int n = 30;
    detail::fromValue(v, n);
    burst(n);
  });
}

void ScreenFade::describe(Fields& f) {
  f.field("alpha", color.a);
  f.field("r", color.r);
  f.field("g", color.g);
  f.field("b", color.b);
}

}  // namespace kt

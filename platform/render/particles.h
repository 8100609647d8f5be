#pragma once
// A small CPU particle emitter: bursts and a continuous stream, with presets for stars,
// confetti, bubbles and sparks. It yields ParticleQuads for the draw list.
#include <cstdint>
#include <vector>

#include "platform/render/frame.h"

namespace kt::gfx {

enum class ParticlePreset : std::uint8_t { Stars, Confetti, Bubbles, Sparks };

struct EmitterSettings {
  ParticleShape shape = ParticleShape::Star;
  float lifetime = 1.2f;     // seconds, each particle lives 70..100% of it
  float speed = 3;           // units per second at birth
  float spread = 180;        // cone half-angle in degrees around `direction`
  Vec3 direction{0, 1, 0};
  float gravity = -4;        // units per second squared along +Y
  float drag = 0.5f;         // fraction of velocity lost per second
  float size = 0.35f, sizeEnd = 0.1f;
  float spin = 180;          // degrees per second, random sign
  float rate = 0;            // particles per second while playing
  float wobble = 0;          // sideways sway (bubbles)
  std::vector<Color> colors{Color::rgb(0xffd84a)};
  std::size_t maxParticles = 2000;
};

EmitterSettings presetSettings(ParticlePreset p);

class ParticleEmitter {
 public:
  explicit ParticleEmitter(EmitterSettings s = {}, std::uint32_t seed = 1);
  EmitterSettings settings;
  Vec3 position{};
  // Screen space: positions are pixels with y down, so motion up becomes -y; `unitScale`
  // turns the preset's units into pixels.
  bool screenSpace = false;
  float unitScale = 1;

  void burst(int count);
  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  bool playing() const { return playing_; }
  void update(float dt);
  void appendQuads(std::vector<ParticleQuad>& out) const;
  std::size_t alive() const { return particles_.size(); }
  void clear() { particles_.clear(); }

 private:
  struct Particle {
    Vec3 origin;  // emitter position at birth, in its own units
    Vec3 pos, vel;  // offset from origin and velocity, in preset units
    float age, life, rot, spin, phase;
    Color color;
  };
  float random01();
  void spawn();
  std::vector<Particle> particles_;
  std::uint32_t state_;
  float carry_ = 0;
  bool playing_ = false;
};

}  // namespace kt::gfx

/*
 * Simulates short-lived particles on the CPU and turns them into quads. burst() and the timed
 * stream in update() both create particles through spawn(), update() then ages, moves and removes
 * them, and appendQuads() reads what is left without changing it. Speed, spin, colour and lifetime
 * are fixed at birth, while gravity, drag, wobble, size and shape are read from the public
 * settings each time, so changing those affects particles already in flight.
 */
#include "platform/render/particles.h"

#include <algorithm>
#include <cmath>

namespace kt::gfx {

// Fields a preset leaves out keep the EmitterSettings defaults, such as a spread of 180 for Stars.
// Only Bubbles sets a rate; with the others play() emits nothing until the caller sets one.
EmitterSettings presetSettings(ParticlePreset p) {
  EmitterSettings s;
  switch (p) {
    case ParticlePreset::Stars:
      s.shape = ParticleShape::Star;
      s.colors = {Color::rgb(0xffd84a), Color::rgb(0xfff3a0), Color::rgb(0xffb347)};
      s.speed = 3.5f; s.gravity = -2.5f; s.size = 0.45f; s.sizeEnd = 0.1f; s.lifetime = 1.2f;
      break;
    case ParticlePreset::Confetti:
      s.shape = ParticleShape::Confetti;
      s.colors = {Color::rgb(0xff6b8b), Color::rgb(0x6bc7ff), Color::rgb(0x8be07a), Color::rgb(0xffd84a),
                  Color::rgb(0xc79bff)};
      s.speed = 5; s.spread = 45; s.gravity = -6; s.drag = 1.6f; s.size = 0.3f; s.sizeEnd = 0.3f;
      s.spin = 400; s.lifetime = 2.2f;
      break;
    case ParticlePreset::Bubbles:
      s.shape = ParticleShape::Bubble;
      s.colors = {Color::rgb(0xbfe8ff), Color::rgb(0xe6f6ff), Color::rgb(0xd8ccff)};
      // Positive gravity makes bubbles rise; against this drag they settle near 0.8 / 0.8 = 1 unit
      // per second.
      s.speed = 1.2f; s.spread = 30; s.gravity = 0.8f; s.drag = 0.8f; s.size = 0.35f; s.sizeEnd = 0.5f;
      s.spin = 0; s.wobble = 0.6f; s.lifetime = 2.5f; s.rate = 6;
      break;
    case ParticlePreset::Sparks:
      s.shape = ParticleShape::Spark;
      s.colors = {Color::rgb(0xfff6c0), Color::rgb(0xffc94a)};
      s.speed = 6; s.gravity = -9; s.drag = 2; s.size = 0.22f; s.sizeEnd = 0.02f; s.spin = 0; s.lifetime = 0.6f;
      break;
  }
  return s;
}

// A zero state would stay zero through every xorshift step, so a zero seed is replaced.
ParticleEmitter::ParticleEmitter(EmitterSettings s, std::uint32_t seed)
    : settings(std::move(s)), state_(seed ? seed : 0x9e3779b9u) {}

float ParticleEmitter::random01() {
  // xorshift32: cheap, and each emitter owns its sequence.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
  return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleEmitter::spawn() {
  // At the limit new particles are dropped, so a large burst may be cut short.
  if (particles_.size() >= settings.maxParticles) return;
  Vec3 axis = settings.direction.normalized();
  // A direction without a usable length falls back to straight up.
  if (axis.length() < 0.5f) axis = {0, 1, 0};
  // Random direction inside the cone around `axis`.
  float cosMax = std::cos(std::clamp(settings.spread, 0.f, 180.f) * kDegToRad);
  // Even steps in the cosine spread directions evenly over the cone's cap; even steps in the angle
  // would crowd them round the axis. A spread of 180 gives cosMax = -1, the whole sphere.
  float z = cosMax + (1 - cosMax) * random01();
  float phi = 2 * kPi * random01();
  float sr = std::sqrt(std::max(0.f, 1 - z * z));
  // The helper vector must not be nearly parallel to the axis, or the cross product would shrink
  // to nothing.
  Vec3 t = std::fabs(axis.y) < 0.9f ? cross(axis, {0, 1, 0}).normalized() : cross(axis, {1, 0, 0}).normalized();
  Vec3 b = cross(axis, t);
  Vec3 dir = axis * z + t * (sr * std::cos(phi)) + b * (sr * std::sin(phi));
  Particle p;
  p.origin = position;
  p.pos = {};
  p.vel = dir * (settings.speed * (0.6f + 0.4f * random01()));
  p.age = 0;
  // The lower bound also keeps the division by life in appendQuads away from zero.
  p.life = std::max(0.05f, settings.lifetime * (0.7f + 0.3f * random01()));
  p.rot = 360 * random01();
  p.spin = settings.spin * (random01() < 0.5f ? -1.f : 1.f) * (0.5f + 0.5f * random01());
  p.phase = 2 * kPi * random01();
  const auto& cs = settings.colors;
  // With three colours 0.5 picks index 1. The min covers a product that rounds up to the size.
  p.color = cs.empty() ? Color{} : cs[std::min(cs.size() - 1, static_cast<std::size_t>(random01() * static_cast<float>(cs.size())))];
  particles_.push_back(p);
}

void ParticleEmitter::burst(int count) {
  for (int i = 0; i < count; ++i) spawn();
}

void ParticleEmitter::update(float dt) {
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!(dt > 0) || !std::isfinite(dt)) return;
  dt = std::min(dt, 0.25f);  // a long stall must not fling particles away
  if (playing_ && settings.rate > 0) {
    // The fraction carries over between frames: a rate of 6 at 60 frames a second adds 0.1 each
    // time, about one particle every ten frames.
    carry_ += settings.rate * dt;
    int n = static_cast<int>(carry_);
    carry_ -= static_cast<float>(n);
    burst(n);
  }
  // Clamped at zero so that strong drag over a long step stops a particle instead of reversing it.
  float keep = std::max(0.f, 1 - settings.drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.vel.y += settings.gravity * dt;
    p.vel = p.vel * keep;
    // Sway moves the position but stays out of the velocity, so it neither builds up nor is damped
    // by drag.
    Vec3 sway{settings.wobble * std::cos(p.phase + p.age * 4), 0, 0};
    p.pos += (p.vel + sway) * dt;
    p.rot += p.spin * dt;
  }
  // Survivors have age below life, which keeps t in appendQuads below 1 and the fade above zero.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
                   particles_.end());
}

void ParticleEmitter::appendQuads(std::vector<ParticleQuad>& out) const {
  for (const Particle& p : particles_) {
    float t = p.age / p.life;
    ParticleQuad q;
    // Only the offset is scaled and flipped; origin is already in the emitter's own units. In
    // world space unitScale has no effect.
    Vec3 rel = screenSpace ? Vec3{p.pos.x * unitScale, -p.pos.y * unitScale, 0} : p.pos;
    q.position = p.origin + rel;
    float size = settings.size + (settings.sizeEnd - settings.size) * t;
    q.size = size * (screenSpace ? unitScale : 1.f);
    q.rotation = p.rot;
    q.color = p.color;
    // Pop in quickly, fade out over the last third.
    float fadeIn = std::min(1.f, p.age / 0.08f);
    // Continuous at the switch: t = 0.66 gives 1, t = 0.83 gives 0.5. A particle drawn before its
    // first update has age 0 and is fully transparent.
    float fadeOut = t > 0.66f ? (1 - t) / 0.34f : 1.f;
    q.color.a *= fadeIn * fadeOut;
    q.shape = settings.shape;
    out.push_back(q);
  }
}

}  // namespace kt::gfx

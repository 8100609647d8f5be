/*
 * Converts between screen pixels and world points for cameras, and ties sound sources and
 * animators to the behaviour callbacks. Both camera directions start from the same view frame,
 * built afresh from the transform and viewport on each call, so they agree with each other. A
 * sound source holds only a numeric id into the engine's audio back end, created when first needed
 * and given up in onDestroy().
 */
#include "platform/core/components.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace kt {

namespace {
struct ViewFrame {
  Vec3 pos, right, up, forward;
  float halfW, halfH;  // ortho: world units; perspective: tangents
  Rect px;             // viewport in pixels
};

ViewFrame viewFrame(const Camera& c, Vec2 screen) {
  const Transform& t = c.gameObject().transform();
  Quat q = t.rotation();
  ViewFrame f;
  f.pos = t.position();
  f.right = q.rotate({1, 0, 0});
  f.up = q.rotate({0, 1, 0});
  f.forward = q.rotate({0, 0, 1});
  f.px = {c.viewport.x * screen.x, c.viewport.y * screen.y, c.viewport.w * screen.x, c.viewport.h * screen.y};
  // A viewport without height would divide by zero, so its aspect falls back to 1.
  float aspect = f.px.h > 0 ? f.px.w / f.px.h : 1;
  // An orthographic size of 5 gives a half height of 5 units; a 60 degree field of view gives
  // tan(30°), about 0.577 per unit of depth.
  f.halfH = c.orthographic ? c.orthographicSize : std::tan(c.fieldOfView * 0.5f * kDegToRad);
  f.halfW = f.halfH * aspect;
  return f;
}
}  // namespace

Vec3 Camera::screenToWorld(Vec2 s, float distance, Vec2 screen) const {
  ViewFrame f = viewFrame(*this, screen);
  float nx = f.px.w > 0 ? (s.x - f.px.x) / f.px.w * 2 - 1 : 0;
  // Pixels count downwards while the camera's up axis points up, so y is flipped. On a full
  // 1280x720 viewport, pixel (960, 180) gives nx = 0.5 and ny = 0.5.
  float ny = f.px.h > 0 ? 1 - (s.y - f.px.y) / f.px.h * 2 : 0;
  if (orthographic) return f.pos + f.right * (nx * f.halfW) + f.up * (ny * f.halfH) + f.forward * distance;
  Vec3 dir = f.forward + f.right * (nx * f.halfW) + f.up * (ny * f.halfH);
  // The direction is deliberately left at its own length: its forward part is 1, so distance
  // measures depth along the view axis, not length along the ray.
  return f.pos + dir * distance;
}

Vec2 Camera::worldToScreen(Vec3 w, Vec2 screen) const {
  ViewFrame f = viewFrame(*this, screen);
  Vec3 d = w - f.pos;
  float x = dot(d, f.right), y = dot(d, f.up), z = dot(d, f.forward);
  float nx, ny;
  if (orthographic) {
    nx = f.halfW > 0 ? x / f.halfW : 0;
    ny = f.halfH > 0 ? y / f.halfH : 0;
  } else {
    // Keeps a point level with the camera from dividing by zero. Points behind it keep their
    // negative depth, so they come out mirrored rather than rejected.
    float zz = std::fabs(z) < 1e-6f ? 1e-6f : z;
    nx = x / (zz * f.halfW);
    ny = y / (zz * f.halfH);
  }
  return {f.px.x + (nx + 1) * 0.5f * f.px.w, f.px.y + (1 - ny) * 0.5f * f.px.h};
}

void Camera::screenRay(Vec2 s, Vec2 screen, Vec3& origin, Vec3& dir) const {
  if (orthographic) {
    // Orthographic rays are parallel, so the pixel moves the origin and leaves the direction
    // alone.
    origin = screenToWorld(s, 0, screen);
    dir = gameObject().transform().forward();
  } else {
    origin = gameObject().transform().position();
    dir = (screenToWorld(s, 1, screen) - origin).normalized();
  }
}

void Camera::describe(Fields& f) {
  f.field("orthographic", orthographic);
  f.field("orthographicSize", orthographicSize);
  f.field("fieldOfView", fieldOfView);
  f.field("depth", depth);
}

int AudioSource::source() {
  // Zero means no source yet; stop() and isPlaying() test for it so that they never create one.
  if (id_ == 0) id_ = engine().audio().createSource();
  return id_;
}

void AudioSource::play() {
  if (clip.name.empty()) return;
  engine().audio().play(source(), clip.name, loop, volume);
}

void AudioSource::stop() {
  if (id_) engine().audio().stop(id_);
}

void AudioSource::playOneShot(const AudioClip& c, float volumeScale) {
  if (c.name.empty()) return;
  engine().audio().playOneShot(source(), c.name, volume * volumeScale);
}

bool AudioSource::isPlaying() const { return id_ && engine().audio().isPlaying(id_); }

void AudioSource::onEnable() {
  if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() {
  if (id_) engine().audio().destroySource(id_);
  // Back to zero, so a later play() would create a new source instead of using the destroyed id.
  id_ = 0;
}

void AudioSource::describe(Fields& f) {
  f.field("clip", clip);
  f.field("loop", loop);
  f.field("volume", volume);
  f.field("playOnAwake", playOnAwake);
  f.op("Play", [this] { play(); });
  f.op("Stop", [this] { stop(); });
}

// The frame loop skips its whole animation pass unless a scene reports animators.
void Animator::awake() { scene().noteAnimator(); }

}  // namespace kt

/*
 * Walks a scene's behaviours once and turns each active one it recognises into an item of the
 * frame being built. The concrete type picks the branch, the object's transform supplies the pose,
 * and textures are resolved through the lookup on the way. Particle effects go to the bridge
 * instead, which also gets the time step and the frame's world particle list. Since results are
 * appended, several scenes can be gathered into one frame, with the fade carried over between
 * calls.
 */
#include "platform/desktop/world_collector.h"

#include <algorithm>

#include "platform/core/components.h"
#include "platform/core/renderables.h"
#include "platform/core/ui.h"

namespace kt::desktop {
namespace {

// The clamp keeps the shift defined: layer -1 shares bit 0 and layer 40 shares bit 31.
std::uint32_t layerBit(int layer) { return 1u << std::clamp(layer, 0, 31); }

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Effects on user interface objects fly over the screen; the canvas walk draws those.
bool onScreenLayer(const GameObject& obj) {
  if (obj.get<RectTransform>()) return true;
  // Starts at the object itself, so a canvas on the same object counts as well as one on any
  // ancestor.
  for (const GameObject* o = &obj; o; o = o->parent())
    if (o->get<Canvas>()) return true;
  return false;
}

}  // namespace

gfx::Primitive toGfx(PrimitiveKind k) {
  switch (k) {
    case PrimitiveKind::Box: return gfx::Primitive::Box;
    case PrimitiveKind::RoundedBox: return gfx::Primitive::RoundedBox;
    case PrimitiveKind::Sphere: return gfx::Primitive::Sphere;
    case PrimitiveKind::Cylinder: return gfx::Primitive::Cylinder;
    case PrimitiveKind::Capsule: return gfx::Primitive::Capsule;
    case PrimitiveKind::Cone: return gfx::Primitive::Cone;
    case PrimitiveKind::Plane: return gfx::Primitive::Plane;
    case PrimitiveKind::Torus: return gfx::Primitive::Torus;
  }
  // Reached only by a value outside the listed kinds, which then draws as a box.
  return gfx::Primitive::Box;
}

gfx::CameraDesc cameraDesc(const Camera& c) {
  gfx::CameraDesc d;
  const Transform& t = c.gameObject().transform();
  d.depth = c.depth;
  d.viewport = {c.viewport.x, c.viewport.y, c.viewport.w, c.viewport.h};
  d.background = c.background;
  d.position = t.position();
  d.rotation = t.rotation();
  d.orthographic = c.orthographic;
  d.orthographicSize = c.orthographicSize;
  d.fieldOfView = c.fieldOfView;
  d.nearClip = c.nearClip;
  d.farClip = c.farClip;
  // Distance fades into the sky colour, so far things soften instead of popping.
  d.fog.enabled = !c.orthographic;
  d.fog.color = c.background;
  // A far clip of 1000 gives fog from 56 to 160; a far clip of 100 gives 35 to 100, so the fade is
  // complete by the clip plane.
  d.fog.end = std::min(c.farClip, 160.f);
  d.fog.start = d.fog.end * 0.35f;
  return d;
}

void collectWorld(const Scene& scene, const TextureLookup& textures, ParticleBridge* particles, float dt,
                  gfx::FrameDesc& out) {
  for (Behaviour* b : scene.behaviours()) {
    if (!scene.belongsHere(b) || !b->isActiveAndEnabled()) continue;
    const GameObject& obj = b->gameObject();
    if (auto* m = dynamic_cast<const MeshRenderer*>(b)) {
      gfx::MeshItem it;
      it.primitive = toGfx(m->primitive);
      it.mesh = m->mesh;
      it.model = obj.transform().localToWorld();
      it.color = m->color;
      it.texture = textures.fileTexture(m->texture);
      it.layer = layerBit(obj.layer);
      it.castsBlobShadow = m->castsBlobShadow;
      out.meshes.push_back(it);
    } else if (auto* s = dynamic_cast<const SpriteRenderer*>(b)) {
      gfx::SpriteItem it;
      const Transform& t = obj.transform();
      Vec3 scale = t.lossyScale();
      it.position = t.position();
      it.rotation = t.rotation();
      it.size = {s->size.x * scale.x, s->size.y * scale.y};
      // Both tints multiply, alpha included: 0.5 and 0.5 draw at 0.25.
      it.color = times(s->color, s->sprite.color);
      // A file name wins over the emoji, which is looked up only when the name is empty.
      it.texture = !s->sprite.file.empty() ? textures.fileTexture(s->sprite.file) : textures.emojiTexture(s->sprite.emoji);
      it.sortingOrder = s->sortingOrder;
      it.layer = layerBit(obj.layer);
      out.sprites.push_back(it);
    } else if (auto* t3 = dynamic_cast<const Text3D*>(b)) {
      if (t3->text.empty()) continue;
      gfx::Text3DItem it;
      it.text = t3->text;
      it.position = obj.transform().position();
      // Only the vertical scale counts, so stretching the object sideways does not widen its text.
      it.height = t3->characterSize * obj.transform().lossyScale().y;
      it.style.color = t3->color;
      // A light edge keeps dark letters readable against the world behind them.
      it.style.effect = gfx::TextEffect::Outline;
      it.layer = layerBit(obj.layer);
      out.texts3d.push_back(std::move(it));
    } else if (auto* cam = dynamic_cast<const Camera*>(b)) {
      out.cameras.push_back(cameraDesc(*cam));
    } else if (auto* fade = dynamic_cast<const ScreenFade*>(b)) {
      // Fades are not blended: alphas 0.3, 0.7 and 0.5 leave 0.7, and on a tie the earlier one
      // stays.
      if (fade->color.a > out.fade.a) out.fade = fade->color;
    } else if (auto* p = dynamic_cast<ParticleEffect*>(b); p && particles && !onScreenLayer(obj)) {
      particles->visit(*p, obj.transform().position(), false, 1, dt, out.worldParticles);
    }
  }
}

}  // namespace kt::desktop

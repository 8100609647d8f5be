#pragma once
// The draw list: plain data the engine fills each frame and hands to Renderer::frame.
// Draw lists compare equal when they draw the same picture.
// World units: +Y up; a camera with no rotation looks along +Z with +X to the right.
// Screen units: drawable pixels, top-left origin.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/math.h"
#include "platform/math/triangle_mesh.h"

namespace kt::gfx {

using TextureId = std::uint32_t;  // 0 = no texture (plain colour)

// Unit meshes, each fitting the cube [-0.5, 0.5]^3: box, rounded box (edge radius 0.1),
// sphere (diameter 1), cylinder and capsule (height 1; capsule diameter 0.5), cone (base at
// y=-0.5, tip at y=0.5), plane (1x1 on y=0 facing +Y), torus (outer diameter 1 in XZ).
enum class Primitive : std::uint8_t { Box, RoundedBox, Sphere, Cylinder, Capsule, Cone, Plane, Torus };
inline constexpr int kPrimitiveCount = 8;

struct Viewport {
  float x = 0, y = 0, w = 1, h = 1;  // fractions of the screen, top-left origin
  bool operator==(const Viewport&) const = default;
};

struct Fog {
  bool enabled = false;
  Color color = Color::rgb(0xcfeaff);
  float start = 30, end = 120;  // linear by distance from the camera
  bool operator==(const Fog&) const = default;
};

struct CameraDesc {
  bool enabled = true;
  float depth = 0;  // cameras draw in increasing depth; equal depths keep list order
  Viewport viewport{};
  bool clearColor = true;  // false: draw over what earlier cameras drew (depth is still cleared)
  Color background = Color::rgb(0x9fd8ff);
  Fog fog{};
  std::uint32_t layerMask = 0xffffffffu;  // draws items whose layer bit is in the mask
  // Either explicit matrices...
  bool useMatrices = false;
  Mat4 view{}, projection{};
  // ...or placement and lens.
  Vec3 position{0, 0, -10};
  Quat rotation{};
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in world units
  float fieldOfView = 60;      // vertical, degrees
  float nearClip = 0.3f, farClip = 1000;
  bool operator==(const CameraDesc&) const = default;
};

struct Light {
  Vec3 sunDirection = Vec3{-0.4f, -1.f, 0.35f};  // direction the light travels
  Color sunColor = Color::rgb(0xfff4e0);
  float sunIntensity = 0.75f;
  Color skyAmbient = Color::rgb(0xcfe6ff);     // from above
  Color groundAmbient = Color::rgb(0xe8dcc8);  // bounced from below
  float ambientIntensity = 0.55f;
  bool operator==(const Light&) const = default;
};

struct MeshItem {
  Primitive primitive = Primitive::Box;
  // Drawn instead of the primitive when set (a road's ribbon); kept on the GPU while it lives.
  std::shared_ptr<const TriangleMesh> mesh;
  Mat4 model{};
  Color color{};
  TextureId texture = 0;
  std::uint32_t layer = 1;
  bool castsBlobShadow = false;
  float shadowGroundY = 0;  // height of the ground under the item
  float shadowRadius = 0;   // 0: from the item's footprint
  bool operator==(const MeshItem&) const = default;
};

struct SpriteItem {  // textured quad in the world, facing -Z of its own rotation
  Vec3 position{};
  Quat rotation{};
  Vec2 size{1, 1};  // world units
  Vec2 pivot{0.5f, 0.5f};
  Color color{};
  TextureId texture = 0;
  Vec2 uvMin{0, 0}, uvMax{1, 1};
  int sortingOrder = 0;
  std::uint32_t layer = 1;
  bool billboard = false;  // true: always faces the camera
  bool operator==(const SpriteItem&) const = default;
};

enum class TextAlign : std::uint8_t { Left, Center, Right };
enum class TextEffect : std::uint8_t { None, Outline, Shadow };

struct TextStyle {
  float size = 36;  // pixel height of the font
  bool bold = false;
  Color color = Color::rgb(0x3a3a5a);
  TextEffect effect = TextEffect::None;
  Color effectColor = Color{1, 1, 1, 1};
  int effectSize = 3;  // outline width or shadow offset, pixels at this size
  TextAlign align = TextAlign::Center;
  bool operator==(const TextStyle&) const = default;
};

struct Text3DItem {  // faces the camera, centred on position
  std::string text;
  Vec3 position{};
  float height = 0.5f;  // world units per line
  TextStyle style{};
  std::uint32_t layer = 1;
  bool operator==(const Text3DItem&) const = default;
};

enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Fill origins by method. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
// Radial90: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right corner.
// Radial180: 0 bottom, 1 left, 2 top, 3 right edge. Radial360: 0 bottom, 1 right, 2 top, 3 left.

struct UiRect {
  float x = 0, y = 0, w = 0, h = 0;  // pixels, top-left origin
  bool operator==(const UiRect&) const = default;
};

struct UiImage {
  UiRect rect{};
  Color color{};
  TextureId texture = 0;
  Vec2 uvMin{0, 0}, uvMax{1, 1};
  float cornerRadius = 0;  // pixels; the corners keep their shape at any size
  bool filled = false;     // false: fill settings are ignored
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool operator==(const UiImage&) const = default;
};

struct UiText {
  std::string text;
  UiRect rect{};      // text is aligned inside, centred vertically
  bool wrap = false;  // wrap at the rect's width divided by `scale`
  TextStyle style{};
  // Drawn this much larger or smaller than style.size (pop-in animations, pressed buttons):
  // the letters are made once at style.size and scaled on the GPU.
  float scale = 1;
  bool operator==(const UiText&) const = default;
};

struct UiEmoji {  // a colour picture of an emoji sequence, scaled to fit the rect
  std::string emoji;
  UiRect rect{};
  Color tint{};
  bool operator==(const UiEmoji&) const = default;
};

enum class ParticleShape : std::uint8_t { Star, Confetti, Bubble, Spark, SoftDot };

struct ParticleQuad {
  Vec3 position{};  // world units, or pixels for screen particles
  float size = 1;
  float rotation = 0;  // degrees
  Color color{};
  ParticleShape shape = ParticleShape::SoftDot;
  bool operator==(const ParticleQuad&) const = default;
};

struct UiItem {  // one entry of the screen layer, drawn in list order
  enum class Kind : std::uint8_t { Image, Text, Emoji } kind = Kind::Image;
  UiImage image{};
  UiText text{};
  UiEmoji emoji{};
  bool operator==(const UiItem&) const = default;
};

struct FrameDesc {
  std::vector<CameraDesc> cameras;
  Light light{};
  std::vector<MeshItem> meshes;
  std::vector<SpriteItem> sprites;
  std::vector<Text3DItem> texts3d;
  std::vector<ParticleQuad> worldParticles;  // drawn by every camera after sprites
  std::vector<UiItem> ui;
  std::vector<ParticleQuad> screenParticles;  // over the screen layer
  Color fade{0, 0, 0, 0};  // full-screen colour drawn last
  bool operator==(const FrameDesc&) const = default;
};

// Helpers for filling the screen layer.
inline UiItem uiImage(const UiImage& i) { UiItem u; u.kind = UiItem::Kind::Image; u.image = i; return u; }
inline UiItem uiText(UiText t) { UiItem u; u.kind = UiItem::Kind::Text; u.text = std::move(t); return u; }
inline UiItem uiEmoji(UiEmoji e) { UiItem u; u.kind = UiItem::Kind::Emoji; u.emoji = std::move(e); return u; }

}  // namespace kt::gfx

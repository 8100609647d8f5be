#pragma once
// Builds the unit primitive meshes on the CPU (low-poly: the software rasteriser these
// machines use is bound by geometry). Triangles wind counter-clockwise seen from outside.
#include <cstdint>
#include <vector>

#include "platform/render/frame.h"

namespace kt::gfx {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;  // triangles
};

// Further away a primitive covers fewer pixels: the lower variants keep its outline with a
// fraction of the vertices (fewer segments; at Low a rounded box becomes a plain box).
enum class Detail : std::uint8_t { Full, Mid, Low };
inline constexpr int kDetailCount = 3;

MeshData buildPrimitive(Primitive p, Detail d = Detail::Full);

}  // namespace kt::gfx

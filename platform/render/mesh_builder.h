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

MeshData buildPrimitive(Primitive p);

}  // namespace kt::gfx

#pragma once
// GPU buffers of the primitive meshes, built on first use and kept, with a shared
// per-instance stream (model matrix and colour) for instanced drawing.
#include <array>
#include <vector>

#include "platform/render/frame.h"
#include "platform/render/gl.h"

namespace kt::gfx {

struct MeshInstance {
  float model[16];
  float color[4];  // premultiplied
};

class MeshCache {
 public:
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // Uploads the frame's instances once; draws then refer to ranges of it.
  void uploadInstances(const std::vector<MeshInstance>& instances);
  void draw(Primitive p, std::size_t firstInstance, std::size_t count);
  int triangles(Primitive p);

 private:
  struct Gpu {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
  };
  Gpu& mesh(Primitive p);
  std::array<Gpu, kPrimitiveCount> meshes_{};
  GLuint instances_ = 0;
};

}  // namespace kt::gfx

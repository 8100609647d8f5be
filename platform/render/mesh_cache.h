#pragma once
// GPU buffers of the primitive meshes, built on first use and kept, with a shared
// per-instance stream (model matrix and colour) for instanced drawing.
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/frame.h"
#include "platform/render/gl.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/stream_buffer.h"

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
  void draw(Primitive p, Detail d, std::size_t firstInstance, std::size_t count);
  int triangles(Primitive p, Detail d = Detail::Full);
  // A scene's own mesh, uploaded on first use; its bounding sphere in model space.
  void draw(const std::shared_ptr<const TriangleMesh>& m, std::size_t firstInstance, std::size_t count);
  void bounds(const std::shared_ptr<const TriangleMesh>& m, Vec3& centre, float& radius);
  // Frees the buffers of meshes nobody holds any more.
  void dropUnused();

 private:
  struct Gpu {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    GLenum indexType = GL_UNSIGNED_SHORT;
  };
  struct Custom {
    std::weak_ptr<const TriangleMesh> owner;
    Gpu gpu;
    Vec3 centre;
    float radius = 0;
  };
  Gpu& mesh(Primitive p, Detail d);
  Custom& custom(const std::shared_ptr<const TriangleMesh>& m);
  void drawGpu(Gpu& g, std::size_t first, std::size_t count);
  std::array<Gpu, kPrimitiveCount * kDetailCount> meshes_{};
  std::unordered_map<const TriangleMesh*, Custom> custom_;
  StreamBuffer instances_;
  std::size_t instanceBase_ = 0;  // byte offset of this upload in instances_
};

}  // namespace kt::gfx

/*
 * Keeps a set of GPU buffers for each primitive and detail level, built on first use, and draws
 * many copies with one instanced call. uploadInstances writes the instance data and remembers its
 * byte offset, and draw then selects a range inside that upload by first index and count. The
 * upload has to come before its draws, and a later one replaces the offset. A current GL context
 * is needed throughout, including in the destructor.
 */
#include "platform/render/mesh_cache.h"

#include <cstddef>

#include "platform/render/mesh_builder.h"

namespace kt::gfx {

MeshCache::~MeshCache() {
  for (Gpu& g : meshes_) {
    if (g.ebo) glDeleteBuffers(1, &g.ebo);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
  }
}

MeshCache::Gpu& MeshCache::mesh(Primitive p, Detail detail) {
  // Detail levels of one primitive sit side by side: Sphere (2) at Mid (1) is slot 2 * 3 + 1 = 7.
  Gpu& g = meshes_[static_cast<std::size_t>(p) * kDetailCount + static_cast<std::size_t>(detail)];
  if (g.vao) return g;
  MeshData d = buildPrimitive(p, detail);
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glGenBuffers(1, &g.ebo);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(MeshVertex)), d.vertices.data(),
               GL_STATIC_DRAW);
  // The vertex array records this binding, so it must be made while that array is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * sizeof(std::uint16_t)),
               d.indices.data(), GL_STATIC_DRAW);
  auto off = [](std::size_t o) { return reinterpret_cast<const void*>(o); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), off(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), off(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), off(offsetof(MeshVertex, uv)));
  // Locations 3 to 7 advance once per instance; draw sets their pointers.
  for (GLuint i = 3; i <= 7; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }
  g.indexCount = static_cast<GLsizei>(d.indices.size());
  glBindVertexArray(0);
  return g;
}

void MeshCache::uploadInstances(const std::vector<MeshInstance>& inst) {
  instanceBase_ = instances_.write(inst.data(), inst.size() * sizeof(MeshInstance), sizeof(MeshInstance));
}

void MeshCache::draw(Primitive p, Detail d, std::size_t first, std::size_t count) {
  if (count == 0) return;
  Gpu& g = mesh(p, d);
  glBindVertexArray(g.vao);
  // Attribute pointers capture the buffer bound at the time they are set, so this comes before
  // them.
  instances_.bind();
  // GL 3.3 has no base instance: point the instance attributes at this range instead.
  std::size_t base = instanceBase_ + first * sizeof(MeshInstance);
  for (GLuint i = 0; i < 4; ++i)
    glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<const void*>(base + i * 4 * sizeof(float)));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                        reinterpret_cast<const void*>(base + offsetof(MeshInstance, color)));
  glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
  glBindVertexArray(0);
}

int MeshCache::triangles(Primitive p, Detail d) { return mesh(p, d).indexCount / 3; }

}  // namespace kt::gfx

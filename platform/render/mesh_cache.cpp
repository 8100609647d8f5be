/*
 * Keeps meshes in GPU buffers and draws them instanced. Primitives and a scene's own meshes take
 * the same path: a lookup uploads on first use, then drawGpu points the instance attributes at the
 * requested range and issues the draw. Instances share one stream, and a range counts from the
 * latest uploadInstances, so that call must precede the draws that use it. A zero vertex array
 * name marks a mesh as not uploaded.
 */
#include "platform/render/mesh_cache.h"

#include <cstddef>

#include "platform/render/mesh_builder.h"

namespace kt::gfx {

namespace {
// Zeroing the names lets a later lookup see the slot as empty and upload again.
void release(GLuint& vao, GLuint& vbo, GLuint& ebo) {
  if (ebo) glDeleteBuffers(1, &ebo);
  if (vbo) glDeleteBuffers(1, &vbo);
  if (vao) glDeleteVertexArrays(1, &vao);
  vao = vbo = ebo = 0;
}

// Vertex and index buffers of one mesh, with the instance attributes switched on.
template <typename Index>
void upload(GLuint& vao, GLuint& vbo, GLuint& ebo, const std::vector<MeshVertex>& vertices,
            const std::vector<Index>& indices) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ebo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
               GL_STATIC_DRAW);
  // The vertex array records this binding, so it must be made while vao is bound; drawGpu then
  // needs no index buffer of its own.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(Index)), indices.data(),
               GL_STATIC_DRAW);
  auto off = [](std::size_t o) { return reinterpret_cast<const void*>(o); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), off(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), off(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), off(offsetof(MeshVertex, uv)));
  // Attributes 3 to 7 advance once per instance; their pointers are left to drawGpu because they
  // change with every range.
  for (GLuint i = 3; i <= 7; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }
  glBindVertexArray(0);
}
}  // namespace

MeshCache::~MeshCache() {
  for (Gpu& g : meshes_) release(g.vao, g.vbo, g.ebo);
  for (auto& [key, c] : custom_) release(c.gpu.vao, c.gpu.vbo, c.gpu.ebo);
}

// Needs a non-null mesh, since its data is read on upload. A new entry starts with zero names, so
// releasing it first does nothing.
MeshCache::Custom& MeshCache::custom(const std::shared_ptr<const TriangleMesh>& m) {
  Custom& c = custom_[m.get()];
  // The same address may hold a newer mesh than the one uploaded.
  if (c.gpu.vao && c.owner.lock() == m) return c;
  release(c.gpu.vao, c.gpu.vbo, c.gpu.ebo);
  c.owner = m;
  std::vector<MeshVertex> vertices(m->positions.size());
  for (std::size_t i = 0; i < vertices.size(); ++i)
    vertices[i] = {m->positions[i], i < m->normals.size() ? m->normals[i] : Vec3{0, 1, 0}, {0, 0}};
  upload(c.gpu.vao, c.gpu.vbo, c.gpu.ebo, vertices, m->indices);
  c.gpu.indexCount = static_cast<GLsizei>(m->indices.size());
  // Overrides the 16-bit default that the primitives rely on.
  c.gpu.indexType = GL_UNSIGNED_INT;
  m->bounds(c.centre, c.radius);
  return c;
}

void MeshCache::bounds(const std::shared_ptr<const TriangleMesh>& m, Vec3& centre, float& radius) {
  Custom& c = custom(m);
  centre = c.centre, radius = c.radius;
}

void MeshCache::draw(const std::shared_ptr<const TriangleMesh>& m, std::size_t first, std::size_t count) {
  if (count == 0 || !m) return;
  drawGpu(custom(m).gpu, first, count);
}

void MeshCache::dropUnused() {
  for (auto it = custom_.begin(); it != custom_.end();) {
    // Only an expired owner is dropped; erase returns the next entry, so the loop must not advance
    // as well.
    if (it->second.owner.expired()) {
      release(it->second.gpu.vao, it->second.gpu.vbo, it->second.gpu.ebo);
      it = custom_.erase(it);
    } else {
      ++it;
    }
  }
}

MeshCache::Gpu& MeshCache::mesh(Primitive p, Detail detail) {
  // One slot per primitive and detail: Cylinder (3) at Mid (1) is 3 * 3 + 1 = 10.
  Gpu& g = meshes_[static_cast<std::size_t>(p) * kDetailCount + static_cast<std::size_t>(detail)];
  if (g.vao) return g;
  MeshData d = buildPrimitive(p, detail);
  upload(g.vao, g.vbo, g.ebo, d.vertices, d.indices);
  g.indexCount = static_cast<GLsizei>(d.indices.size());
  return g;
}

void MeshCache::uploadInstances(const std::vector<MeshInstance>& inst) {
  instanceBase_ = instances_.write(inst.data(), inst.size() * sizeof(MeshInstance), sizeof(MeshInstance));
}

void MeshCache::draw(Primitive p, Detail d, std::size_t first, std::size_t count) {
  if (count == 0) return;
  drawGpu(mesh(p, d), first, count);
}

void MeshCache::drawGpu(Gpu& g, std::size_t first, std::size_t count) {
  glBindVertexArray(g.vao);
  // Each glVertexAttribPointer call captures the array buffer bound at that moment, so the stream
  // must be bound before the pointers are set.
  instances_.bind();
  // GL 3.3 has no base instance: point the instance attributes at this range instead.
  std::size_t base = instanceBase_ + first * sizeof(MeshInstance);
  // An instance is 80 bytes: the matrix fills four attributes at offsets 0, 16, 32 and 48, the
  // colour follows at 64. With first = 10 they all start 800 bytes past instanceBase_.
  for (GLuint i = 0; i < 4; ++i)
    glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<const void*>(base + i * 4 * sizeof(float)));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                        reinterpret_cast<const void*>(base + offsetof(MeshInstance, color)));
  glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, g.indexType, nullptr, static_cast<GLsizei>(count));
  glBindVertexArray(0);
}

// Asking for the count uploads the mesh if it is not there yet, so this needs a current GL context
// too.
int MeshCache::triangles(Primitive p, Detail d) { return mesh(p, d).indexCount / 3; }

}  // namespace kt::gfx

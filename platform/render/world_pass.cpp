/*
 * Turns one frame's 3D items into OpenGL draws in two stages. prepare() sorts the meshes once a
 * frame into batches that can share an instanced draw, with instance data and bounding spheres in
 * parallel arrays. draw() then runs for each camera: it culls those arrays into runs, draws opaque
 * meshes, and blends shadows, transparent meshes, sprites, texts and particles over them. Batches
 * keep pointers into the frame's mesh list, so the same frame must stay alive and unchanged from
 * prepare() to the last draw().
 */
#include "platform/render/world_pass.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/render/particle_atlas.h"
#include "platform/render/shaders.h"

namespace kt::gfx {
namespace {

Vec3 column(const Mat4& m, int c) { return {m.at(0, c), m.at(1, c), m.at(2, c)}; }
Vec3 row(const Mat4& m, int r) { return {m.at(r, 0), m.at(r, 1), m.at(r, 2)}; }

// One NaN or infinity rejects the whole matrix. A NaN that got through to the depths in
// cameraInstances() would break the ordering std::stable_sort relies on.
bool finiteMatrix(const Mat4& m) {
  for (float v : m.m)
    if (!std::isfinite(v)) return false;
  return true;
}

// Camera-facing quad around a centre, rotated in the view plane.
Quad billboard(Vec3 centre, Vec2 size, Vec3 right, Vec3 up, float rotationDeg) {
  // A positive angle turns right towards up: at 90 degrees r becomes up and u becomes minus right.
  float a = rotationDeg * kDegToRad, c = std::cos(a), s = std::sin(a);
  Vec3 r = right * c + up * s, u = up * c - right * s;
  Vec3 hx = r * (size.x * 0.5f), hy = u * (size.y * 0.5f);
  Quad q;
  // Corners run lower left, lower right, upper right, upper left in the quad's own axes, the same
  // order drawSprites() uses.
  q.corners[0] = centre - hx - hy;
  q.corners[1] = centre + hx - hy;
  q.corners[2] = centre + hx + hy;
  q.corners[3] = centre - hx + hy;
  return q;
}

// A scene mesh's bounding sphere under its model matrix.
Sphere meshBounds(const Mat4& m, MeshCache& cache, const std::shared_ptr<const TriangleMesh>& mesh) {
  Vec3 c;
  float r = 0;
  cache.bounds(mesh, c, r);
  float longest = 0;
  // For a matrix of rotation and scale the column lengths are the axis scales, so scale (1, 3, 2)
  // triples the radius. The sphere may be larger than needed but still encloses the mesh.
  for (int col = 0; col < 3; ++col) longest = std::max(longest, column(m, col).length());
  Vec3 at{m.at(0, 0) * c.x + m.at(0, 1) * c.y + m.at(0, 2) * c.z + m.at(0, 3),
          m.at(1, 0) * c.x + m.at(1, 1) * c.y + m.at(1, 2) * c.z + m.at(1, 3),
          m.at(2, 0) * c.x + m.at(2, 1) * c.y + m.at(2, 2) * c.z + m.at(2, 3)};
  return {at, r * longest};
}

}  // namespace

bool WorldPass::init(std::string& error) {
  for (int textured = 0; textured < 2; ++textured) {
    // Index 0 is the plain program and index 1 the textured one, both from one source. The version
    // line is added here because GLSL wants it ahead of the define.
    std::string fs = std::string("#version 330 core\n") + (textured ? "#define TEXTURED\n" : "") + shaders::kMeshFragment;
    Program& p = programs_[textured];
    if (!p.build(shaders::kMeshVertex, fs.c_str(), error)) return false;
    p.use();
    // The sampler reads unit 0, the unit drawMeshes() makes active. glUniform acts on the current
    // program, hence use() first.
    glUniform1i(p.uniform("uTex"), 0);
  }
  return true;
}

void WorldPass::prepare(const FrameDesc& f) {
  batches_.clear();
  prepared_.clear();
  bounds_.clear();
  order_.clear();
  // Meshes with zero alpha or a non-finite matrix get no batch, so they don't count for
  // hasMeshes() either.
  for (std::size_t i = 0; i < f.meshes.size(); ++i)
    if (finiteMatrix(f.meshes[i].model) && f.meshes[i].color.a > 0) order_.push_back(i);
  // Everything that must be constant within one instanced draw is in the key. false sorts before
  // true, so opaque batches come first. Mirroring is part of it because the front-face winding is
  // set per draw, not per instance.
  auto key = [&](std::size_t i) {
    const MeshItem& it = f.meshes[i];
    return std::make_tuple(it.color.a < 1, it.layer, static_cast<int>(it.primitive), it.mesh.get(), it.texture,
                           determinant3(it.model) < 0);
  };
  // Stable, so transparent items keep the order they were given in.
  std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
  meshes_->dropUnused();
  for (std::size_t i : order_) {
    const MeshItem& it = f.meshes[i];
    auto k = key(i);
    // After the sort equal keys are neighbours, so comparing with the last batch is enough. Keys A
    // A B B B give A first 0, count 2 and B first 2, count 3.
    if (batches_.empty() ||
        std::make_tuple(batches_.back().transparent, batches_.back().layer, static_cast<int>(batches_.back().primitive),
                        batches_.back().mesh ? batches_.back().mesh->get() : nullptr, batches_.back().texture,
                        batches_.back().mirrored) != k)
      batches_.push_back({std::get<0>(k), it.layer, it.primitive, it.mesh ? &it.mesh : nullptr, it.texture,
                          std::get<5>(k), prepared_.size(), 0});
    MeshInstance inst;
    std::copy(std::begin(it.model.m), std::end(it.model.m), inst.model);
    // Colour is premultiplied to match the GL_ONE blend factor in draw(): (1, 0.5, 0) at alpha 0.5
    // is stored as (0.5, 0.25, 0, 0.5).
    Color c = it.color;
    inst.color[0] = c.r * c.a;
    inst.color[1] = c.g * c.a;
    inst.color[2] = c.b * c.a;
    inst.color[3] = c.a;
    prepared_.push_back(inst);
    // Exactly one sphere per instance, in the same order, since cameraInstances() uses one index
    // for both arrays.
    bounds_.push_back(it.mesh ? meshBounds(it.model, *meshes_, it.mesh) : unitMeshBounds(it.model));
    ++batches_.back().count;
  }
  // Reset here and not in draw(), so the count adds up over all cameras of the frame.
  meshCalls_ = 0;
}

void WorldPass::cameraInstances(const CameraDesc& cam, const CameraMatrices& m, float viewportHeight) {
  // Both lists hold one camera's view only, so drawMeshes() has to run before the next camera
  // comes through here.
  instances_.clear();
  runs_.clear();
  const Frustum frustum = frustumOf(m.viewProjection);
  for (std::size_t bi = 0; bi < batches_.size(); ++bi) {
    const Batch& b = batches_[bi];
    // The layer is part of the batch key, so one test decides for all items of the batch.
    if (!(b.layer & cam.layerMask)) continue;
    for (auto& list : near_) list.clear();
    for (std::size_t i = b.first; i < b.first + b.count; ++i) {
      const Sphere& s = bounds_[i];
      if (!intersects(frustum, s)) continue;
      Detail d = detailFor(projectedRadius(m.viewProjection, m.projection, s, viewportHeight));
      // Clip w grows with distance in front of the camera.
      float depth = m.viewProjection.at(3, 0) * s.centre.x + m.viewProjection.at(3, 1) * s.centre.y +
                    m.viewProjection.at(3, 2) * s.centre.z + m.viewProjection.at(3, 3);
      // Under an orthographic projection w is the same for every item, and the stable sort below
      // then leaves the batch order as it is.
      near_[static_cast<std::size_t>(d)].emplace_back(depth, static_cast<std::uint32_t>(i));
    }
    for (int d = 0; d < kDetailCount; ++d) {
      auto& list = near_[d];
      if (list.empty()) continue;
      // Near first: hidden pixels then fail the depth test before any shading. Transparent
      // items keep the order they were given in.
      if (!b.transparent)
        std::stable_sort(list.begin(), list.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
      // Recorded before the instances are appended, so the current size is the run's start: 10
      // already gathered and 4 in the list give first 10, count 4.
      runs_.push_back({bi, static_cast<Detail>(d), instances_.size(), list.size()});
      for (const auto& e : list) instances_.push_back(prepared_[e.second]);
    }
  }
  meshes_->uploadInstances(instances_);
}

void WorldPass::drawMeshes(const CameraDesc& cam, const CameraMatrices& m, const Light& light, bool transparent,
                           bool viewMirrored) {
  Vec3 sd = light.sunDirection.normalized();
  // A normalized direction has length 1, so a length under 0.5 means no usable direction was
  // given; the sun then shines straight down.
  if (sd.length() < 0.5f) sd = {0, -1, 0};
  float si = light.sunIntensity, ai = light.ambientIntensity;
  // Uniforms belong to a program object, so both programs are filled before the loop below starts
  // switching between them.
  for (Program& p : programs_) {
    p.use();
    glUniformMatrix4fv(p.uniform("uViewProj"), 1, GL_FALSE, m.viewProjection.m);
    glUniform3f(p.uniform("uSunDir"), sd.x, sd.y, sd.z);
    glUniform3f(p.uniform("uSun"), light.sunColor.r * si, light.sunColor.g * si, light.sunColor.b * si);
    glUniform3f(p.uniform("uSky"), light.skyAmbient.r * ai, light.skyAmbient.g * ai, light.skyAmbient.b * ai);
    glUniform3f(p.uniform("uGround"), light.groundAmbient.r * ai, light.groundAmbient.g * ai,
                light.groundAmbient.b * ai);
    glUniform3f(p.uniform("uEye"), m.eye.x, m.eye.y, m.eye.z);
    glUniform4f(p.uniform("uFogColor"), cam.fog.color.r, cam.fog.color.g, cam.fog.color.b, 1);
    glUniform3f(p.uniform("uFog"), cam.fog.start, cam.fog.end, cam.fog.enabled ? 1.f : 0.f);
  }
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glActiveTexture(GL_TEXTURE0);
  // Matches neither index, so the first run drawn selects its program whatever the loop above left
  // current.
  int bound = -1;
  for (const Run& r : runs_) {
    const Batch& b = batches_[r.batch];
    if (b.transparent != transparent) continue;
    // An id that resolves to the store's white texture takes the plain program too, which saves
    // the sampling.
    int textured = b.texture != 0 && textures_->get(b.texture).id() != textures_->white().id() ? 1 : 0;
    if (textured != bound) {
      programs_[textured].use();
      bound = textured;
    }
    // Meshes wind counter-clockwise; a mirroring view or model flips what the screen sees.
    glFrontFace(viewMirrored != b.mirrored ? GL_CW : GL_CCW);
    if (textured) glBindTexture(GL_TEXTURE_2D, textures_->get(b.texture).id());
    if (b.mesh)
      meshes_->draw(*b.mesh, r.first, r.count);
    else
      meshes_->draw(b.primitive, r.detail, r.first, r.count);
    ++meshCalls_;
  }
  // Quads drawn later can show their back, such as a sprite with its own rotation, and culling
  // would drop them.
  glDisable(GL_CULL_FACE);
}

void WorldPass::drawShadows(const FrameDesc& f, const CameraDesc& cam, const CameraMatrices& m) {
  const Frustum frustum = frustumOf(m.viewProjection);
  // Goes through the frame's items and not the batches, so a mesh with zero alpha still casts its
  // blob.
  for (const MeshItem& it : f.meshes) {
    if (!it.castsBlobShadow || !(it.layer & cam.layerMask) || !finiteMatrix(it.model)) continue;
    Vec3 p = column(it.model, 3);
    float height = p.y - it.shadowGroundY;
    if (height < -0.05f) continue;  // below the ground: nothing to shade
    float footprint = std::max(column(it.model, 0).length(), column(it.model, 2).length());
    float radius = it.shadowRadius > 0 ? it.shadowRadius : footprint * 0.6f;
    // Higher items cast a lighter, slightly wider shadow.
    float lift = std::clamp(height / (radius * 4 + 1), 0.f, 1.f);
    // With radius 1 and height 2.5, lift is 2.5 / 5 = 0.5, r is 1 * 1.15 * 1.4 = 1.61 and the
    // alpha below is 0.45 * 0.65 = 0.29.
    float r = radius * (1 + 0.3f * lift) * 1.4f;  // the soft dot fades well inside its cell
    float y = it.shadowGroundY + 0.01f;
    // 1.415 is just over the square root of 2, so the sphere reaches the corners of the square.
    if (!intersects(frustum, {{p.x, y, p.z}, r * 1.415f})) continue;
    Quad q;
    q.corners[0] = {p.x - r, y, p.z - r};
    q.corners[1] = {p.x + r, y, p.z - r};
    q.corners[2] = {p.x + r, y, p.z + r};
    q.corners[3] = {p.x - r, y, p.z + r};
    q.blob = true;
    q.color = {0.12f, 0.1f, 0.25f, 0.45f * (1 - 0.7f * lift)};
    quads_->add(q, *atlas_);
  }
  // Flushed here because draw() keeps the polygon offset on only around this call, and transparent
  // meshes must blend over the shadows.
  quads_->flush();
}

void WorldPass::drawSprites(const FrameDesc& f, const CameraDesc& cam, const CameraMatrices& m) {
  // The view matrix's rows are the camera's axes in world space; the third points backwards, hence
  // the minus.
  Vec3 right = row(m.view, 0).normalized(), up = row(m.view, 1).normalized(), fwd = -row(m.view, 2).normalized();
  order_.clear();
  for (std::size_t i = 0; i < f.sprites.size(); ++i)
    if (f.sprites[i].layer & cam.layerMask) order_.push_back(i);
  // Sorting order first, then far to near.
  std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
    const SpriteItem &sa = f.sprites[a], &sb = f.sprites[b];
    if (sa.sortingOrder != sb.sortingOrder) return sa.sortingOrder < sb.sortingOrder;
    // Depth is measured along the view direction, not as distance to the eye, so sprites on one
    // plane facing the camera tie and can be grouped by texture.
    float da = dot(sa.position - m.eye, fwd), db = dot(sb.position - m.eye, fwd);
    if (da != db) return da > db;
    // Side by side at one depth (2D screens): group by picture so the batch stays whole.
    return sa.texture < sb.texture;
  });
  for (std::size_t i : order_) {
    const SpriteItem& s = f.sprites[i];
    Vec3 r = s.billboard ? right : s.rotation.normalized().rotate({1, 0, 0});
    Vec3 u = s.billboard ? up : s.rotation.normalized().rotate({0, 1, 0});
    Quad q;
    // The pivot is a fraction of the size: pivot (0.5, 0) with size (2, 3) spans x -1 to 1 and y 0
    // to 3, so the sprite stands on its position.
    float x0 = -s.pivot.x * s.size.x, x1 = (1 - s.pivot.x) * s.size.x;
    float y0 = -s.pivot.y * s.size.y, y1 = (1 - s.pivot.y) * s.size.y;
    q.corners[0] = s.position + r * x0 + u * y0;
    q.corners[1] = s.position + r * x1 + u * y0;
    q.corners[2] = s.position + r * x1 + u * y1;
    q.corners[3] = s.position + r * x0 + u * y1;
    q.uvMin = s.uvMin;
    q.uvMax = s.uvMax;
    q.color = s.color;
    const Texture& tex = textures_->get(s.texture);
    if (trimToContent(q, tex)) quads_->add(q, tex);
  }
}

void WorldPass::drawTexts(const FrameDesc& f, const CameraDesc& cam, const CameraMatrices& m) {
  Vec3 right = row(m.view, 0).normalized(), up = row(m.view, 1).normalized();
  constexpr float kRasterPx = 64;  // crisp enough for signs and labels up close
  for (const Text3DItem& t : f.texts3d) {
    if (!(t.layer & cam.layerMask) || t.text.empty()) continue;
    TextStyle st = t.style;
    // The effect keeps its proportion to the letters: size 32 with effect 2 becomes size 64 with
    // effect 4. The inner max avoids dividing by zero.
    st.effectSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(st.effectSize) * kRasterPx / std::max(st.size, 1.f))));
    st.size = kRasterPx;
    const Texture* tex = text_->get(t.text, st);
    if (!tex) continue;
    // t.height is the world size of the 64 pixel font size, not of the whole picture: at height
    // 0.5 a 256 by 80 texture becomes 2 by 0.625.
    float scale = t.height / kRasterPx;
    Quad q = billboard(t.position, {static_cast<float>(tex->width()) * scale, static_cast<float>(tex->height()) * scale},
                       right, up, 0);
    q.text = true;
    q.color = st.color;
    q.edge = st.effect == TextEffect::None ? Color{0, 0, 0, 0} : st.effectColor;
    quads_->add(q, *tex);
  }
}

void WorldPass::drawParticles(const FrameDesc& f, const CameraMatrices& m) {
  Vec3 right = row(m.view, 0).normalized(), up = row(m.view, 1).normalized();
  // Particles have no layer test and no sorting; each camera draws all of them in the given order.
  for (const ParticleQuad& p : f.worldParticles) {
    Quad q = billboard(p.position, {p.size, p.size}, right, up, p.rotation);
    particleUv(p.shape, q.uvMin, q.uvMax);
    q.color = p.color;
    quads_->add(q, *atlas_);
  }
}

void WorldPass::draw(const FrameDesc& f, const CameraDesc& cam, const CameraMatrices& m, Vec2 viewportPixels) {
  // A negative determinant means the view flips handedness. Together with a mirrored model the two
  // flips cancel and the winding is counter-clockwise again.
  bool viewMirrored = determinant3(m.view) < 0;
  cameraInstances(cam, m, viewportPixels.y);
  // Sprites, texts and particles only test depth against meshes; a frame of sprites alone
  // skips the per-pixel depth work.
  if (batches_.empty()) glDisable(GL_DEPTH_TEST);
  else glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  drawMeshes(cam, m, f.light, false, viewMirrored);

  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Blended items are still hidden by opaque meshes but write no depth, so they can't cut holes in
  // one another.
  glDepthMask(GL_FALSE);
  quads_->begin(m.viewProjection, m.eye, cam.fog, viewportPixels);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Negative values pull the shadows towards the camera in depth, so they win over the ground they
  // lie on.
  glPolygonOffset(-1, -4);
  drawShadows(f, cam, m);
  glDisable(GL_POLYGON_OFFSET_FILL);
  drawMeshes(cam, m, f.light, true, viewMirrored);
  // Started again because drawMeshes() has switched programs in between.
  quads_->begin(m.viewProjection, m.eye, cam.fog, viewportPixels);
  drawSprites(f, cam, m);
  drawTexts(f, cam, m);
  drawParticles(f, m);
  quads_->flush();
  // Restored only after the flush, or the pending quads would write depth. Left off, it would also
  // stop a later glClear from clearing depth.
  glDepthMask(GL_TRUE);
}

}  // namespace kt::gfx

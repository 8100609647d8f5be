/*
 * Collects quads as vertices and draws them in submission order, one draw call for each run that
 * shares program, texture, sampling and blending. After init(), begin() sets the transform and
 * fog, and add() or addTriangles() go through prepare(), which flushes the pending run if the new
 * quad does not fit it, and then push(), which writes the vertices. Transform, fog and overlay are
 * read only in flush(), so whatever changes them has to flush first. The last run stays pending
 * until the caller flushes or calls begin() again.
 */
#include "platform/render/quad_batch.h"

#include <algorithm>
#include <cstddef>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/render/shaders.h"
#include "platform/render/texture.h"

namespace kt::gfx {
namespace {
// The highest index is 16384 * 4 - 1 = 65535, the largest a 16-bit index can hold.
constexpr std::size_t kMaxQuads = 16384;  // 16-bit indices: 65536 vertices
// Nearest-mip sampling keeps the full-size level below a minification of sqrt(2); a little
// under that leaves room for the driver's own estimate.
constexpr float kBaseLevelMaxMinify = 1.35f;
}

bool trimToContent(Quad& q, const Texture& t) {
  // The cut changes corners and uvs but not localMin and localMax, so quads with a corner radius
  // or a fill must stay whole.
  if (q.text || q.blob || q.cornerRadius > 0 || q.fill.kind > 0) return true;
  Vec2 lo = t.contentMin(), hi = t.contentMax();
  if (lo.x <= 0 && lo.y <= 0 && hi.x >= 1 && hi.y >= 1) return true;
  float du = q.uvMax.x - q.uvMin.x, dv = q.uvMax.y - q.uvMin.y;
  if (!(du > 0) || !(dv > 0)) return true;  // mirrored or odd uvs: draw as given
  // Local fractions of the quad that keep the content; local v runs bottom (uvMax.y) to top.
  float u0 = std::clamp((lo.x - q.uvMin.x) / du, 0.f, 1.f), u1 = std::clamp((hi.x - q.uvMin.x) / du, 0.f, 1.f);
  // With uvs 0..1 and content from y 0.1 to 0.6, v0 is 0.4 and v1 is 0.9: the quad loses its
  // bottom 40% and top 10%.
  float v0 = std::clamp((q.uvMax.y - hi.y) / dv, 0.f, 1.f), v1 = std::clamp((q.uvMax.y - lo.y) / dv, 0.f, 1.f);
  // Content wholly outside the quad's uv window clamps to an empty range. The quad is still
  // unchanged at this point.
  if (u1 <= u0 || v1 <= v0) return false;
  // Copied before the corners are overwritten below. Corner 2 is not read: the quad is taken to be
  // a parallelogram.
  const Vec3 o = q.corners[0], ex = q.corners[1] - q.corners[0], ey = q.corners[3] - q.corners[0];
  auto at = [&](float u, float v) { return o + ex * u + ey * v; };
  q.corners[0] = at(u0, v0);
  q.corners[1] = at(u1, v0);
  q.corners[2] = at(u1, v1);
  q.corners[3] = at(u0, v1);
  // Both ends are worked out from the old uvs before either is replaced. In the example above v
  // becomes 1 - 0.9 = 0.1 to 1 - 0.4 = 0.6, just the content.
  Vec2 uvMin{q.uvMin.x + du * u0, q.uvMax.y - dv * v1}, uvMax{q.uvMin.x + du * u1, q.uvMax.y - dv * v0};
  q.uvMin = uvMin;
  q.uvMax = uvMax;
  return true;
}

// Needs the GL context to be current. The kAsTexture slot holds no sampler, so the two real ones
// start at kBaseLevel; after a failed or skipped init() the names are still zero and nothing is
// deleted.
QuadBatch::~QuadBatch() {
  if (samplers_[kBaseLevel]) glDeleteSamplers(2, &samplers_[kBaseLevel]);
  if (ebo_) glDeleteBuffers(1, &ebo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool QuadBatch::init(std::string& error) {
  // Listed in the order of the Variant enum, because the index into this table is also the index
  // into programs_.
  static const char* const defines[kVariants] = {"#define PLAIN\n", "#define TEXT\n", "#define SHAPE\n",
                                                 "#define BLOB\n", "#define PLAIN\n#define SOLID\n",
                                                 "#define SHAPE\n#define SOLID\n"};
  for (int fog = 0; fog < 2; ++fog)
    for (int v = 0; v < kVariants; ++v) {
      // GLSL wants #version before anything else, so the defines are put between it and the shared
      // shader body.
      std::string fs = std::string("#version 330 core\n") + defines[v] + (fog ? "#define FOG\n" : "") +
                       shaders::kQuadFragment;
      // Programs without fog come first, then those with fog; flush() picks one by the same
      // formula.
      Program& p = programs_[fog * kVariants + v];
      if (!p.build(shaders::kQuadVertex, fs.c_str(), error)) return false;
      p.use();
      // The program remembers this setting, so flush() only has to bind the texture to unit 0.
      glUniform1i(p.uniform("uTex"), 0);
    }
  glGenSamplers(2, &samplers_[kBaseLevel]);
  for (int i = kBaseLevel; i < kSamplings; ++i) {
    // Neither filter is a mipmap one, so both samplers read only the full-size level. A bound
    // sampler overrides the texture's own filter and wrap settings.
    GLint filter = i == kNearest ? GL_NEAREST : GL_LINEAR;
    glSamplerParameteri(samplers_[i], GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_MAG_FILTER, filter);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &ebo_);
  // The vertex array has to be bound first, as it records the element buffer and attribute layout
  // set below. The stream's buffer must be bound before glVertexAttribPointer, which takes
  // whichever array buffer is current.
  glBindVertexArray(vao_);
  stream_.bind();
  std::vector<std::uint16_t> idx;
  idx.reserve(kMaxQuads * 6);
  for (std::size_t q = 0; q < kMaxQuads; ++q) {
    // Two triangles share the diagonal from corner 0 to corner 2: quad 2 gets 8, 9, 10 and 8, 10,
    // 11. The pattern suits every batch, so it is uploaded once.
    auto b = static_cast<std::uint16_t>(q * 4);
    idx.insert(idx.end(), {b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(b + 2), b,
                           static_cast<std::uint16_t>(b + 2), static_cast<std::uint16_t>(b + 3)});
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint16_t)), idx.data(),
               GL_STATIC_DRAW);
  struct Attr { GLint n; std::size_t off; };
  // The position in this table is the attribute location the vertex shader reads. A new Vertex
  // field needs an entry here and a higher count in the loop below.
  const Attr attrs[] = {{3, offsetof(Vertex, pos)},    {2, offsetof(Vertex, uv)},
                        {4, offsetof(Vertex, color)},  {4, offsetof(Vertex, edge)},
                        {2, offsetof(Vertex, local)},  {2, offsetof(Vertex, size)},
                        {4, offsetof(Vertex, params)}, {4, offsetof(Vertex, fill)}};
  for (GLuint i = 0; i < 8; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, attrs[i].n, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(attrs[i].off));
  }
  glBindVertexArray(0);
  return true;
}

void QuadBatch::setOverlay(Color overlay) {
  if (overlay == overlay_) return;
  // Pending quads were added under the old overlay, which flush() still has to see. An unchanged
  // colour returns earlier and so does not break the batch.
  flush();
  overlay_ = overlay;
}

void QuadBatch::begin(const Mat4& vp, Vec3 eye, const Fog& fog, Vec2 viewportPixels) {
  // Draws what is pending with the old transform and fog before they are replaced.
  flush();
  overlay_ = {0, 0, 0, 0};
  viewProjection_ = vp;
  eye_ = eye;
  fog_ = fog;
  viewport_ = viewportPixels;
}

// Projects the corners to pixels and compares the quad's size on screen with the texels it shows.
// Whenever a cheaper way of reading is not clearly fine, it answers kAsTexture.
int QuadBatch::samplingFor(const Quad& q, const Texture& t) const {
  // begin() without a viewport size leaves it at zero, which turns these shortcuts off.
  if (q.blob || !(viewport_.x > 0) || !(viewport_.y > 0)) return kAsTexture;
  const Mat4& m = viewProjection_;
  Vec2 px[4];
  float w[4];
  for (int i = 0; i < 4; ++i) {
    const Vec3 c = q.corners[i];
    float x = m.at(0, 0) * c.x + m.at(0, 1) * c.y + m.at(0, 2) * c.z + m.at(0, 3);
    float y = m.at(1, 0) * c.x + m.at(1, 1) * c.y + m.at(1, 2) * c.z + m.at(1, 3);
    w[i] = m.at(3, 0) * c.x + m.at(3, 1) * c.y + m.at(3, 2) * c.z + m.at(3, 3);
    // A corner at or behind the camera's plane has no usable pixel position; the negated test also
    // catches NaN.
    if (!(w[i] > 1e-6f)) return kAsTexture;
    // Clip range -1..1 becomes 0..viewport: an x / w of 0 on a viewport 800 wide lands at 400.
    px[i] = {(x / w[i] + 1) * viewport_.x * 0.5f, (y / w[i] + 1) * viewport_.y * 0.5f};
  }
  // Perspective shrinks the far end: only flat-on quads have one scale across them.
  for (int i = 1; i < 4; ++i)
    if (std::fabs(w[i] - w[0]) > 1e-3f * w[0]) return kAsTexture;
  float across = (px[1] - px[0]).length(), up = (px[3] - px[0]).length();
  float texelsAcross = std::fabs(q.uvMax.x - q.uvMin.x) * static_cast<float>(t.width());
  float texelsUp = std::fabs(q.uvMax.y - q.uvMin.y) * static_cast<float>(t.height());
  constexpr float e = 1e-3f;
  bool upright = std::fabs(px[1].y - px[0].y) < e && std::fabs(px[3].x - px[0].x) < e;
  bool onGrid = std::fabs(px[0].x - std::round(px[0].x)) < e && std::fabs(px[0].y - std::round(px[0].y)) < e;
  bool texelPerPixel = std::fabs(across - texelsAcross) < e && std::fabs(up - texelsUp) < e;
  bool texelsOnGrid = std::fabs(q.uvMin.x * static_cast<float>(t.width()) - std::round(q.uvMin.x * static_cast<float>(t.width()))) < e &&
                      std::fabs(q.uvMin.y * static_cast<float>(t.height()) - std::round(q.uvMin.y * static_cast<float>(t.height()))) < e;
  // When all of these hold, pixel centres fall on texel centres and linear filtering would return
  // that same texel. A picture of 64 by 64 texels drawn 64 by 64 pixels at (10, 20) qualifies; at
  // (10.5, 20) it does not.
  if (upright && onGrid && texelPerPixel && texelsOnGrid && q.uvMax.x > q.uvMin.x && q.uvMax.y > q.uvMin.y)
    return kNearest;
  // 100 texels over 80 pixels is a ratio of 1.25 and reads the full-size level; 120 texels make it
  // 1.5, which is left to the mip levels.
  if (t.filter() == Texture::Filter::Mipmapped && texelsAcross <= across * kBaseLevelMaxMinify &&
      texelsUp <= up * kBaseLevelMaxMinify)
    return kBaseLevel;
  return kAsTexture;
}

void QuadBatch::prepare(const Quad& q, const Texture& tex) {
  bool shape = q.cornerRadius > 0 || q.fill.kind > 0;
  // The order decides: blob wins over text, and text wins over the white-texture test, so those
  // two keep their own programs whatever the texture holds.
  int variant = q.blob ? kBlob : q.text ? kText : tex.allWhite() ? (shape ? kSolidShape : kSolid) : shape ? kShape : kPlain;
  // Variants that read no texture share one sampling value, so that differences in size or
  // position do not split their batches.
  int sampling = variant == kBlob || variant == kSolid || variant == kSolidShape ? kAsTexture : samplingFor(q, tex);
  // A plain opaque colour needs no blending: the rasteriser then skips reading what is under it.
  bool opaque = variant == kSolid && q.color.a >= 1;
  // A run may fill up exactly: 65532 + 4 vertices still fit, and the next quad starts a new run.
  if (tex.id() != texture_ || variant != variant_ || sampling != sampling_ || opaque != opaque_ ||
      vertices_.size() + 4 > kMaxQuads * 4) {
    // Has to come before the assignments below, since flush() draws the pending quads with the old
    // texture, variant, sampling and blending.
    flush();
    texture_ = tex.id();
    variant_ = variant;
    sampling_ = sampling;
    opaque_ = opaque;
  }
}

void QuadBatch::push(const Quad& q, Vec2 at) {
  // Quad colours have straight alpha, vertices carry premultiplied: (1, 0.5, 0, 0.5) becomes (0.5,
  // 0.25, 0, 0.5).
  auto pm = [](Color c) { return std::array<float, 4>{c.r * c.a, c.g * c.a, c.b * c.a, c.a}; };
  auto col = pm(q.color), edge = pm(q.edge);
  // Corners 0, 1 and 3 span the quad (a parallelogram on screen and in the world).
  Vec3 pos;
  // Real corners skip the interpolation, whose rounding could open hairline gaps between quads
  // that share a corner.
  if ((at.x == 0 || at.x == 1) && (at.y == 0 || at.y == 1)) {
    pos = q.corners[at.y == 0 ? (at.x == 0 ? 0 : 1) : (at.x == 0 ? 3 : 2)];  // exactly as given
  } else {
    const Vec3 o = q.corners[0], ex = q.corners[1] - q.corners[0], ey = q.corners[3] - q.corners[0];
    pos = o + ex * at.x + ey * at.y;
  }
  Vertex v{};
  v.pos[0] = pos.x;
  v.pos[1] = pos.y;
  v.pos[2] = pos.z;
  v.uv[0] = q.uvMin.x + (q.uvMax.x - q.uvMin.x) * at.x;
  // Runs from uvMax.y down to uvMin.y, because local v goes up while image rows go down.
  v.uv[1] = q.uvMax.y + (q.uvMin.y - q.uvMax.y) * at.y;
  for (int k = 0; k < 4; ++k) {
    v.color[k] = col[static_cast<std::size_t>(k)];
    v.edge[k] = edge[static_cast<std::size_t>(k)];
  }
  v.local[0] = q.localMin.x + (q.localMax.x - q.localMin.x) * at.x;
  v.local[1] = q.localMin.y + (q.localMax.y - q.localMin.y) * at.y;
  v.size[0] = q.sizePixels.x;
  v.size[1] = q.sizePixels.y;
  // Radius and fill are repeated on each vertex instead of being uniforms, so quads that differ in
  // them can share a draw call.
  v.params[0] = q.cornerRadius;
  v.params[1] = q.fill.kind;
  v.params[2] = q.fill.amount;
  v.params[3] = q.text ? 1.f : 0.f;
  v.fill[0] = q.fill.a;
  v.fill[1] = q.fill.b;
  v.fill[2] = q.fill.c;
  v.fill[3] = q.fill.d;
  vertices_.push_back(v);
}

void QuadBatch::add(const Quad& q, const Texture& tex) {
  // Must come before the pushes, as it may flush. The four vertices then go in together, because
  // the index pattern relies on groups of four.
  prepare(q, tex);
  push(q, {0, 0});
  push(q, {1, 0});
  push(q, {1, 1});
  push(q, {0, 1});
}

void QuadBatch::addTriangles(const Quad& whole, const std::vector<Vec2>& corners, const Texture& tex) {
  // Each triangle goes in as a quad whose last corner repeats its third: the quad's second
  // half has no area and draws nothing.
  for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
    // Repeated for each triangle because a long list can fill the batch partway through.
    prepare(whole, tex);
    push(whole, corners[i]);
    push(whole, corners[i + 1]);
    push(whole, corners[i + 2]);
    push(whole, corners[i + 2]);
  }
}

void QuadBatch::flush() {
  if (vertices_.empty()) return;
  glBindVertexArray(vao_);
  std::size_t quads = vertices_.size() / 4;
  // The draw below divides this byte offset by the vertex size, so it must fall on a whole vertex;
  // that is what the last argument asks for.
  std::size_t at = stream_.write(vertices_.data(), vertices_.size() * sizeof(Vertex), sizeof(Vertex));
  bool fogged = fog_.enabled || overlay_.a > 0;
  Program& p = programs_[(fogged ? kVariants : 0) + variant_];
  p.use();
  // Fog fades with distance; an overlay is the same mix by a constant amount.
  float span = std::max(fog_.end - fog_.start, 1e-3f);
  Color fogColor = fog_.enabled ? fog_.color : overlay_;
  // Fog from 10 to 30 gives 0.05 per unit and -0.5 at zero, so the mix is 0 at distance 10 and 1
  // at 30. With fog enabled the overlay is left out.
  float perUnit = fog_.enabled ? 1 / span : 0, atZero = fog_.enabled ? -fog_.start / span : overlay_.a;
  // Uniforms belong to a program, and the one chosen may last have run with another transform or
  // fog, so they are all set again.
  glUniformMatrix4fv(p.uniform("uViewProj"), 1, GL_FALSE, viewProjection_.m);
  glUniform3f(p.uniform("uEye"), eye_.x, eye_.y, eye_.z);
  glUniform4f(p.uniform("uFogColor"), fogColor.r, fogColor.g, fogColor.b, 1);
  glUniform3f(p.uniform("uFog"), perUnit, atZero, 1.f);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  if (sampling_ != kAsTexture) glBindSampler(0, samplers_[sampling_]);
  if (opaque_) glDisable(GL_BLEND);  // quads are otherwise always drawn blended
  // The base vertex is added to each index, so the fixed 16-bit indices reach data anywhere in the
  // stream.
  glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_SHORT, nullptr,
                           static_cast<GLint>(at / sizeof(Vertex)));
  // A sampler left on unit 0 would override the settings of whatever texture is drawn there next.
  if (sampling_ != kAsTexture) glBindSampler(0, 0);
  if (opaque_) glEnable(GL_BLEND);
  ++drawCalls_;
  // Empties the batch but keeps the vector's memory for the next run.
  vertices_.clear();
  glBindVertexArray(0);
}

}  // namespace kt::gfx

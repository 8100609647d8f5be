#pragma once
// Batches textured quads (sprites, text, particles, shadows, user interface) into as few
// draw calls as the texture changes allow, keeping submission order.
#include <string>
#include <vector>

#include "platform/render/fill.h"
#include "platform/render/frame.h"
#include "platform/render/shader.h"
#include "platform/render/stream_buffer.h"

namespace kt::gfx {

struct Quad {
  // Corners at local (0,0), (1,0), (1,1), (0,1): bottom-left, bottom-right, top-right, top-left.
  Vec3 corners[4];
  Vec2 uvMin{0, 0}, uvMax{1, 1};  // image space, top-left origin
  Color color{};                  // straight alpha
  Color edge{0, 0, 0, 0};         // text outline or shadow colour
  bool text = false;              // texture holds text coverage (red letters, green edge)
  bool blob = false;              // a soft round shadow worked out per pixel, no texture
  Vec2 sizePixels{0, 0};          // for rounded corners
  // The part of the whole shape this quad covers, in the shape's local space (a piece of a
  // rounded rectangle keeps the shape's corners).
  Vec2 localMin{0, 0}, localMax{1, 1};
  float cornerRadius = 0;
  FillMask fill{};
};

class Texture;
// Cuts a plain picture's quad (not text, shapes or shadows) to where `texture` has visible
// texels; false when nothing of it would show.
bool trimToContent(Quad& q, const Texture& texture);

class QuadBatch {
 public:
  QuadBatch() = default;
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  bool init(std::string& error);
  // Starts a run of quads with one transform; fog applies by distance from `eye`. With the
  // viewport's size in pixels, pictures drawn near their own size skip mip levels or
  // filtering where that leaves the pixels as they were (fewer reads).
  void begin(const Mat4& viewProjection, Vec3 eye, const Fog& fog, Vec2 viewportPixels = {0, 0});
  void add(const Quad& q, const Texture& texture);
  // Draws only triangles of `whole`, given by their corners in its local coordinates (0..1,
  // v up; three a triangle), each with the whole quad's picture mapping and sampling.
  void addTriangles(const Quad& whole, const std::vector<Vec2>& corners, const Texture& texture);
  // Quads from now on look as if a flat `overlay` colour were blended over them (alpha 0:
  // none): a translucent layer over the whole screen, folded into what lies under it, costs
  // no pixels of its own. Without fog only; begin() ends it.
  void setOverlay(Color overlay);
  void flush();
  int drawCalls() const { return drawCalls_; }
  void resetStats() { drawCalls_ = 0; }

 private:
  struct Vertex {
    float pos[3], uv[2], color[4], edge[4], local[2], size[2], params[4], fill[4];
  };
  // kSolid and kSolidShape: kPlain and kShape for plain white textures, with no texture read.
  enum Variant { kPlain, kText, kShape, kBlob, kSolid, kSolidShape, kVariants };
  int samplingFor(const Quad& q, const Texture& t) const;
  // Flushes when `q` needs another program, texture or sampling than the pending quads.
  void prepare(const Quad& q, const Texture& t);
  // One vertex of `q` at local fraction `at` of it.
  void push(const Quad& q, Vec2 at);
  Program programs_[kVariants * 2];  // without and with fog
  Mat4 viewProjection_{};
  Vec3 eye_{};
  Fog fog_{};
  Color overlay_{0, 0, 0, 0};
  Vec2 viewport_{};
  // How the pending quads read their texture: as the texture says; only its full-size level;
  // one texel per pixel (drawn at its own size on the pixel grid, where filtering changes nothing).
  enum Sampling { kAsTexture, kBaseLevel, kNearest, kSamplings };
  GLuint samplers_[kSamplings] = {};
  int sampling_ = kAsTexture;
  int variant_ = kPlain;
  bool opaque_ = false;
  GLuint vao_ = 0, ebo_ = 0;
  StreamBuffer stream_;
  std::vector<Vertex> vertices_;
  GLuint texture_ = 0;
  int drawCalls_ = 0;
};

}  // namespace kt::gfx

/*
 * Converts between world space, clip space and window pixels for a camera. The viewport is first
 * rounded to a pixel rectangle, whose size gives the aspect ratio for the projection; view and
 * projection are then multiplied into one matrix. worldToScreen and screenRay both follow this
 * path, in opposite directions, so a change to the rectangle or to a sign convention must suit
 * both. Window pixels here count y from the top, while the pixel rectangle counts from the bottom.
 * No state is kept between calls.
 */
#include "platform/render/camera_math.h"

#include <algorithm>
#include <cmath>

namespace kt::gfx {

// The rows are the camera's axes, and the last column moves p to the origin. With no rotation and
// p = (0, 0, 5), the point (0, 0, 7) gets z = -7 + 5 = -2, two units ahead. The negated forward
// row mirrors space (determinant -1 for a unit q), which also reverses triangle winding. q must be
// of unit length; cameraMatrices normalizes it.
Mat4 viewMatrix(Vec3 p, Quat q) {
  Vec3 r = q.rotate({1, 0, 0}), u = q.rotate({0, 1, 0}), f = q.rotate({0, 0, 1});
  Mat4 v;
  // Eye space: x right, y up, looking down -z.
  v.at(0, 0) = r.x;  v.at(0, 1) = r.y;  v.at(0, 2) = r.z;  v.at(0, 3) = -dot(r, p);
  v.at(1, 0) = u.x;  v.at(1, 1) = u.y;  v.at(1, 2) = u.z;  v.at(1, 3) = -dot(u, p);
  v.at(2, 0) = -f.x; v.at(2, 1) = -f.y; v.at(2, 2) = -f.z; v.at(2, 3) = dot(f, p);
  return v;
}

Mat4 perspective(float fovY, float aspect, float n, float f) {
  Mat4 m;
  // Cotangent of half the vertical angle, given in degrees: 90 gives 1. The clamp keeps the
  // tangent away from zero and from its pole at 180.
  float t = 1.f / std::tan(std::clamp(fovY, 1.f, 179.f) * kDegToRad * 0.5f);
  m.at(0, 0) = t / aspect;
  m.at(1, 1) = t;
  // Depth maps to -1 at the near plane and 1 at the far one. With n = 1 and f = 3 these terms are
  // -2 and -3, so z = -3 gives (6 - 3) / 3 = 1. n and f must differ.
  m.at(2, 2) = (f + n) / (n - f);
  m.at(2, 3) = 2 * f * n / (n - f);
  // Makes clip w equal to -z, the distance ahead of the camera, which the later divide uses for
  // foreshortening.
  m.at(3, 2) = -1;
  m.at(3, 3) = 0;
  return m;
}

Mat4 orthographic(float halfHeight, float aspect, float n, float f) {
  Mat4 m;
  // A zero or negative size becomes a tiny positive one, avoiding a division by zero or a flipped
  // image.
  float hh = halfHeight > 1e-6f ? halfHeight : 1e-6f;
  m.at(0, 0) = 1.f / (hh * aspect);
  m.at(1, 1) = 1.f / hh;
  m.at(2, 2) = -2.f / (f - n);
  m.at(2, 3) = -(f + n) / (f - n);
  return m;
}

// Determinant of the upper-left 3x3 part, ignoring translation: negative when the matrix mirrors,
// zero when it flattens space.
float determinant3(const Mat4& m) {
  return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
         m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
         m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

// Cofactors divided by the determinant. The formulas hold for row-major and column-major storage
// alike, since the inverse of a transpose is the transpose of the inverse.
Mat4 inverse(const Mat4& src) {
  const float* a = src.m;
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 r;
  // A nearly singular matrix yields a default-constructed Mat4 instead of huge or infinite values.
  if (std::fabs(det) < 1e-30f) return r;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
  return r;
}

CameraMatrices cameraMatrices(const CameraDesc& c, Vec2 vp) {
  CameraMatrices out;
  if (c.useMatrices) {
    out.view = c.view;
    out.projection = c.projection;
    // A supplied view matrix carries no separate position, so the eye is found by taking the
    // view-space origin back to world space.
    out.eye = inverse(c.view).transformPoint({0, 0, 0});
  } else {
    float aspect = vp.y > 0 ? vp.x / vp.y : 1.f;
    // Keeps the near plane positive and the far plane beyond it, as the projection formulas divide
    // by their difference. Near 0 and far 0 become 0.0001 and 0.0011.
    float n = std::max(c.nearClip, 1e-4f);
    float f = std::max(c.farClip, n + 1e-3f);
    out.view = viewMatrix(c.position, c.rotation.normalized());
    out.projection = c.orthographic ? orthographic(c.orthographicSize, aspect, n, f)
                                    : perspective(c.fieldOfView, aspect, n, f);
    out.eye = c.position;
  }
  out.viewProjection = out.projection * out.view;
  return out;
}

PixelRect viewportPixels(const Viewport& v, int sw, int sh) {
  auto cl = [](float x) { return std::clamp(x, 0.f, 1.f); };
  float x0 = cl(v.x), x1 = cl(v.x + v.w), y0 = cl(v.y), y1 = cl(v.y + v.h);
  PixelRect r;
  // Edges are rounded, not sizes, so adjoining viewports leave no gap or overlap. On a 101-pixel
  // width, the left half covers 0 to 51 and the right half 51 to 101.
  r.x = static_cast<int>(std::lround(x0 * static_cast<float>(sw)));
  r.w = static_cast<int>(std::lround(x1 * static_cast<float>(sw))) - r.x;
  int top = static_cast<int>(std::lround(y0 * static_cast<float>(sh)));
  int bottom = static_cast<int>(std::lround(y1 * static_cast<float>(sh)));
  r.h = bottom - top;
  r.y = sh - bottom;  // GL counts rows from the bottom
  return r;
}

namespace {
struct Vec4 { float x, y, z, w; };
// Keeps the fourth component, which the callers need for the perspective divide.
Vec4 mul(const Mat4& m, Vec4 p) {
  return {m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3) * p.w,
          m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3) * p.w,
          m.at(2, 0) * p.x + m.at(2, 1) * p.y + m.at(2, 2) * p.z + m.at(2, 3) * p.w,
          m.at(3, 0) * p.x + m.at(3, 1) * p.y + m.at(3, 2) * p.z + m.at(3, 3) * p.w};
}
}  // namespace

// Returns pixels from the top left, with depth in z: -1 to 1 between the clip planes. A point
// behind a camera built by perspective has negative w, so x and y come out mirrored and z exceeds
// 1.
Vec3 worldToScreen(const CameraDesc& c, Vec3 world, int sw, int sh) {
  PixelRect r = viewportPixels(c.viewport, sw, sh);
  CameraMatrices m = cameraMatrices(c, {static_cast<float>(r.w), static_cast<float>(r.h)});
  Vec4 clip = mul(m.viewProjection, {world.x, world.y, world.z, 1});
  float w = std::fabs(clip.w) > 1e-8f ? clip.w : 1e-8f;
  float nx = clip.x / w, ny = clip.y / w, nz = clip.z / w;
  float px = static_cast<float>(r.x) + (nx * 0.5f + 0.5f) * static_cast<float>(r.w);
  float pyGl = static_cast<float>(r.y) + (ny * 0.5f + 0.5f) * static_cast<float>(r.h);
  return {px, static_cast<float>(sh) - pyGl, nz};
}

// Unprojects the pixel at both clip planes and joins the two points. The origin therefore lies on
// the near plane, not at the eye, which also suits orthographic cameras, whose rays are parallel.
void screenRay(const CameraDesc& c, Vec2 pixel, int sw, int sh, Vec3& origin, Vec3& dir) {
  PixelRect r = viewportPixels(c.viewport, sw, sh);
  CameraMatrices m = cameraMatrices(c, {static_cast<float>(r.w), static_cast<float>(r.h)});
  Mat4 inv = inverse(m.viewProjection);
  // Undoes the mapping in worldToScreen. For a full 200x100 viewport, pixel (150, 25) gives nx =
  // 0.5 and, after the flip to 75, ny = 0.5. An empty viewport uses the center.
  float nx = r.w > 0 ? (pixel.x - static_cast<float>(r.x)) / static_cast<float>(r.w) * 2 - 1 : 0;
  float glY = static_cast<float>(sh) - pixel.y;
  float ny = r.h > 0 ? (glY - static_cast<float>(r.y)) / static_cast<float>(r.h) * 2 - 1 : 0;
  Vec4 a = mul(inv, {nx, ny, -1, 1}), b = mul(inv, {nx, ny, 1, 1});
  // The inverse projection leaves w other than 1, so each point is divided by its own w before the
  // two are subtracted.
  Vec3 pa{a.x / a.w, a.y / a.w, a.z / a.w}, pb{b.x / b.w, b.y / b.w, b.z / b.w};
  origin = pa;
  dir = (pb - pa).normalized();
}

}  // namespace kt::gfx

#pragma once
// View and projection matrices for the camera convention of frame.h, and the matching
// conversions between world points and screen pixels.
#include "platform/math/math.h"
#include "platform/render/frame.h"

namespace kt::gfx {

// World to GL eye space for a camera at `position` looking along rotation * +Z, with
// rotation * +X to the screen's right (a mirror of GL's eye space, so det < 0).
Mat4 viewMatrix(Vec3 position, Quat rotation);
Mat4 perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
Mat4 orthographic(float halfHeight, float aspect, float nearClip, float farClip);
Mat4 inverse(const Mat4& m);  // identity when m is singular
float determinant3(const Mat4& m);  // of the upper-left 3x3

struct CameraMatrices {
  Mat4 view, projection, viewProjection;
  Vec3 eye;  // camera position in the world
};
// `viewportPixels` is the camera's viewport size in pixels (for the aspect ratio).
CameraMatrices cameraMatrices(const CameraDesc& c, Vec2 viewportPixels);

// Pixel rect (GL convention: x, y from the bottom-left) of a camera viewport.
struct PixelRect { int x = 0, y = 0, w = 0, h = 0; };
PixelRect viewportPixels(const Viewport& v, int screenW, int screenH);

// World point to screen pixel (top-left origin) for a camera on a screen; z of the
// result is the NDC depth (-1 near .. 1 far), outside that range the point is clipped.
Vec3 worldToScreen(const CameraDesc& c, Vec3 world, int screenW, int screenH);
// Ray through a screen pixel: origin on the near plane, unit direction.
void screenRay(const CameraDesc& c, Vec2 pixel, int screenW, int screenH, Vec3& origin, Vec3& dir);

}  // namespace kt::gfx

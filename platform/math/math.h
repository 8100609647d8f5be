/*
 * Gives the other modules their vector, quaternion, matrix and colour arithmetic as plain values
 * with no shared state. Rotations start as axis-angle or Euler degrees, become quaternions,
 * combine by multiplication, and then turn vectors directly or go into a matrix through trs. In
 * both quaternion and matrix products the right-hand operand acts first. The rotation code expects
 * unit quaternions and does not check for them, so a long chain of products should be passed
 * through normalized() before use.
 */
#pragma once
// Small value types shared by every module: vectors, quaternions, 4x4 matrices, colours.
// Conventions: right-handed, +Y up, +Z forward, angles in degrees at the API.
#include <cmath>

namespace kt {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.f;
inline constexpr float kRadToDeg = 180.f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec3 scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  // Vectors no longer than 1e-8 come back as zero instead of being divided by a tiny length, so
  // callers must allow for a result that is not unit length.
  Vec3 normalized() const { float l = length(); return l > 1e-8f ? *this / l : Vec3{}; }
};
inline constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Operand order sets the sign: X cross Y gives +Z, while Y cross X gives -Z.
inline constexpr Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
// t is not clamped, so values outside 0 to 1 extrapolate along the same line.
inline constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  // Compares components exactly, so q and its negation differ here although they describe the same
  // rotation.
  constexpr bool operator==(const Quat&) const = default;
  // The axis may have any length except zero, since it is normalised first. The half angle is what
  // the quaternion stores: 90 degrees about +Y gives roughly (0, 0.707, 0, 0.707).
  static Quat axisAngle(Vec3 axis, float degrees) {
    Vec3 n = axis.normalized();
    float h = degrees * kDegToRad * 0.5f, s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
  }
  // Applied in the order Z, then X, then Y (roll, pitch, yaw), as game editors do.
  static Quat euler(Vec3 degrees) {
    return axisAngle({0, 1, 0}, degrees.y) * axisAngle({1, 0, 0}, degrees.x) * axisAngle({0, 0, 1}, degrees.z);
  }
  constexpr Quat operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  // Equals the inverse rotation only while the quaternion has unit length.
  constexpr Quat conjugate() const { return {-x, -y, -z, w}; }
  Quat normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    return l > 1e-8f ? Quat{x / l, y / l, z / l, w / l} : Quat{};
  }
  // Expands q * v * conjugate(q) into two cross products, which avoids building a matrix. The
  // factor 2 is already inside t, and the shortcut holds only for a unit quaternion.
  constexpr Vec3 rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = cross(u, v) * 2.f;
    return v + t * w + cross(u, t);
  }
  // Inverse of euler(): degrees in [0, 360).
  Vec3 toEuler() const;
};

inline Vec3 Quat::toEuler() const {
  // Rotation matrix terms for R = Ry * Rx * Rz.
  float m12 = 2 * (y * z - w * x);
  float sx = -m12;
  // Rounding can push the sine slightly past 1 in size, where asin would return NaN.
  sx = sx > 1 ? 1 : (sx < -1 ? -1 : sx);
  float ex = std::asin(sx);
  float ey, ez;
  // Near a pitch of 90 degrees up or down, yaw and roll turn about the same line and cannot be
  // told apart. The other branch then gives the whole turn to yaw and sets roll to zero:
  // euler({90, 30, 10}) reads back as about (90, 20, 0), which is the same rotation.
  if (std::fabs(sx) < 0.9999f) {
    ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
    ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
  } else {
    ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
    ez = 0;
  }
  // fmod keeps the sign of its input, so negative angles need a full turn added: -90 becomes 270.
  auto wrap = [](float d) { d = std::fmod(d, 360.f); return d < 0 ? d + 360.f : d; };
  return {wrap(ex * kRadToDeg), wrap(ey * kRadToDeg), wrap(ez * kRadToDeg)};
}

// Column-major 4x4 matrix, as OpenGL expects.
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  constexpr bool operator==(const Mat4&) const = default;
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  // Accumulates into a separate matrix, so the result may be assigned back to either operand. With
  // column vectors, (A * B) applied to a point applies B first.
  Mat4 operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int rr = 0; rr < 4; ++rr) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
        r.at(rr, c) = s;
      }
    return r;
  }
  Vec3 transformPoint(Vec3 p) const {
    float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    Vec3 r{at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
           at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
           at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
    // Affine matrices give w = 1 and skip the division. A w of zero has no finite point, so the
    // undivided coordinates are returned.
    return w != 0 && w != 1 ? r / w : r;
  }
  // Scales first, then rotates, then translates. Each rotation column is multiplied by one scale
  // factor, so scaling follows the object's own axes, and a non-unit q would distort the result.
  static Mat4 trs(Vec3 t, Quat q, Vec3 s) {
    Mat4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.at(0, 0) = (1 - 2 * (yy + zz)) * s.x; r.at(0, 1) = 2 * (xy - wz) * s.y;       r.at(0, 2) = 2 * (xz + wy) * s.z;
    r.at(1, 0) = 2 * (xy + wz) * s.x;       r.at(1, 1) = (1 - 2 * (xx + zz)) * s.y; r.at(1, 2) = 2 * (yz - wx) * s.z;
    r.at(2, 0) = 2 * (xz - wy) * s.x;       r.at(2, 1) = 2 * (yz + wx) * s.y;       r.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
    r.at(0, 3) = t.x; r.at(1, 3) = t.y; r.at(2, 3) = t.z;
    return r;
  }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  // Reads hex as 0xRRGGBB and ignores higher bits, so alpha comes only from the second argument.
  // 0xFF8000 gives about (1, 0.502, 0).
  static constexpr Color rgb(unsigned hex, float alpha = 1.f) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.f, static_cast<float>((hex >> 8) & 0xff) / 255.f,
            static_cast<float>(hex & 0xff) / 255.f, alpha};
  }
};

}  // namespace kt

/*
 * Tests two placed shapes for overlap by picking a method from their types. Two circles compare
 * centre distance, a circle and a polygon in either order share one nearest-feature test, and
 * other pairs go to b2TestOverlap.
 */
#include "platform/physics/overlap2d.h"

namespace kt::phys {
namespace {

bool circlesOverlap(const b2CircleShape& a, const b2Transform& xa, const b2CircleShape& b, const b2Transform& xb) {
  b2Vec2 d = b2Mul(xb, b.m_p) - b2Mul(xa, a.m_p);
  float r = a.m_radius + b.m_radius;
  // Comparing squares avoids a root; circles that exactly touch do not overlap.
  return b2Dot(d, d) < r * r;
}

// Distance from the circle's centre to the polygon's outline (0 inside), against the sum of
// both radii (polygons carry Box2D's skin).
bool circlePolygonOverlap(const b2CircleShape& c, const b2Transform& xc, const b2PolygonShape& p, const b2Transform& xp) {
  // Works in the polygon's own space, where its vertices and normals can be used as stored.
  b2Vec2 centre = b2MulT(xp, b2Mul(xc, c.m_p));
  float reach = c.m_radius + p.m_radius;
  int edge = 0;
  float separation = -b2_maxFloat;
  for (int i = 0; i < p.m_count; ++i) {
    float s = b2Dot(p.m_normals[i], centre - p.m_vertices[i]);
    // One edge farther away than the reach is enough to separate the shapes.
    if (s > reach) return false;
    if (s > separation) {
      separation = s;
      edge = i;
    }
  }
  if (separation < b2_epsilon) return true;
  b2Vec2 v1 = p.m_vertices[edge];
  b2Vec2 v2 = p.m_vertices[edge + 1 < p.m_count ? edge + 1 : 0];
  // If the centre projects before v1 or beyond v2, the nearest point is that corner, so the edge
  // distance would be too small.
  if (b2Dot(centre - v1, v2 - v1) <= 0) return b2DistanceSquared(centre, v1) < reach * reach;
  if (b2Dot(centre - v2, v1 - v2) <= 0) return b2DistanceSquared(centre, v2) < reach * reach;
  return separation < reach;
}

}  // namespace

bool shapesOverlap(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb) {
  bool ca = a.GetType() == b2Shape::e_circle, cb = b.GetType() == b2Shape::e_circle;
  bool pa = a.GetType() == b2Shape::e_polygon, pb = b.GetType() == b2Shape::e_polygon;
  if (ca && cb) return circlesOverlap(static_cast<const b2CircleShape&>(a), xa, static_cast<const b2CircleShape&>(b), xb);
  if (ca && pb)
    return circlePolygonOverlap(static_cast<const b2CircleShape&>(a), xa, static_cast<const b2PolygonShape&>(b), xb);
  if (pa && cb)
    return circlePolygonOverlap(static_cast<const b2CircleShape&>(b), xb, static_cast<const b2PolygonShape&>(a), xa);
  return b2TestOverlap(&a, 0, &b, 0, xa, xb);
}

}  // namespace kt::phys

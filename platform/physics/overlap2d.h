#pragma once
// Exact overlap of two Box2D shapes placed in the world, the way Box2D's sensors decide it,
// with direct tests for circles (Box2D's own test is a generic distance search).
#include <box2d/box2d.h>

namespace kt::phys {

bool shapesOverlap(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb);

}  // namespace kt::phys

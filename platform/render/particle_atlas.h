#pragma once
// Soft particle shapes drawn once on the CPU into one small atlas (one cell per shape).
#include "platform/render/frame.h"
#include "platform/render/image.h"

namespace kt::gfx {

inline constexpr int kParticleCell = 64;
RgbaImage buildParticleAtlas();  // kParticleCell * 5 wide, kParticleCell high
void particleUv(ParticleShape s, Vec2& uvMin, Vec2& uvMax);

}  // namespace kt::gfx

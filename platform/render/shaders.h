#pragma once
// GLSL sources of the two programs: lit instanced meshes, and quads (sprites, text, user
// interface, particles) with rounded corners and fill masks.
namespace kt::gfx::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

}  // namespace kt::gfx::shaders

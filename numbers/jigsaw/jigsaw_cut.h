#pragma once
// How a square picture is cut into n×n jigsaw pieces with tabs and blanks. Pure geometry,
// shared by the build step that cuts the pictures and by the board that gives each piece a hit
// shape along its outline. Units: one cell is 1 wide, a piece's centre is (0, 0), y up.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/math/math.h"

namespace kt::jigsaw {

// Each side of a piece: 0 flat (the picture's border), +1 a tab out, -1 a blank in.
struct PieceEdges {
  int top = 0, right = 0, bottom = 0, left = 0;
};

// How far a tab reaches past its cell, in cells: a piece's picture is (1 + 2 × this) cells wide.
inline constexpr float kTabReach = 0.3f;

// Pieces row by row from the top left; neighbours fit (one's tab is the other's blank). The
// same seed gives the same cut.
std::vector<PieceEdges> cutGrid(int n, std::uint32_t seed);

// The outline, counter-clockwise, in cell units around the piece's centre.
std::vector<Vec2> pieceOutline(const PieceEdges& e);

// The outline split into triangles (convex hit shapes), three points each.
std::vector<std::array<Vec2, 3>> triangulate(const std::vector<Vec2>& outline);

// The outline split into few convex parts of at most `maxPoints` points each (hit shapes):
// its triangles, merged across shared edges while the union stays convex.
std::vector<std::vector<Vec2>> convexParts(const std::vector<Vec2>& outline, std::size_t maxPoints = 8);

// Coverage (0..255) of the outline over a square image `size` pixels wide that shows the piece's
// cell and its tab reach; 4 samples a row for smooth edges.
std::vector<std::uint8_t> pieceMask(const std::vector<Vec2>& outline, int size);

}  // namespace kt::jigsaw

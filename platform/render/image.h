#pragma once
// An RGBA8 picture in memory, rows from the top.
#include <cstdint>
#include <vector>

namespace kt::gfx {

struct RgbaImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4
  const std::uint8_t* at(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4]; }
};

}  // namespace kt::gfx

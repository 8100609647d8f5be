#pragma once
// Reads back what was drawn and writes it as a PNG.
#include <string>

#include "platform/render/image.h"

namespace kt::gfx {

// The current framebuffer's pixels, rows from the top. Call after drawing, before swap.
RgbaImage readPixels(int width, int height);
bool savePng(const RgbaImage& img, const std::string& path, std::string& error);
bool saveScreenshot(int width, int height, const std::string& path, std::string& error);

}  // namespace kt::gfx

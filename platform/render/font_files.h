#pragma once
// The font files of the game, found through fontconfig when the game starts, so it runs
// wherever the system keeps its fonts.
#include <string>
#include <vector>

namespace kt::gfx {

struct FontFiles {
  std::string regular, bold;  // Andika, or the closest font installed
  std::string emoji;          // Noto Color Emoji or another colour font; empty when there is none
  std::string found;          // one line naming the files, for the log
  std::vector<std::string> missing;  // one line per missing font: what stands in for it
};

// Costs a few milliseconds (fontconfig reads its configuration): start it early and apart
// from the window when start-up time matters.
FontFiles locateFonts();

}  // namespace kt::gfx

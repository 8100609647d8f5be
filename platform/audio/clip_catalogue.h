#pragma once
// The clips game scenes ask for by name, all made by the synthesiser at start-up.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/synth.h"

namespace kt {

struct ClipPcm {
  std::string name;
  bool loop = false;  // music and the engine hum join end to start without a seam
  synth::Signal signal;
};

// Every clip name, in catalogue order.
const std::vector<std::string_view>& clipCatalogueNames();
// Renders one clip by name; an empty signal for a name not in the catalogue.
ClipPcm renderClip(std::string_view name, int rate);
// Renders the whole catalogue, in catalogue order, on one thread per clip.
std::vector<ClipPcm> renderCatalogue(int rate);

}  // namespace kt

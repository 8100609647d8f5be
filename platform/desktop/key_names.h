#pragma once
// The engine's key names ("left", "a", "space", "escape", "return", "f11") from the names
// the window reports ("Left", "A", "Space", "Escape", "Return", "F11").
#include <string>
#include <string_view>

namespace kt::desktop {

std::string engineKeyName(std::string_view windowKey);

}  // namespace kt::desktop

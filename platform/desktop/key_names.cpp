#include "platform/desktop/key_names.h"

#include <cctype>

namespace kt::desktop {

std::string engineKeyName(std::string_view windowKey) {
  // The keypad's Enter does what Return does: a child presses whichever is nearer.
  if (windowKey == "Keypad Enter" || windowKey == "Return" || windowKey == "Enter") return "return";
  std::string out(windowKey);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace kt::desktop

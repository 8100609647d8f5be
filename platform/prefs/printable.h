#pragma once
#include <string>
#include <string_view>

namespace kt::prefs_detail {

// Quotes text for a one-line message: control bytes and backslashes become escapes, so a key
// or path holding a newline cannot split the line.
std::string printable(std::string_view text);

// Turns line breaks and other control bytes into spaces (SQLite messages may span lines).
std::string oneLine(std::string text);

}  // namespace kt::prefs_detail

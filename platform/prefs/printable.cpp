/*
 * Makes arbitrary text fit on one message line, either by escaping it unambiguously inside quotes
 * or by blanking its control bytes.
 */
#include "platform/prefs/printable.h"

#include <cstdio>

namespace kt::prefs_detail {

std::string printable(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    // Unsigned, so UTF-8 bytes from 0x80 up do not compare as negative and pass through unescaped.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '\'') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  out += '\'';
  return out;
}

std::string oneLine(std::string text) {
  for (char& c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) c = ' ';
  }
  return text;
}

}  // namespace kt::prefs_detail

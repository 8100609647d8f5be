/*
 * Turns a loosely typed value into text and compares one with text. Both use the same spellings,
 * but the comparison also takes 1 and 0 for booleans and allows numbers a tolerance.
 */
#include "platform/core/value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/game_object.h"

namespace kt {

std::string formatValue(const Value& v) {
  struct V {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    // Gives six significant digits with trailing zeros dropped: 2.0 becomes 2 and 0.5 stays 0.5.
    std::string operator()(float f) const {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
      return buf;
    }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(GameObject* o) const { return o ? o->name : "null"; }
  };
  return std::visit(V{}, v);
}

namespace {
bool parseNumber(std::string_view t, double& out) {
  if (t.empty()) return false;
  std::string s(t);
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // The whole text must be a number: 12px stops at the p and fails.
  return end && *end == '\0';
}
}  // namespace

bool valueMatches(const Value& v, std::string_view text) {
  if (std::holds_alternative<std::monostate>(v)) return text == "null";
  if (auto* b = std::get_if<bool>(&v)) return (*b && (text == "true" || text == "1")) || (!*b && (text == "false" || text == "0"));
  if (auto* o = std::get_if<GameObject*>(&v)) return *o ? (*o)->name == text : text == "null";
  if (auto* s = std::get_if<std::string>(&v)) return *s == text;
  double want;
  if (!parseNumber(text, want)) return false;
  double have = std::holds_alternative<int>(v) ? std::get<int>(v) : static_cast<double>(std::get<float>(v));
  // The tolerance grows with the expected number: about 0.0001 near 0, about 0.1 at 1000.
  return std::fabs(have - want) <= 1e-4 * (1 + std::fabs(want));
}

}  // namespace kt

#pragma once
// A loosely typed value for reading and writing fields by name (scripted mode, scene setup).
#include <string>
#include <string_view>
#include <variant>

namespace kt {

class GameObject;

using Value = std::variant<std::monostate, bool, int, float, std::string, GameObject*>;

std::string formatValue(const Value& v);
// Compares a value with the text of a script: numbers numerically (1e-4 tolerance),
// booleans as true/false/1/0, strings exactly, objects by name, "null" for none.
bool valueMatches(const Value& v, std::string_view text);

}  // namespace kt

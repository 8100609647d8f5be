/*
 * Keeps scene builders in registration order. add() asks find() first, so a name has at most one
 * entry, whatever its letter case.
 */
#include "platform/core/scene_registry.h"

#include <strings.h>

namespace kt {

namespace {
bool sameName(std::string_view a, std::string_view b) {
  // Equal sizes are required first: strncasecmp alone would accept "Menu" against "MenuTwo" when
  // given 4 characters.
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}
}  // namespace

bool SceneRegistry::add(std::string name, SceneBuilder build) {
  if (find(name)) {
    duplicates_.push_back(std::move(name));
    return false;
  }
  entries_.push_back({std::move(name), std::move(build)});
  return true;
}

const SceneRegistry::Entry* SceneRegistry::find(std::string_view name) const {
  for (auto& e : entries_)
    if (sameName(e.name, name)) return &e;
  return nullptr;
}

std::vector<std::string> SceneRegistry::names() const {
  std::vector<std::string> out;
  for (auto& e : entries_) out.push_back(e.name);
  return out;
}

}  // namespace kt

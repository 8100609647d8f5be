/*
 * Scans the sprites in registration order; of two with the same path, load() returns the first.
 */
#include "platform/core/resources.h"

namespace kt {

std::vector<Sprite> Resources::loadAll(std::string_view folder) const {
  std::vector<Sprite> out;
  for (auto& it : items_) {
    auto slash = it.path.rfind('/');
    // "Animals/Easy/3" has the folder "Animals/Easy", so asking for "Animals" does not return it.
    std::string_view dir = slash == std::string::npos ? std::string_view{} : std::string_view(it.path).substr(0, slash);
    if (dir == folder) out.push_back(it.sprite);
  }
  return out;
}

const Sprite* Resources::load(std::string_view path) const {
  for (auto& it : items_)
    if (it.path == path) return &it.sprite;
  return nullptr;
}

}  // namespace kt

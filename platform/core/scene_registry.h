#pragma once
// One table from scene name to the function that builds it; menus, tests and the scripted
// mode all load through it. Names match without regard to letter case.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kt {

class Scene;
using SceneBuilder = std::function<void(Scene&)>;

class SceneRegistry {
 public:
  // False when the name (in any letter case) is taken: the first builder stays, and the
  // name is kept in duplicates().
  bool add(std::string name, SceneBuilder build);
  struct Entry { std::string name; SceneBuilder build; };
  const Entry* find(std::string_view name) const;
  std::vector<std::string> names() const;
  const std::vector<std::string>& duplicates() const { return duplicates_; }

 private:
  std::vector<Entry> entries_;
  std::vector<std::string> duplicates_;
};

}  // namespace kt

#pragma once
// Named assets by path ("Animals/Easy/3/..."): scene setups register them, screens load
// a folder's assets in a fixed order (the order they were registered).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.h"

namespace kt {

// Pixels made by the game itself (RGBA8, rows from the top), shared by every sprite showing it.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

struct Sprite {
  std::string name;
  std::string emoji;   // a picture drawn from the emoji font, or
  std::string file;    // an image file, or neither: a plain shape in `color`
  Color color{};
  std::shared_ptr<const Picture> picture{};  // drawn instead of `file` when set
  bool operator==(const Sprite&) const = default;
};

class Resources {
 public:
  void add(std::string path, Sprite s) { items_.push_back({std::move(path), std::move(s)}); }
  // Every sprite whose folder is exactly `folder`.
  std::vector<Sprite> loadAll(std::string_view folder) const;
  const Sprite* load(std::string_view path) const;

 private:
  struct Item { std::string path; Sprite sprite; };
  std::vector<Item> items_;
};

}  // namespace kt

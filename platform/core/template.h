#pragma once
// A template: a named recipe that spawns a fresh copy of an object tree with its behaviours
// and values. Its own name, position, rotation and scale are readable like a scene object's.
#include <functional>
#include <memory>
#include <string>

#include "platform/math/math.h"

namespace kt {

class GameObject;

struct Template {
  std::string name;
  Vec3 position{};
  Quat rotation{};
  Vec3 scale{1, 1, 1};
  std::string tag = "Untagged";
  // Fills the spawned root (already named and placed) with children and behaviours.
  std::function<void(GameObject& root)> build;
};

using TemplateRef = std::shared_ptr<const Template>;

inline TemplateRef makeTemplate(Template t) { return std::make_shared<const Template>(std::move(t)); }

}  // namespace kt

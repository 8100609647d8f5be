#pragma once
// Friendly figures built from primitives: a rounded body, a big head with eyes and a smile,
// arms and legs on joints, bright clothes. The root carries an Animator and a FigurePose that
// poses the joints from the animator's parameters every frame; game code only sets those.
#include <string>

#include "platform/core/scene.h"
#include "platform/math/math.h"

namespace kt {

enum class HairStyle { Short, Long, Bunches, Spiky, Cap };

struct FigureLook {
  Color skin = Color::rgb(0xf2c4a0);
  Color hair = Color::rgb(0x5a3a22);
  Color shirt = Color::rgb(0xff6f61);
  Color trousers = Color::rgb(0x3f7fd9);
  Color shoes = Color::rgb(0xffffff);
  float height = 1.2f;  // metres, feet to the top of the head
  HairStyle hairStyle = HairStyle::Short;
  Color cheeks = Color::rgb(0xff9aa8);
  bool shorts = false;  // bare lower legs
  bool castsShadow = true;
};

// A figure under a new root named `name`, its feet at the root, facing +Z. The joints are
// the root's descendants named after `Joint` ("Body", "Head", "ArmL", ...).
GameObject& buildFigure(Scene& s, const std::string& name, const FigureLook& look, GameObject* parent = nullptr);

}  // namespace kt

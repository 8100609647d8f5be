#pragma once
// A toy kart with its driver seated at the wheel: a low rounded body, four fat wheels, a
// bumper, a seat and a steering wheel the driver's hands hold. A model only: a race puts its
// car controller on the root (facing +Z, wheels on the ground at the root).
#include <string>

#include "platform/core/scene.h"
#include "platform/world/figure.h"

namespace kt::props {

struct KartSetup {
  Color body = Color::rgb(0xff5a5f);
  Color trim = Color::rgb(0xffd23f);
  FigureLook driver{.shirt = Color::rgb(0x3fb8ff), .height = 1.1f, .hairStyle = HairStyle::Cap};
};

struct Kart {
  GameObject* root = nullptr;
  GameObject* model = nullptr;
  GameObject* driver = nullptr;  // a figure: the "isDriving" row, hands on the wheel
  GameObject* steeringWheel = nullptr;
};

Kart buildKart(Scene& s, GameObject* parent, const std::string& name, const KartSetup& setup = {});

}  // namespace kt::props

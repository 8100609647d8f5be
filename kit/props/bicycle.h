#pragma once
// A child's bicycle with its rider: frame, two spoked wheels, saddle, handlebars and a crank
// with pedals, all turning with the ride; the rider sits on the saddle with the hands on the
// grips and the feet on the pedals, pedalling with the crank. The root carries the
// BicycleController, which reads the control hub it is given (the ride's "gameScenario"), or
// one of its own.
#include <string>

#include "platform/core/handle.h"
#include "platform/core/scene.h"
#include "platform/world/figure.h"

namespace kt {
class BicycleController;
class BikeControlHub;
}  // namespace kt

namespace kt::props {

struct BicycleSetup {
  Vec3 at{};
  float yawDeg = 0;
  Color frame = Color::rgb(0x34c38f);
  Color trim = Color::rgb(0xffd23f);
  FigureLook rider{.shirt = Color::rgb(0xff8a3d), .trousers = Color::rgb(0x5b6cff), .height = 1.25f,
                   .hairStyle = HairStyle::Bunches};
  Handle<BikeControlHub> hub{};  // empty: a hub on the bicycle itself
};

struct Bicycle {
  GameObject* root = nullptr;
  BicycleController* controller = nullptr;
  BikeControlHub* hub = nullptr;
  GameObject* rider = nullptr;
};

Bicycle buildBicycle(Scene& s, GameObject* parent, const std::string& name, const BicycleSetup& setup = {});

}  // namespace kt::props

#pragma once
// On a panel: the medium rectangle shows while the panel is shown.
#include "platform/core/behaviour.h"

namespace kt {

class ShowHideRectangleAds : public Behaviour {
  KT_BEHAVIOUR(ShowHideRectangleAds)
 public:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace kt

#pragma once
// The ad test panel: one button per placement, for seeing every ad of the game at will.
#include "platform/core/behaviour.h"

namespace kt {

class Scene;

class DemoADS : public Behaviour {
  KT_BEHAVIOUR(DemoADS)
 public:
  void RequestBannerAd();
  void RequestInterstial();
  void ShowInterstial();
  void RequestRewarded();
  void ShowRewarded();
  void ShowRecatngle();
  void describe(Fields& f) override;
};

// A panel of big buttons bound to a DemoADS, under `parent` (an object of a canvas).
DemoADS& buildDemoAdsPanel(Scene& s, GameObject& parent);

}  // namespace kt

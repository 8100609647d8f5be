#pragma once
// The house ads' objects: the full-screen card and the banner strip or medium rectangle.
#include "ads/ad_network.h"
#include "ads/house/house_ad_network.h"
#include "ads/house/house_catalogue.h"

namespace kt {
class GameObject;
}

namespace kt::house {

class HouseAdCard;

struct CardSetup {
  bool rewarded = false;
  bool test = false;
  Story story{};
  float closeAfter = 5;
  float playSeconds = 10;
  double reward = 0;
};

HouseAdCard& buildCard(GameObject& canvas, const CardSetup& setup, const HouseAdLook& look);
GameObject& buildBannerView(GameObject& canvas, AdSize size, AdPosition position, const Story& story, bool test,
                            const HouseAdLook& look);

}  // namespace kt::house

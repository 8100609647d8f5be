/*
 * Requests the rectangle ad on enable and hides it on disable, if there is an AdManager.
 */
#include "ads/show_hide_rectangle_ads.h"

#include "ads/ad_manager.h"

namespace kt {

void ShowHideRectangleAds::onEnable() {
  if (AdManager* ads = AdManager::Instance()) ads->RequestRectangleAd();
}

void ShowHideRectangleAds::onDisable() {
  if (AdManager* ads = AdManager::Instance()) ads->HideRectangle();
}

}  // namespace kt

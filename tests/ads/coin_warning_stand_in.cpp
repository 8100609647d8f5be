/*
 * Shows the stored coin count, offers a rewarded video while ads are on, and adds the reward to
 * the count when the ad service reports it. The button reaches WatchVideo by its described name;
 * the coins arrive later, through the listener that onEnable registers and onDisable removes. The
 * scene builder fills the handles these methods read, and an empty handle is skipped.
 */
#include "tests/ads/coin_warning_stand_in.h"

#include "ads/ad_manager.h"
#include "ads/demo_ads.h"
#include "ads/house/house_ui.h"
#include "ads/show_hide_rectangle_ads.h"
#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"

namespace kt::test {

namespace {
constexpr const char* kCoinsKey = "coins";
}

void CoinWarningStandIn::onEnable() {
  if (AdManager* ads = AdManager::Instance()) {
    // The listener keeps a handle instead of a bare this, so it can tell that the component is
    // gone before touching it.
    Handle<CoinWarningStandIn> self(this);
    listener_ = ads->addRewardListener([self] {
      if (!self) return;
      PreferenceStore& p = self->engine().prefs();
      p.setInt(kCoinsKey, p.getInt(kCoinsKey) + self->reward);
      self->showCoins();
    });
  }
}

void CoinWarningStandIn::onDisable() {
  // Zero means no listener is registered, and the ad manager may be absent, so both are checked
  // before the removal.
  if (AdManager* ads = AdManager::Instance(); ads && listener_) ads->removeRewardListener(listener_);
  listener_ = 0;
}

void CoinWarningStandIn::start() {
  showCoins();
  AdManager* ads = AdManager::Instance();
  // Decided once at start: ads switched off later do not swap the button for the text.
  bool offer = ads && !ads->adsOff();
  if (GameObject* b = watchVideoBtn.get()) b->setActive(offer);
  if (GameObject* t = noVideoTxt.get()) t->setActive(!offer);
}

void CoinWarningStandIn::showCoins() {
  if (GameObject* c = coinsTxt.get()) c->get<Text>()->text = std::to_string(engine().prefs().getInt(kCoinsKey));
}

void CoinWarningStandIn::WatchVideo() {
  if (AdManager* ads = AdManager::Instance()) ads->ShowRewardedAd();
}

void CoinWarningStandIn::OpenPanel() {
  if (GameObject* p = rectanglePanel.get()) p->setActive(true);
}

void CoinWarningStandIn::ClosePanel() {
  if (GameObject* p = rectanglePanel.get()) p->setActive(false);
}

void CoinWarningStandIn::describe(Fields& f) {
  f.field("coinsTxt", coinsTxt);
  f.field("watchVideoBtn", watchVideoBtn);
  f.field("noVideoTxt", noVideoTxt);
  f.field("rectanglePanel", rectanglePanel);
  f.op("WatchVideo", [this] { WatchVideo(); });
  f.op("OpenPanel", [this] { OpenPanel(); });
  f.op("ClosePanel", [this] { ClosePanel(); });
}

void buildCoinWarningScene(Scene& s) {
  using namespace house;
  auto& canvas = s.create("Canvas");
  canvas.add<Canvas>();
  auto& warning = canvas.add<CoinWarningStandIn>();
  auto& coins = label(s, canvas, "Coins", "0", 48);
  place(coins, {0, 0}, {30, 30}, {200, 80});
  warning.coinsTxt = &coins;
  auto& watch = band(s, canvas, "WatchVideoButton", kBerry, 40);
  place(watch, {0.5f, 0}, {0, 140}, {420, 120});
  watch.add<Button>().bind(warning, "WatchVideo");
  // The 200 here is plain text; the amount paid comes from the reward field, so the two have to
  // change together.
  stretch(label(s, watch, "Text", "Watch a video for 200 coins", 36, kWhite));
  warning.watchVideoBtn = &watch;
  auto& none = label(s, canvas, "NoVideo", "No videos right now", 40);
  place(none, {0.5f, 0}, {0, 140}, {600, 120});
  warning.noVideoTxt = &none;
  auto& panel = band(s, canvas, "Panel", kCream, 40);
  place(panel, {1, 1}, {-30, -30}, {400, 200});
  panel.add<ShowHideRectangleAds>();
  panel.setActive(false);
  warning.rectanglePanel = &panel;
  buildDemoAdsPanel(s, canvas);
}

}  // namespace kt::test

/*
 * Builds a test panel whose buttons each send one request to the ad manager. A table row gives a
 * button's object name, its caption and an op name; the button is bound to that op, and describe
 * ties the op name to the method that calls the manager. Without a manager instance a press does
 * nothing.
 */
#include "ads/demo_ads.h"

#include "ads/ad_manager.h"
#include "ads/house/house_ui.h"
#include "platform/core/engine.h"

namespace kt {

namespace {
constexpr Vec2 kButtonSize{300, 96};
constexpr float kRowGap = 110;
constexpr float kColumnGap = 320;

// The op text has to match a name registered in describe letter for letter, odd spellings
// included, since the binding goes by string.
struct Entry {
  const char* name;
  const char* label;
  const char* op;
};
constexpr Entry kButtons[] = {
    {"BannerButton", "Banner", "RequestBannerAd"},      {"LoadInterstitialButton", "Load full", "RequestInterstial"},
    {"ShowInterstitialButton", "Show full", "ShowInterstial"}, {"LoadRewardedButton", "Load video", "RequestRewarded"},
    {"ShowRewardedButton", "Show video", "ShowRewarded"},  {"RectangleButton", "Rectangle", "ShowRecatngle"},
};
}  // namespace

void DemoADS::RequestBannerAd() {
  if (AdManager* a = AdManager::Instance()) a->RequestBannerAdMainMenu();
}
void DemoADS::RequestInterstial() {
  if (AdManager* a = AdManager::Instance()) a->RequestInterstitial();
}
void DemoADS::ShowInterstial() {
  if (AdManager* a = AdManager::Instance()) a->ShowInterstitial();
}
void DemoADS::RequestRewarded() {
  if (AdManager* a = AdManager::Instance()) a->CreateAndLoadRewardedAd();
}
void DemoADS::ShowRewarded() {
  if (AdManager* a = AdManager::Instance()) a->ShowRewardedAd();
}
void DemoADS::ShowRecatngle() {
  if (AdManager* a = AdManager::Instance()) a->RequestRectangleAd();
}

void DemoADS::describe(Fields& f) {
  f.op("RequestBannerAd", [this] { RequestBannerAd(); });
  f.op("RequestInterstial", [this] { RequestInterstial(); });
  f.op("ShowInterstial", [this] { ShowInterstial(); });
  f.op("RequestRewarded", [this] { RequestRewarded(); });
  f.op("ShowRewarded", [this] { ShowRewarded(); });
  f.op("ShowRecatngle", [this] { ShowRecatngle(); });
}

DemoADS& buildDemoAdsPanel(Scene& s, GameObject& parent) {
  using namespace house;
  auto& panel = band(s, parent, "DemoADS", kCream, 40);
  place(panel, {0.5f, 0.5f}, {0, 40}, {2 * kColumnGap + 40, 3 * kRowGap + 40});
  auto& demo = panel.add<DemoADS>();
  int i = 0;
  for (const Entry& e : kButtons) {
    // Two columns and three rows around the panel's centre: i = 3 gives x = (1 - 0.5) * 320 = 160
    // and y = (1 - 1) * 110 = 0, the right button of the middle row. A seventh entry would be
    // centred at y = 220, past the panel's edge at 185, so the panel's height must grow with the
    // table.
    float x = (static_cast<float>(i % 2) - 0.5f) * kColumnGap;
    float y = (static_cast<float>(i / 2) - 1) * kRowGap;
    auto& b = band(s, panel, e.name, kOcean, 30);
    place(b, {0.5f, 0.5f}, {x, y}, kButtonSize);
    b.add<Button>().bind(demo, e.op);
    stretch(label(s, b, "Text", e.label, 40, kWhite));
    ++i;
  }
  return demo;
}

}  // namespace kt

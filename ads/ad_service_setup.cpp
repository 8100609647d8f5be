/*
 * Assembles the object tree of the ad service in one pass: a root with the manager, and under it a
 * consent object, a canvas for house ads and a canvas with a hidden toast. The constants are
 * copied into the manager's public fields, so unit ids, positions and banner types are changed
 * here. A network given by the caller is used as it is; otherwise a house network is made that
 * draws on the ad canvas, which therefore has to exist first.
 */
#include "ads/ad_service_setup.h"

#include "ads/ad_manager.h"
#include "ads/consent_controller.h"
#include "ads/house/house_ad_network.h"
#include "ads/house/house_ui.h"
#include "ads/toast_service.h"
#include "platform/core/engine.h"
#include "platform/core/ui.h"

namespace kt {

namespace {
// Ad units and placements of the installation.
constexpr const char* kNetworkAppId = "house/kidstown";
// These ids start with house/, one of the two prefixes the house network answers for; with an
// unknown prefix its loads end in an error.
const std::vector<std::string> kInterstitialUnits{"house/interstitial"};
const std::vector<std::string> kRewardedUnits{"house/rewarded"};
const std::vector<std::string> kBannerUnits{"house/banner-menu", "house/banner-play"};
const std::vector<std::string> kAppOpenUnits{"house/app-open"};
constexpr const char* kRectangleUnit = "house/rectangle";
// The menu's top edge has room between its corner buttons (its bottom holds the grown-ups'
// links); the play screens keep the story and questions at the top.
constexpr AdPosition kMainMenuBannerPosition = AdPosition::Top;
constexpr AdPosition kGamePlayBannerPosition = AdPosition::Bottom;
constexpr AdPosition kRectanglePosition = AdPosition::BottomLeft;
constexpr BannerAdType kMainMenuBannerType = BannerAdType::SimpleBanner;
constexpr BannerAdType kGamePlayBannerType = BannerAdType::SimpleBanner;
constexpr ScreenOrientation kOrientation = ScreenOrientation::LandscapeLeft;

// Above the screens' canvases and loading overlays, below a grown-ups' gate (500).
constexpr int kAdSortingOrder = 400;
// The toast: a rounded dark band near the top of the screen, above every other canvas.
constexpr int kToastSortingOrder = 1000;
constexpr Vec2 kToastSize{900, 110};
constexpr float kToastGap = 120;
constexpr float kToastFontSize = 30;
constexpr float kToastPicture = 84;
constexpr float kToastSeconds = 3.5f;
}  // namespace

GameObject& buildAdService(Scene& s, std::unique_ptr<AdNetwork> network) {
  s.beginBuild();
  auto& root = s.create("AdManager");
  auto& ads = root.add<AdManager>();
  ads.privacyPolicyLink = kPrivacyPolicyLink;
  ads.networkAppId = kNetworkAppId;
  ads.interstitalAdIds = kInterstitialUnits;
  ads.rewardedAdIds = kRewardedUnits;
  ads.bannerAdIds = kBannerUnits;
  ads.appOpenAdIds = kAppOpenUnits;
  ads.rectangleAdId = kRectangleUnit;
  ads.bannerAdPositionMainMenu = kMainMenuBannerPosition;
  ads.gamePlayBannerAdPosition = kGamePlayBannerPosition;
  ads.rectangleAdPosition = kRectanglePosition;
  ads.mainMenuBannerType = kMainMenuBannerType;
  ads.gamePlayBannerType = kGamePlayBannerType;
  ads.screenOrientation = kOrientation;

  s.create("ConsentController", &root).add<ConsentController>();

  auto& adCanvas = s.create("AdCanvas", &root);
  adCanvas.add<Canvas>().sortingOrder = kAdSortingOrder;
  // The canvas is made even when the caller brings a network. The house network keeps a handle to
  // it, and the manager's setNetwork receives the ownership.
  if (!network) network = std::make_unique<house::HouseAdNetwork>(adCanvas);
  ads.setNetwork(std::move(network));

  auto& toastCanvas = s.create("ToastCanvas", &root);
  toastCanvas.add<Canvas>().sortingOrder = kToastSortingOrder;
  auto& toast = toastCanvas.add<ToastService>();
  toast.longSeconds = kToastSeconds;
  auto& band = house::band(s, toastCanvas, "Toast", Color::rgb(0x333344, 0.85f), 30);
  // The toast lies on the topmost canvas, so its images must let taps through to the screen below.
  band.get<Image>()->raycastTarget = false;
  house::place(band, {0.5f, 0}, {0, kToastGap}, kToastSize);
  auto& picture = s.create("Picture", &band);
  house::place(picture, {0, 0.5f}, {16, 0}, {kToastPicture, kToastPicture});
  auto& pic = picture.add<Image>();
  pic.color = house::kWhite;
  pic.raycastTarget = false;
  picture.setActive(false);
  auto& label = house::label(s, band, "Label", "", kToastFontSize, house::kWhite);
  auto& labelRect = house::stretch(label);
  // The label spans the band less 84 + 56 = 140 units and its centre moves right by (84 + 16) / 2
  // = 50. On the 900 wide band it runs from 120 to 880, which leaves 20 units to the picture (16
  // to 100) and 20 to the right edge.
  labelRect.sizeDelta = {-(kToastPicture + 56), 0};
  labelRect.anchoredPosition = {(kToastPicture + 16) / 2, 0};
  // Hiding the band hides its children too. The picture has its own switch, so a toast can appear
  // without one.
  band.setActive(false);
  toast.band = &band;
  ads.toast = &toast;
  s.endBuild();
  return root;
}

}  // namespace kt

// The banner (main menu and play) and the medium rectangle of some panels.
#include "ads/ad_manager.h"
#include "platform/core/engine.h"

namespace kt {

namespace {
// Makes, shows and hides the two banner kinds, which share one view, and the medium rectangle,
// which has its own. A request replaces the earlier view, attaches listeners that only write
// status lines, and then loads. The flags bannerUp_ and bannerDestroyed_, with the stored size and
// position, let bannerBand tell the screens which strip to keep clear. The rectangle takes no part
// in that.
std::string paidLine(const char* what, const AdValue& v) {
  return std::string(what) + " (currency: " + v.currencyCode + ", value: " + std::to_string(v.valueMicros);
}
}  // namespace

// The menu uses the unit at position 0 and the play screen the one at position 1. The null check
// covers the cases where no view was made.
void AdManager::RequestBannerAdMainMenu() {
  CreateBannerView(0, mainMenuBannerType, bannerAdPositionMainMenu);
  if (bannerView) bannerView->LoadAd(childDirectedRequest());
}

void AdManager::RequestBannerAdGamePlay() {
  CreateBannerView(1, gamePlayBannerType, gamePlayBannerAdPosition);
  if (bannerView) bannerView->LoadAd(childDirectedRequest());
}

void AdManager::CreateBannerView(std::size_t idIndex, BannerAdType type, AdPosition pos) {
  if (adsOff()) return;
  PrintStatus("Creating banner view*********");
  // A smart banner always takes the first unit, which test mode lets through.
  std::size_t unitIndex = type == BannerAdType::SmartBanner ? 0 : idIndex;
  // Outside test mode the caller's own position must exist, even for a smart banner that will use
  // unit 0. With one unit set, a play request (position 1) is refused for both types; in test mode
  // the smart one passes and the simple one is still refused.
  if ((!useTestAds && idIndex >= bannerAdIds.size()) || unitIndex >= bannerAdIds.size()) {
    engine().log().error("No banner ad unit at position " + std::to_string(unitIndex) + ": no banner is made.");
    return;
  }
  // Menu and play banners share this field, so the old view is destroyed before its reference is
  // dropped.
  if (bannerView) bannerView->Destroy();
  bannerView.reset();
  AdSize size = type == BannerAdType::SmartBanner ? AdSize::fullWidthAdaptive(screenOrientation) : AdSize::banner();
  bannerView = network_->CreateBannerView(bannerAdIds[unitIndex], size, pos);
  bannerDestroyed_ = false;
  // The strip counts as taken from the moment the view exists, not from the loaded event.
  bannerUp_ = bannerView != nullptr;
  // Kept because bannerBand needs them later and takes neither from the view.
  bannerSize_ = size;
  bannerPosition_ = pos;
  if (bannerView) ListenToBannerEvents(*bannerView);
}

std::optional<AdManager::BannerBand> AdManager::bannerBand() const {
  // Asks adsOff as well, so the strip is given up as soon as the setting changes, even before
  // ApplyAdsSetting has destroyed the view.
  if (!bannerUp_ || !bannerView || adsOff()) return std::nullopt;
  switch (bannerPosition_) {
    case AdPosition::Top:
    case AdPosition::TopLeft:
    case AdPosition::TopRight: return BannerBand{true, network_->bannerBand(bannerSize_)};
    case AdPosition::Bottom:
    case AdPosition::BottomLeft:
    case AdPosition::BottomRight: return BannerBand{false, network_->bannerBand(bannerSize_)};
    case AdPosition::Center: break;  // nothing to keep clear of at an edge
  }
  return std::nullopt;
}

void AdManager::ListenToBannerEvents(BannerView& view) {
  Handle<AdManager> self(this);
  // Builds a listener that takes no arguments and prints a fixed line. The line is copied into it,
  // as the listener outlives this call.
  auto status = [self](std::string line) {
    return [self, line] {
      if (self) self->PrintStatus(line);
    };
  };
  view.OnBannerAdLoaded.add(status("Banner ad loaded."));
  view.OnBannerAdLoadFailed.add([self](AdError e) {
    if (self) self->PrintStatus("Banner ad failed to load with error: " + e.message);
  });
  view.OnAdImpressionRecorded.add(status("Banner ad recorded an impression."));
  view.OnAdClicked.add(status("Banner ad recorded a click."));
  view.OnAdFullScreenContentOpened.add(status("Banner ad opening."));
  view.OnAdFullScreenContentClosed.add(status("Banner ad closed."));
  view.OnAdPaid.add([self](AdValue v) {
    if (self) self->PrintStatus(paidLine("Banner ad received a paid event.", v));
  });
}

void AdManager::ShowBanner() {
  if (bannerView) bannerView->Show();
  // A destroyed view is still held, so the pointer alone proves nothing. After DestroyBanner,
  // showing leaves the strip free until CreateBannerView clears bannerDestroyed_.
  bannerUp_ = bannerView && !bannerDestroyed_;
}

void AdManager::HideBanner() {
  // The view is kept, so ShowBanner can bring it back without a new request.
  if (bannerView) bannerView->Hide();
  bannerUp_ = false;
}

void AdManager::DestroyBanner() {
  // The field keeps its reference: a later show or hide reaches a destroyed view.
  if (bannerView) bannerView->Destroy();
  bannerUp_ = false;
  bannerDestroyed_ = true;
}

void AdManager::RequestRectangleAd() {
  if (adsOff()) return;
  std::string unit = useTestAds ? test_units::kBanner : rectangleAdId;
  if (rectangleAdBannerView) rectangleAdBannerView->Destroy();
  // The assignment also drops the view destroyed just above. If the network returns null, the
  // field is left empty and nothing is loaded.
  rectangleAdBannerView = network_->CreateBannerView(unit, AdSize::mediumRectangle(), rectangleAdPosition);
  if (!rectangleAdBannerView) return;
  ListenToRectangleEvents(*rectangleAdBannerView);
  rectangleAdBannerView->LoadAd(childDirectedRequest());
}

void AdManager::ListenToRectangleEvents(BannerView& view) {
  Handle<AdManager> self(this);
  auto status = [self](std::string line) {
    return [self, line] {
      if (self) self->PrintStatus(line);
    };
  };
  view.OnBannerAdLoaded.add(status("**************Rectangle Loaded*************"));
  view.OnBannerAdLoadFailed.add([self](AdError e) {
    if (!self) return;
    self->PrintStatus("Rectangle ad failed to load with error: " + e.message);
    std::string line = "HandleFailedToReceiveAd event received with message: " + e.message;
    // PrintStatus queues its own line; this second line is written directly to the log, so it
    // needs its own hop to the main thread and its own handle test.
    self->network_->runOnMainThread([self, line] {
      if (self) self->engine().log().info(line);
    });
  });
  view.OnAdFullScreenContentOpened.add(status("Rectangle ad opening."));
  view.OnAdFullScreenContentClosed.add(status("Rectangle ad closed."));
  view.OnAdPaid.add([self](AdValue v) {
    if (self) self->PrintStatus(paidLine("Rectangle ad received a paid event.", v));
  });
}

// Reached by name through describe; the view's loaded event prints a different line of its own.
void AdManager::HandleRectangleAdLoaded() { PrintStatus("HandleAdLoaded event received"); }

// Only hides: the view stays held until the next RequestRectangleAd or dropEveryAd destroys it.
void AdManager::HideRectangle() {
  if (rectangleAdBannerView) rectangleAdBannerView->Hide();
}

}  // namespace kt

#include "ads/ad_service_setup.h"

#include "ads/ad_manager.h"
#include "platform/core/engine.h"
#include "platform/core/ui.h"

namespace kt {

namespace {
// The toast: a rounded dark band near the bottom of the screen, above every other canvas.
constexpr int kToastSortingOrder = 1000;
constexpr Vec2 kToastSize{900, 110};
constexpr float kToastBottomGap = 40;
constexpr float kToastFontSize = 30;
}  // namespace

GameObject& buildAdService(Scene& s) {
  auto& root = s.create("AdManager");
  auto& ads = root.add<AdManager>();
  ads.privacyPolicyLink = kPrivacyPolicyLink;

  auto& canvasObj = s.create("ToastCanvas", &root);
  canvasObj.add<Canvas>().sortingOrder = kToastSortingOrder;
  auto& toast = s.create("Toast", &canvasObj);
  auto& rt = toast.add<RectTransform>();
  rt.anchorMin = rt.anchorMax = {0.5f, 1};
  rt.pivot = {0.5f, 1};
  rt.anchoredPosition = {0, -kToastBottomGap};
  rt.sizeDelta = kToastSize;
  auto& band = toast.add<Image>();
  band.color = Color::rgb(0x333344, 0.85f);
  band.cornerRadius = 30;
  band.raycastTarget = false;
  auto& label = s.create("Label", &toast);
  auto& lrt = label.add<RectTransform>();
  lrt.anchorMin = {0, 0};
  lrt.anchorMax = {1, 1};
  lrt.sizeDelta = {-40, 0};
  auto& text = label.add<Text>();
  text.fontSize = kToastFontSize;
  text.color = Color::rgb(0xffffff);
  toast.setActive(false);
  ads.toast = &toast;
  return root;
}

}  // namespace kt

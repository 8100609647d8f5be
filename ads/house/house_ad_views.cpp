/*
 * Builds the objects of the house ads on a given canvas: the full-screen card, and the banner
 * strip or medium rectangle. The card's behaviour receives its timings here, along with handles to
 * the countdown text and the close button it works with later. Each builder does its work between
 * `beginBuild` and `endBuild` and returns what it built, which the caller keeps in order to remove
 * it. Offsets count from the anchor, with y growing downwards.
 */
#include "ads/house/house_ad_views.h"

#include <cmath>

#include "ads/house/house_ad_card.h"
#include "ads/house/house_ui.h"
#include "platform/core/engine.h"

namespace kt::house {

namespace {
constexpr Color kBackdrop = Color::rgb(0x9fd8ff);  // the sky of the screens
constexpr Vec2 kBadgeSize{110, 56};
constexpr Vec2 kTestBadgeSize{190, 56};
constexpr float kEdge = 20;
constexpr Vec2 kTitleSize{1100, 110};
constexpr Vec2 kCountdownSize{160, 90};

// Rounded to a whole number, so 200.0 reads "200" and not "200.000000".
std::string amountText(double amount) { return std::to_string(static_cast<long long>(std::llround(amount))); }

void badge(Scene& s, GameObject& parent, bool test, Vec2 anchor, Vec2 offset, float fontSize) {
  Vec2 size = test ? kTestBadgeSize : kBadgeSize;
  // The badge sizes are meant for a font of 36 and scale with it: at 22 the plain badge is about
  // 67 by 34.
  size = {size.x * fontSize / 36, size.y * fontSize / 36};
  auto& b = band(s, parent, "AdBadge", kInk, size.y * 0.4f);
  b.get<Image>()->raycastTarget = false;
  place(b, anchor, offset, size);
  stretch(label(s, b, "Text", test ? "Test ad" : "Ad", fontSize, kWhite));
}

// Turns a gap into an offset that points into the screen: plus at the near edge, minus at the far
// edge, none in the middle. The top right corner {1, 0} with a gap of 8 gives {-8, 8}.
Vec2 inward(Vec2 anchor, float gap) {
  auto one = [gap](float a) { return a <= 0 ? gap : (a >= 1 ? -gap : 0.f); };
  return {one(anchor.x), one(anchor.y)};
}
}  // namespace

HouseAdCard& buildCard(GameObject& canvas, const CardSetup& setup, const HouseAdLook& look) {
  Scene& s = canvas.scene();
  s.beginBuild();
  auto& root = band(s, canvas, setup.rewarded ? "RewardedCard" : "InterstitialCard", kBackdrop, 0);
  stretch(root);  // takes every tap: nothing under the card can be pressed
  auto& card = root.add<HouseAdCard>();
  card.rewarded = setup.rewarded;
  card.closeAfter = setup.closeAfter;
  card.playSeconds = setup.playSeconds;

  badge(s, root, setup.test, {0, 0}, {kEdge, kEdge}, 36);

  // A child mashes the screen: a tap on the picture or anywhere on the card is no click on
  // the ad. Only the card's own buttons act.
  auto& pic = band(s, root, "Picture", kWhite, look.pictureSize.y * 0.2f);
  pic.get<Image>()->raycastTarget = false;
  place(pic, {0.5f, 0.5f}, {0, -70}, look.pictureSize);
  Handle<HouseAdCard> h(&card);
  // Stretched over the picture and 50 smaller each way, so the emoji gets 290 of the 340 units.
  stretch(emoji(s, pic, "Emoji", setup.story.picture)).sizeDelta = {-50, -50};

  auto& title = label(s, root, "Title", setup.story.line, 72);
  // The picture ends 100 below the centre (-70 + 170) and the title begins at 120 (175 - 55), so a
  // taller picture needs the texts moved down.
  place(title, {0.5f, 0.5f}, {0, 175}, kTitleSize);
  title.get<Text>()->bold = true;
  std::string sub = setup.rewarded ? "Watch to the end for " + amountText(setup.reward) + " coins!" : "It's in Kids Town!";
  place(label(s, root, "Subtitle", sub, 40), {0.5f, 0.5f}, {0, 260}, kTitleSize);

  auto& close = band(s, root, "CloseButton", kInk, look.closeSize.y * 0.5f);
  place(close, {1, 0}, {-kEdge, kEdge}, look.closeSize);
  auto& closeButton = close.add<Button>();
  // With no waiting time the button works from the start, as on a rewarded card by default;
  // otherwise it starts dead and its cross stays hidden.
  closeButton.interactable = setup.closeAfter <= 0;
  // The handle is tested at each press, so a press does nothing once the card is gone.
  closeButton.onClick = [h] {
    if (h) h->Close();
  };
  auto& cross = label(s, close, "Picture", "X", 40, kWhite);
  cross.get<Text>()->bold = true;
  stretch(cross);
  cross.setActive(setup.closeAfter <= 0);
  card.closeButton = &close;

  if (setup.rewarded) {
    auto& c = band(s, root, "Countdown", kSun, kCountdownSize.y * 0.5f);
    c.get<Image>()->raycastTarget = false;
    place(c, {0.5f, 0}, {0, kEdge}, kCountdownSize);  // the top edge is free between badge and close
    auto& t = label(s, c, "Text", "", 64);
    stretch(t);
    card.countdown = &t;
  } else {
    // Without a reward the seconds are shown on the close button itself, in the place where the
    // cross will appear.
    auto& t = label(s, close, "Countdown", "", 36, kWhite);
    stretch(t);
    card.countdown = &t;
  }
  s.endBuild();
  return card;
}

GameObject& buildBannerView(GameObject& canvas, AdSize size, AdPosition position, const Story& story, bool test,
                            const HouseAdLook& look) {
  Scene& s = canvas.scene();
  s.beginBuild();
  bool rectangle = size.kind == AdSize::Kind::MediumRectangle;
  auto& root = band(s, canvas, rectangle ? "Rectangle" : "Banner", kCream, 24);
  root.get<Image>()->raycastTarget = false;  // never in the way of a child's tap
  Vec2 anchor = anchorOf(position);
  Vec2 dims = rectangle ? look.rectangleSize : look.bannerSize;
  if (size.kind == AdSize::Kind::AnchoredAdaptive) dims.y = look.adaptiveBannerHeight;
  auto& rt = place(root, anchor, inward(anchor, look.bannerGap), dims);
  // An adaptive banner spans the canvas: anchored to both sides, it is as wide as the canvas less
  // two gaps, 16 units by default. The sideways offset from `inward` is dropped, as the width
  // already allows for the gaps.
  if (size.kind == AdSize::Kind::AnchoredAdaptive) {
    rt.anchorMin.x = 0;
    rt.anchorMax.x = 1;
    rt.anchoredPosition.x = 0;
    rt.sizeDelta.x = -2 * look.bannerGap;
  }
  if (rectangle) {
    place(emoji(s, root, "Emoji", story.picture), {0.5f, 0}, {0, 30}, {170, 170});
    place(label(s, root, "Text", story.line, 34), {0.5f, 1}, {0, -30}, {dims.x - 30, 70});
    badge(s, root, test, {0, 0}, {12, 12}, 22);
  } else {
    float pic = dims.y - 16;
    place(emoji(s, root, "Emoji", story.picture), {0, 0.5f}, {16, 0}, {pic, pic});
    // Between the picture and the badge, on up to two lines.
    float left = pic + 28, right = test ? 110.f : 70.f;
    auto& t = label(s, root, "Text", story.line, 24);
    auto& trt = stretch(t);
    // The text is narrowed by both margins and shifted by half their difference. At a height of 72
    // the picture is 56 and `left` 84; with `right` at 70 the text is 154 narrower and moves 7 to
    // the right, so on a 420 strip it runs from 84 to 350.
    trt.sizeDelta = {-(left + right), 0};
    trt.anchoredPosition = {(left - right) / 2, 0};
    badge(s, root, test, {1, 0.5f}, {-12, 0}, 22);
  }
  s.endBuild();
  return root;
}

}  // namespace kt::house

/*
 * Handles one path of a letter shape: its fill image, its number markers and its start collider.
 * These are looked up by tag or child name at each use, and one that is absent is skipped.
 * AutoFill and Reset start routines that move the fill step by step, while SetNumbersStatus uses
 * the Shape's priority order and the completed flag to decide whether the start takes touches and
 * how the markers look.
 */
#include "letters/path.h"

#include "letters/common_util.h"
#include "letters/shape.h"
#include "platform/core/ui.h"
#include "platform/world/colliders2d.h"

namespace kt::letters {
namespace {
constexpr float kAutoFillStep = 0.02f, kAutoFillWait = 0.001f;
constexpr float kDrainStep = 0.02f, kDrainWait = 0.005f;
constexpr float kDimmedAlpha = 0.3f;
}  // namespace

// Takes the nearest Shape, beginning with this object itself and going up through its parents. If
// there is none, priorityOrder answers false.
void Path::awake() {
  for (GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* s = o->get<Shape>()) {
      shape = Handle<Shape>(s);
      return;
    }
}

Image* Path::fillImage() const {
  GameObject* f = CommonUtil::FindChildByTag(&gameObject(), "Fill");
  return f ? f->get<Image>() : nullptr;
}

std::vector<GameObject*> Path::numberMarkers() const {
  for (GameObject* c : gameObject().children())
    if (c->name == "Numbers") return CommonUtil::FindChildrenByTag(c, "Number");
  return {};
}

bool Path::priorityOrder() const {
  const Shape* s = shape.get();
  return s && s->enablePriorityOrder;
}

// Steps of 0.02 bring an empty fill to full in about 50 rounds. The image is fetched afresh after
// each wait, so the routine ends if it has gone in the meantime.
Routine Path::fillUp() {
  while (Image* img = fillImage()) {
    if (img->fillAmount >= 1) break;
    img->fillAmount += kAutoFillStep;
    co_await WaitSeconds(kAutoFillWait);
  }
}

Routine Path::drain() {
  while (Image* img = fillImage()) {
    if (img->fillAmount <= 0) break;
    img->fillAmount -= kDrainStep;
    co_await WaitSeconds(kDrainWait);
  }
}

void Path::AutoFill() {
  Image* img = fillImage();
  if (img && img->fillAmount < 1) startRoutine(fillUp());
}

// The fill drains over time, so it can still be partly full when this returns, although completed
// is already false.
void Path::Reset() {
  SetNumbersVisibility(true);
  completed = false;
  // With priority order on, the markers only become visible again and keep the status they had.
  if (!priorityOrder()) SetNumbersStatus(true);
  Image* img = fillImage();
  if (img && img->fillAmount > 0) startRoutine(drain());
}

void Path::SetNumbersStatus(bool status) {
  // The start collider is switched inside this loop, so a path without markers keeps it unchanged.
  for (GameObject* marker : numberMarkers()) {
    if (!marker) continue;
    float alpha = 1;
    auto* anim = marker->get<Animator>();
    if (status) {
      EnableStartCollider();
      if (anim) anim->setBool("Select", true);
      alpha = 1;
    } else {
      // With priority order, the collider goes off and the markers dim to 0.3. Without it, the
      // markers stay opaque and the collider goes off only once the path is completed.
      if (priorityOrder() || completed) DisableStartCollider();
      if (priorityOrder()) {
        if (anim) anim->setBool("Select", false);
        alpha = kDimmedAlpha;
      }
    }
    if (auto* img = marker->get<Image>()) img->color = {1, 1, 1, alpha};
  }
}

void Path::SetNumbersVisibility(bool visible) {
  for (GameObject* marker : numberMarkers())
    if (marker) marker->setActive(visible);
}

// Looks at direct children only, and the first one named Start settles it, whether it has a
// collider or not.
void Path::setStartCollider(bool on) {
  for (GameObject* c : gameObject().children())
    if (c->name == "Start") {
      if (auto* col = c->get<Collider2D>()) col->setEnabled(on);
      return;
    }
}

void Path::EnableStartCollider() { setStartCollider(true); }
void Path::DisableStartCollider() { setStartCollider(false); }

void Path::describe(Fields& f) {
  f.field("flip", flip);
  f.field("completed", completed);
  f.field("fillMethod", fillMethod);
  f.field("type", type);
  f.field("offset", offset);
  f.field("completeOffset", completeOffset);
  f.field("firstNumber", firstNumber);
  f.field("secondNumber", secondNumber);
  f.field("autoFill", autoFill);
  f.field("quarterRestriction", quarterRestriction);
  f.field("radialAngleOffset", radialAngleOffset);
  f.field("shape", shape);
  f.op("AutoFill", [this] { AutoFill(); });
  f.op("Reset", [this] { Reset(); });
  f.op("EnableStartCollider", [this] { EnableStartCollider(); });
  f.op("DisableStartCollider", [this] { DisableStartCollider(); });
  f.opWithArg("SetNumbersStatus", [this](const Value& v) {
    bool on = false;
    detail::fromValue(v, on);
    SetNumbersStatus(on);
  });
  f.opWithArg("SetNumbersVisibility", [this](const Value& v) {
    bool on = false;
    detail::fromValue(v, on);
    SetNumbersVisibility(on);
  });
}

}  // namespace kt::letters

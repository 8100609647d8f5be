/*
 * Builds the hidden loading panel and animates it while it is shown. begin() sets the wait,
 * update() turns elapsed real time into a progress from 0 to 1, and that one value drives both the
 * fill of the bar and the place of the runner. Nothing here changes the scene: once progress
 * reaches 1 the bar just stays full.
 */
#include "shell/loading_overlay.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/ui.h"
#include "shell/ui_kit.h"

namespace kt {

namespace {
constexpr Color kOverlayColor = Color::rgb(0x7ec8f2);
constexpr Vec2 kBarSize{640, 48};
constexpr float kBarY = 120;
constexpr float kRunnerBob = 10;
}  // namespace

void LoadingOverlay::begin(float seconds) {
  // A zero or negative wait becomes 0.1 s, since update() divides by it.
  expectedSeconds = seconds > 0 ? seconds : 0.1f;
  progress = 0;
}

void LoadingOverlay::update() {
  // Unscaled: the bar keeps moving on a paused screen that is leaving.
  progress = std::fmin(1.f, progress + engine().time().unscaledDeltaTime / expectedSeconds);
  if (GameObject* b = bar.get())
    if (auto* img = b->get<Image>()) img->fillAmount = progress;
  if (GameObject* r = runner.get())
    if (auto* rt = r->get<RectTransform>()) {
      // Centres the travel on the track: with a width of 640, progress 0 gives -320, 0.5 gives 0
      // and 1 gives 320.
      rt->anchoredPosition.x = (progress - 0.5f) * kBarSize.x;
      // y grows downwards, so the runner hops between 60 and 50, above the bar at 120.
      rt->anchoredPosition.y = kBarY - 60 - std::fabs(std::sin(static_cast<float>(engine().time().unscaledTime) * 8)) * kRunnerBob;
    }
}

void LoadingOverlay::describe(Fields& f) {
  f.field("progress", &LoadingOverlay::progress).field("bar", &LoadingOverlay::bar);
}

GameObject& buildLoadingOverlay(Scene& s, GameObject& canvas, const char* name) {
  using namespace ui;
  auto& panel = ui::panel(s, canvas, {.name = name, .color = kOverlayColor});
  text(s, panel, {.name = "Title", .text = "Loading...", .anchor = Anchor::Center, .offset = {0, -40},
                  .size = {800, 120}, .fontSize = 72, .color = palette::kWhite, .outline = palette::kOutline});
  auto& track = ui::panel(s, panel, {.name = "Track", .anchor = Anchor::Center, .offset = {0, kBarY}, .size = kBarSize,
                                     .color = Color::rgb(0xffffff, 0.6f), .radius = 24});
  auto& bar = ui::panel(s, track, {.name = "Bar", .color = palette::kSun, .radius = 24});
  auto* img = bar.get<Image>();
  // fillAmount is what update() drives, so the image has to be of the filled type.
  img->type = ImageType::Filled;
  img->fillMethod = FillMethod::Horizontal;
  img->fillOrigin = 0;
  img->fillAmount = 0;
  auto& runner = picture(s, panel, {.name = "Runner", .picture = "🚗", .offset = {-kBarSize.x / 2, kBarY - 60},
                                    .size = {96, 96}});
  auto& overlay = panel.add<LoadingOverlay>();
  overlay.bar = &bar;
  overlay.runner = &runner;
  panel.setActive(false);
  return panel;
}

}  // namespace kt

/*
 * Derives the whole countdown from one clock: enabling the sign resets the time, and each update
 * works out both the digit and the pop scale from it. The digit is changed through one method that
 * skips repeats, so the text is written once per step. The builder returns the sign inactive, and
 * activating it starts the count.
 */
#include "outdoor/race_countdown.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/ui.h"

namespace kt::outdoor {

namespace {
const char* const kSteps[] = {"GO!", "1", "2", "3"};
constexpr float kPop = 0.25f;  // seconds of the pop after each step
}  // namespace

void RaceCountdown::onEnable() {
  time_ = 0;
  // No step is -1, so the call below gets past the repeat check and writes "3" again on a second
  // showing.
  shown = -1;
  show(3);
  engine().speak(kCountdownSpeech);
}

void RaceCountdown::show(int n) {
  if (n == shown) return;
  shown = n;
  if (GameObject* o = digitTxt.get())
    if (auto* t = o->get<Text>()) t->text = kSteps[n];
}

void RaceCountdown::update() {
  time_ += engine().time().deltaTime;
  // With step 1, 0.4 s gives 3, 1.2 s gives 2 and 3.1 s gives 0. Later values fall below zero and
  // are held at 0, so "GO!" stays. A step of 0 would divide by zero.
  int n = 3 - static_cast<int>(time_ / step);
  show(n < 0 ? 0 : n);
  // Each number pops in big and settles.
  float into = std::fmod(time_, step);
  // Starts at 1.35 and falls evenly to 1: 0.125 s into a step the scale is 1.175.
  float grow = into < kPop ? 1.f + 0.35f * (1.f - into / kPop) : 1.f;
  transform().localScale = {grow, grow, 1};
}

void RaceCountdown::describe(Fields& f) {
  f.field("digitTxt", &RaceCountdown::digitTxt).field("step", &RaceCountdown::step).field("shown", &RaceCountdown::shown);
}

GameObject& buildCountdown(Scene& s, GameObject& canvas, const std::string& name) {
  using namespace ui;
  auto& sign = panel(s, canvas, {.name = name, .anchor = Anchor::Top, .offset = {0, 150}, .size = {220, 220},
                                 .color = palette::kSun, .radius = 110, .touch = false});
  auto& ring = panel(s, sign, {.name = "Ring", .anchor = Anchor::Center, .size = {180, 180}, .color = palette::kCream,
                               .radius = 90, .touch = false});
  auto& digit = text(s, ring, {.name = "CountDownTxt", .text = "3", .anchor = Anchor::Center, .size = {170, 130},
                               .fontSize = 84, .color = palette::kBerry, .bold = true});
  auto& c = sign.add<RaceCountdown>();
  c.digitTxt = &digit;
  sign.setActive(false);
  return sign;
}

}  // namespace kt::outdoor

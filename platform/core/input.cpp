#include "platform/core/input.h"

#include "platform/core/game_object.h"

#include <algorithm>
#include <cctype>

namespace kt {

namespace {
std::string lower(std::string_view k) {
  std::string s(k);
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
// How fast a smoothed axis follows the keys, in units per second.
constexpr float kAxisSensitivity = 3.f;
constexpr float kAxisGravity = 3.f;

float approach(float v, float target, float dt) {
  float rate = (target == 0 || (v != 0 && (v > 0) != (target > 0))) ? kAxisGravity : kAxisSensitivity;
  if ((v > 0) != (target > 0) && v != 0 && target != 0) v = 0;  // snap through zero on reversal
  float step = rate * dt;
  if (v < target) return std::min(v + step, target);
  return std::max(v - step, target);
}
}  // namespace

void Input::pointerDown(Vec2 screen, GameObject* target) { queue_.push_back({Event::Down, screen, {}, target}); }
void Input::pointerMove(Vec2 screen) { queue_.push_back({Event::Move, screen, {}, {}}); }
void Input::pointerUp(Vec2 screen) { queue_.push_back({Event::Up, screen, {}, {}}); }
void Input::keyDown(std::string_view key) { queue_.push_back({Event::KeyDown, {}, lower(key), {}}); }
void Input::keyUp(std::string_view key) { queue_.push_back({Event::KeyUp, {}, lower(key), {}}); }

void Input::beginFrame(float unscaledDt) {
  pressed_ = released_ = false;
  pressTarget_ = {};
  pressedKeys_.clear();
  Vec2 before = pos_;
  // A press and its release in one frame both count; the release then waits a frame
  // so that the press is seen first.
  std::vector<Event> later;
  for (auto& e : queue_) {
    if (!later.empty()) { later.push_back(e); continue; }
    switch (e.kind) {
      case Event::Down:
        if (released_) { later.push_back(e); break; }
        pos_ = e.pos;
        held_ = pressed_ = true;
        pressTarget_ = e.target;
        break;
      case Event::Move: pos_ = e.pos; break;
      case Event::Up:
        if (pressed_) { later.push_back(e); break; }
        pos_ = e.pos;
        if (held_) released_ = true;
        held_ = false;
        break;
      case Event::KeyDown:
        if (!keys_.count(e.key)) pressedKeys_.insert(e.key);
        keys_.insert(e.key);
        break;
      case Event::KeyUp: keys_.erase(e.key); break;
    }
  }
  queue_.swap(later);
  delta_ = pos_ - before;
  horizontal_ = approach(horizontal_, axisRaw("Horizontal"), unscaledDt);
  vertical_ = approach(vertical_, axisRaw("Vertical"), unscaledDt);
}

float Input::axisRaw(std::string_view name) const {
  auto held = [this](const char* a, const char* b) { return keys_.count(a) || keys_.count(b); };
  if (name == "Horizontal") return (held("right", "d") ? 1.f : 0.f) - (held("left", "a") ? 1.f : 0.f);
  if (name == "Vertical") return (held("up", "w") ? 1.f : 0.f) - (held("down", "s") ? 1.f : 0.f);
  return 0;
}

float Input::axis(std::string_view name) const {
  if (name == "Horizontal") return horizontal_;
  if (name == "Vertical") return vertical_;
  return 0;
}

}  // namespace kt

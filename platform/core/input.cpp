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

void Input::pointerDown(int id, Vec2 screen, GameObject* target) {
  queue_.push_back({Event::Down, id, screen, {}, target});
}
void Input::pointerMove(int id, Vec2 screen) { queue_.push_back({Event::Move, id, screen, {}, {}}); }
void Input::pointerUp(int id, Vec2 screen) { queue_.push_back({Event::Up, id, screen, {}, {}}); }
void Input::keyDown(std::string_view key) { queue_.push_back({Event::KeyDown, kMousePointer, {}, lower(key), {}}); }
void Input::keyUp(std::string_view key) { queue_.push_back({Event::KeyUp, kMousePointer, {}, lower(key), {}}); }

Pointer* Input::find(int id) {
  for (auto& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

const Pointer* Input::pointer(int id) const {
  for (auto& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

bool Input::apply(const Event& e) {
  Pointer* p = find(e.id);
  // The primary's position also follows the mouse while nothing is held (hovering).
  bool primary = e.id == primary_ || (!held_ && e.id == kMousePointer);
  switch (e.kind) {
    case Event::Down:
      if (p && !p->held()) return false;  // a press after this frame's release waits
      if (p) {
        // Pressed again with no release between (the scripted mode's `press` twice): the
        // later press counts, where it is.
        *p = {e.id, e.pos, {}, PointerPhase::Pressed, e.target};
      } else {
        pointers_.push_back({e.id, e.pos, {}, PointerPhase::Pressed, e.target});
      }
      if (e.id == primary_ && held_) {  // the primary pressed again
        pos_ = e.pos;
        pressed_ = true;
        pressTarget_ = e.target;
      } else if (!held_ && !released_) {  // a new primary once the last one's release was seen
        primary_ = e.id;
        pos_ = e.pos;
        held_ = pressed_ = true;
        pressTarget_ = e.target;
      }
      return true;
    case Event::Move:
      if (p && p->held()) p->position = e.pos;
      if (primary) pos_ = e.pos;
      return true;
    case Event::Up:
      if (p && p->phase == PointerPhase::Pressed) return false;  // the press is seen first
      if (p && p->held()) {
        p->position = e.pos;
        p->phase = PointerPhase::Released;
      }
      if (primary) {
        pos_ = e.pos;
        if (held_ && e.id == primary_) released_ = true;
        if (e.id == primary_) held_ = false;
      }
      return true;
    default:
      return true;
  }
}

void Input::beginFrame(float unscaledDt) {
  pressed_ = released_ = false;
  pressTarget_ = {};
  pressedKeys_.clear();
  std::erase_if(pointers_, [](const Pointer& p) { return !p.held(); });
  std::vector<Vec2> start;
  start.reserve(pointers_.size());
  for (auto& p : pointers_) {
    p.phase = PointerPhase::Held;
    start.push_back(p.position);
  }
  Vec2 before = pos_;
  // A press and its release in one frame both count; the release then waits a frame so that
  // the press is seen first. Later events of that pointer wait with it, and so do the keys
  // after it, to keep their order.
  std::vector<Event> later;
  std::unordered_set<int> waiting;
  for (auto& e : queue_) {
    bool isKey = e.kind == Event::KeyDown || e.kind == Event::KeyUp;
    if (isKey ? !later.empty() : waiting.count(e.id) != 0) {
      later.push_back(e);
      continue;
    }
    switch (e.kind) {
      case Event::KeyDown:
        if (!keys_.count(e.key)) pressedKeys_.insert(e.key);
        keys_.insert(e.key);
        break;
      case Event::KeyUp: keys_.erase(e.key); break;
      default:
        if (!apply(e)) {
          later.push_back(e);
          waiting.insert(e.id);
        }
    }
  }
  queue_.swap(later);
  for (std::size_t i = 0; i < pointers_.size(); ++i) {
    Pointer& p = pointers_[i];
    if (i >= start.size() || p.phase == PointerPhase::Pressed) continue;  // pressed this frame: no movement yet
    p.delta = p.position - start[i];
    if (p.phase == PointerPhase::Held && (p.delta.x != 0 || p.delta.y != 0)) p.phase = PointerPhase::Moved;
  }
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

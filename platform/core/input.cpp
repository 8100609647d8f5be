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

void Input::pointerDown(int id, Vec2 screen, GameObject* target) { enqueue({Event::Down, id, screen, {}, target}); }
void Input::pointerMove(int id, Vec2 screen) { enqueue({Event::Move, id, screen, {}, {}}); }
void Input::pointerUp(int id, Vec2 screen) { enqueue({Event::Up, id, screen, {}, {}}); }
void Input::keyDown(std::string_view key) { enqueue({Event::KeyDown, kMousePointer, {}, lower(key), {}}); }
void Input::keyUp(std::string_view key) { enqueue({Event::KeyUp, kMousePointer, {}, lower(key), {}}); }

bool Input::downAfterQueue(const Event& e) const {
  const bool isKey = e.kind == Event::KeyDown || e.kind == Event::KeyUp;
  for (auto it = queue_.rbegin(); it != queue_.rend(); ++it) {
    if (isKey && (it->kind == Event::KeyDown || it->kind == Event::KeyUp) && it->key == e.key)
      return it->kind == Event::KeyDown;
    if (!isKey && (it->kind == Event::Down || it->kind == Event::Up) && it->id == e.id) return it->kind == Event::Down;
  }
  if (isKey) return keys_.count(e.key) != 0;
  const Pointer* p = pointer(e.id);
  return p && p->held();
}

void Input::enqueue(Event e) {
  if (e.kind == Event::Move) {
    // A move after the pointer's last queued move replaces it: fingers dragging through a slow
    // frame leave one move each.
    for (auto it = queue_.rbegin(); it != queue_.rend(); ++it) {
      if (it->kind > Event::Up || it->id != e.id) continue;
      if (it->kind == Event::Move) {
        it->pos = e.pos;
        return;
      }
      break;
    }
  }
  const bool full = queue_.size() >= kMaxQueued;
  // Past the bound a press is dropped, and with it the release to come (unless it pressed
  // again what was down already); a release is kept while what it lifts is down.
  auto press = [&](auto& refused, const auto& what) {
    if (!full) refused.erase(what);
    else if (!downAfterQueue(e)) refused.insert(what);
    return !full;
  };
  auto release = [&](auto& refused, const auto& what) { return !refused.erase(what) && (!full || downAfterQueue(e)); };
  bool keep = true;
  switch (e.kind) {
    case Event::Down: keep = press(refusedPointers_, e.id); break;
    case Event::Move: keep = !full && !refusedPointers_.count(e.id); break;
    case Event::Up: keep = release(refusedPointers_, e.id); break;
    case Event::KeyDown: keep = press(refusedKeys_, e.key); break;
    case Event::KeyUp: keep = release(refusedKeys_, e.key); break;
  }
  if (!keep) return;
  queue_.push_back(std::move(e));
}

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

void Input::change(PointerChange::Kind kind, const Pointer& p, Vec2 delta) {
  if (kind == PointerChange::Drag) {
    // Drags in a row merge; one after the pointer's press or release starts anew.
    for (auto it = changes_.rbegin(); it != changes_.rend(); ++it) {
      if (it->pointer.id != p.id) continue;
      if (it->kind == PointerChange::Drag) {
        it->pointer.position = p.position;
        it->pointer.delta = it->pointer.delta + delta;
        return;
      }
      break;
    }
  }
  PointerChange c{kind, p};
  c.pointer.delta = delta;
  changes_.push_back(c);
}

void Input::apply(const Event& e) {
  Pointer* p = find(e.id);
  // The primary's position also follows the mouse while nothing is held (hovering).
  bool primary = e.id == primary_ || (!held_ && e.id == kMousePointer);
  switch (e.kind) {
    case Event::Down:
      // Pressed again with no release between (the scripted mode's `press` twice), or again
      // after a release in this frame: the later press counts, where it is.
      if (p) {
        *p = {e.id, e.pos, {}, PointerPhase::Pressed, e.target};
      } else {
        pointers_.push_back({e.id, e.pos, {}, PointerPhase::Pressed, e.target});
        p = &pointers_.back();
      }
      change(PointerChange::Press, *p);
      if (e.id == primary_ && held_) {  // the primary pressed again
        pos_ = e.pos;
        pressed_ = true;
        pressTarget_ = e.target;
      } else if (!held_) {  // a new primary
        primary_ = e.id;
        pos_ = e.pos;
        held_ = pressed_ = true;
        pressTarget_ = e.target;
      }
      break;
    case Event::Move:
      if (p && p->held()) {
        const Vec2 delta = e.pos - p->position;
        p->position = e.pos;
        change(PointerChange::Drag, *p, delta);
      }
      if (primary) pos_ = e.pos;
      break;
    case Event::Up:
      if (p && p->held()) {
        p->position = e.pos;
        p->phase = PointerPhase::Released;
        change(PointerChange::Release, *p);
      }
      if (primary) {
        pos_ = e.pos;
        if (held_ && e.id == primary_) released_ = true;
        if (e.id == primary_) held_ = false;
      }
      break;
    case Event::KeyDown:
      if (!keys_.count(e.key)) pressedKeys_.insert(e.key);
      keys_.insert(e.key);
      break;
    case Event::KeyUp: keys_.erase(e.key); break;
  }
}

void Input::beginFrame(float unscaledDt) {
  pressed_ = released_ = false;
  pressTarget_ = {};
  pressedKeys_.clear();
  changes_.clear();
  std::erase_if(pointers_, [](const Pointer& p) { return !p.held(); });
  std::vector<Vec2> start;
  start.reserve(pointers_.size());
  for (auto& p : pointers_) {
    p.phase = PointerPhase::Held;
    start.push_back(p.position);
  }
  Vec2 before = pos_;
  // Every event that arrived, in order. Swapped out first: a callback that queues input
  // reaches the next frame.
  std::vector<Event> events;
  events.swap(queue_);
  for (const Event& e : events) apply(e);
  for (std::size_t i = 0; i < start.size(); ++i) {
    Pointer& p = pointers_[i];
    if (p.phase == PointerPhase::Pressed) continue;  // pressed this frame: no movement yet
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

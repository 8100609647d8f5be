#pragma once
// Pointers (the mouse and every finger on a touch screen), keys and the two axes. Back ends
// and the scripted mode inject events; the frame loop turns them into per-frame state.
//
// Each pointer has a small id: the mouse (and the scripted mode) is `kMousePointer`, fingers
// are numbered from 1 by the window. The single-pointer calls and queries are the primary
// pointer: the one that went down while no other primary was held (the mouse when nothing
// is touched), followed until its release.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/handle.h"
#include "platform/math/math.h"

namespace kt {

class GameObject;

inline constexpr int kMousePointer = 0;

enum class PointerPhase {
  Pressed,   // went down this frame
  Held,      // down and still
  Moved,     // down and moved this frame
  Released,  // went up this frame (listed for this one frame)
};

struct Pointer {
  int id = kMousePointer;
  Vec2 position{};
  Vec2 delta{};  // movement this frame
  PointerPhase phase = PointerPhase::Pressed;
  Handle<GameObject> target;  // the object a scripted press goes to; empty: the hit test decides

  bool held() const { return phase != PointerPhase::Released; }
};

// One press, drag or release of one pointer, in the order they happened in a frame.
struct PointerChange {
  enum Kind { Press, Drag, Release } kind;
  Pointer pointer;  // where; a drag's delta is its movement since the pointer's last change
};

class Input {
 public:
  // Events waiting for the next frame are bounded: past this many, presses (and what follows
  // them: drags, the release) and key presses are dropped, while releases of what is down
  // are kept, so nothing stays held. A pointer's moves with nothing of its own between merge.
  static constexpr std::size_t kMaxQueued = 256;

  // Events of the primary pointer's id (the mouse), queued until the next frame begins.
  // `target`: the object the press goes to (scripted mode); none: the hit test decides.
  void pointerDown(Vec2 screen, GameObject* target = nullptr) { pointerDown(kMousePointer, screen, target); }
  void pointerMove(Vec2 screen) { pointerMove(kMousePointer, screen); }
  void pointerUp(Vec2 screen) { pointerUp(kMousePointer, screen); }
  // Events of one pointer by id. A press of an id that is already down presses again where
  // it is (no release between); moves and releases of an id that is not down are ignored.
  void pointerDown(int id, Vec2 screen, GameObject* target = nullptr);
  void pointerMove(int id, Vec2 screen);
  void pointerUp(int id, Vec2 screen);
  void keyDown(std::string_view key);   // names: "left", "right", "up", "down", "a".."z", "space", "escape", "return", "f11"
  void keyUp(std::string_view key);

  // Takes every event queued since the last frame: a finger pressed and lifted within one
  // frame is a tap (a press, then a release, both in changes()).
  void beginFrame(float unscaledDt);
  std::size_t queued() const { return queue_.size(); }

  // Per-frame state of the primary pointer.
  Vec2 pointerPosition() const { return pos_; }
  Vec2 pointerDelta() const { return delta_; }
  // Anything from a finger, the mouse or the keys this frame, or waiting for the next.
  bool active() const { return !queue_.empty() || !pointers_.empty() || !keys_.empty() || !(delta_ == Vec2{}); }
  bool pointerHeld() const { return held_; }
  bool pointerPressedThisFrame() const { return pressed_; }
  bool pointerReleasedThisFrame() const { return released_; }
  GameObject* pressTarget() const { return pressTarget_.get(); }
  int primaryPointer() const { return primary_; }
  // Every pointer that is down, or went up this frame, in the order they went down, as the
  // frame's events left it: Pressed (went down and is still down), Released (went up, after
  // going down in this frame or before), Moved or Held.
  const std::vector<Pointer>& pointers() const { return pointers_; }
  // Each press, drag and release of this frame in order, as the engine delivers them.
  const std::vector<PointerChange>& changes() const { return changes_; }
  const Pointer* pointer(int id) const;
  bool key(std::string_view k) const { return keys_.count(std::string(k)) != 0; }
  bool keyPressedThisFrame(std::string_view k) const { return pressedKeys_.count(std::string(k)) != 0; }
  // "Horizontal" and "Vertical": arrows and WASD, smoothed to -1..1.
  float axis(std::string_view name) const;
  float axisRaw(std::string_view name) const;

 private:
  struct Event {
    enum Kind { Down, Move, Up, KeyDown, KeyUp } kind;
    int id = kMousePointer;
    Vec2 pos;
    std::string key;
    Handle<GameObject> target;
  };
  void enqueue(Event e);
  // Whether the pointer (or key) is down once the queued events have run.
  bool downAfterQueue(const Event& e) const;
  void apply(const Event& e);
  void change(PointerChange::Kind kind, const Pointer& p, Vec2 delta = {});
  Pointer* find(int id);

  std::vector<Event> queue_;
  std::unordered_set<int> refusedPointers_;  // presses dropped by the bound: their drags and release go too
  std::unordered_set<std::string> refusedKeys_;
  std::vector<Pointer> pointers_;
  std::vector<PointerChange> changes_;
  int primary_ = kMousePointer;
  Vec2 pos_{}, delta_{};
  Handle<GameObject> pressTarget_;
  bool held_ = false, pressed_ = false, released_ = false;
  std::unordered_set<std::string> keys_, pressedKeys_;
  float horizontal_ = 0, vertical_ = 0;
};

}  // namespace kt

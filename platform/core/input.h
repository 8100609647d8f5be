#pragma once
// Pointer (mouse or first touch), keys and the two axes. Back ends and the scripted mode
// inject events; the frame loop turns them into per-frame state.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/handle.h"
#include "platform/math/math.h"

namespace kt {

class GameObject;

class Input {
 public:
  // Events, queued until the next frame begins.
  // `target`: the object the press goes to (scripted mode); none: the hit test decides.
  void pointerDown(Vec2 screen, GameObject* target = nullptr);
  void pointerMove(Vec2 screen);
  void pointerUp(Vec2 screen);
  void keyDown(std::string_view key);   // names: "left", "right", "up", "down", "a".."z", "space", "escape", "return", "f11"
  void keyUp(std::string_view key);

  void beginFrame(float unscaledDt);

  // Per-frame state.
  Vec2 pointerPosition() const { return pos_; }
  Vec2 pointerDelta() const { return delta_; }
  bool pointerHeld() const { return held_; }
  bool pointerPressedThisFrame() const { return pressed_; }
  bool pointerReleasedThisFrame() const { return released_; }
  GameObject* pressTarget() const { return pressTarget_.get(); }
  bool key(std::string_view k) const { return keys_.count(std::string(k)) != 0; }
  bool keyPressedThisFrame(std::string_view k) const { return pressedKeys_.count(std::string(k)) != 0; }
  // "Horizontal" and "Vertical": arrows and WASD, smoothed to -1..1.
  float axis(std::string_view name) const;
  float axisRaw(std::string_view name) const;

 private:
  struct Event {
    enum Kind { Down, Move, Up, KeyDown, KeyUp } kind;
    Vec2 pos;
    std::string key;
    Handle<GameObject> target;
  };
  std::vector<Event> queue_;
  Vec2 pos_{}, delta_{};
  Handle<GameObject> pressTarget_;
  bool held_ = false, pressed_ = false, released_ = false;
  std::unordered_set<std::string> keys_, pressedKeys_;
  float horizontal_ = 0, vertical_ = 0;
};

}  // namespace kt

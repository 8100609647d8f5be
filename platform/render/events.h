#pragma once
// Plain input events as the window reports them, in pixels with a top-left origin.
#include <string>
#include <vector>

namespace kt::gfx {

// Exposed: the window system lost the picture (uncovered window): draw again.
// Hidden / Shown: minimised (or hidden) and back.
enum class EventType { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Quit, Resize, Exposed, Hidden, Shown };

struct Event {
  EventType type = EventType::Quit;
  float x = 0, y = 0;  // pointer position in drawable pixels
  bool touch = false;  // pointer came from a finger on a touch screen
  int pointer = 0;     // 0 the mouse; fingers are 1, 2, ... while they are down (lowest free)
  int button = 1;      // mouse button (1 left, 2 middle, 3 right); 1 for touch
  std::string key;     // key name such as "Left", "A", "Escape", "F11", "Space"
  bool repeat = false; // key held down and repeating
  int width = 0, height = 0;  // new drawable size for Resize
};

using EventList = std::vector<Event>;

}  // namespace kt::gfx

#pragma once
// A swipe read from the pointer list: a finger (or the mouse) from where it went down to where
// it came up, and how long that took in game time. A swipe that took no game time, or that
// begins or ends while game time stands still (time scale 0), is refused: it has no speed, and
// a paused game takes no shots.
#include <optional>

#include "platform/core/game_time.h"
#include "platform/core/input.h"

namespace kt {

struct Swipe {
  int pointerId = kMousePointer;
  Vec2 start{}, end{};  // screen pixels, top-left origin
  float duration = 0;   // seconds of game time, always > 0
  Vec2 delta() const { return end - start; }
  float length() const { return delta().length(); }
  float speed() const { return length() / duration; }  // pixels per second of game time
};

enum class SwipeRefusal { None, ZeroDuration, TimeStopped };

// Follows the first pointer that goes down while it follows none, until that pointer's
// release. Call update() once a frame, after input.
class SwipeTracker {
 public:
  // The finished swipe on the frame its pointer comes up; nothing on every other frame, and
  // nothing for a refused one (refusal() says why).
  std::optional<Swipe> update(const Input& input, const GameTime& time);
  bool tracking() const { return id_ >= 0; }
  Vec2 startPoint() const { return start_; }
  SwipeRefusal refusal() const { return refusal_; }
  // Forgets the pointer being followed (a new ball, a panel opened over the pitch).
  void cancel() { id_ = -1; }

 private:
  int id_ = -1;
  Vec2 start_{};
  double startTime_ = 0;
  bool startedStopped_ = false;
  SwipeRefusal refusal_ = SwipeRefusal::None;
};

}  // namespace kt

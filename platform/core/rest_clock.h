#pragma once
// The clock of a screen's idle life (drifting clouds, breathing buttons, bobbing props). When
// nobody has been there for a while (no touch, key or new scene for 20 s, and no sound or
// scheduled call for 8 s) it slows to a stop, so the picture stops changing and a window draws nothing; the next
// of those sets it going again at once. Until its first rest it reads exactly the game's time,
// so a screen looks in its first 20 s as it always has. A screen's own timed content
// (countdowns, driving cars, talking mouths) runs on game time and goes on.
#include <cstddef>
#include <cstdint>

#include "platform/core/game_time.h"

namespace kt {

class RestClock {
 public:
  static constexpr double kQuietSeconds = 20;   // unscaled time without a touch, key or new scene
  // A sound or a scheduled call wakes the screen too, but is no one's hand: a screen whose own
  // steps end late (the town's walk to the car) still rests 20 s after its start.
  static constexpr double kEventQuietSeconds = 8;
  static constexpr float kStopSeconds = 1.5f;   // from full speed to a stop
  static constexpr float kStartSeconds = 0.25f; // from a stop to full speed

  // What the engine saw by the start of a frame; a change in any of them is a sign of life.
  struct Signs {
    bool touched = false;        // a pointer down or moving, a key held, input waiting
    std::size_t sounds = 0;      // clips played and lines spoken so far
    std::uint64_t loads = 0;     // scenes loaded so far
    int calls = 0;               // scheduled calls run in the last frame
  };

  // Once a frame, after the game's time has moved.
  void advance(const GameTime& t, const Signs& s);

  // Idle motions read these in place of the game's time and frame time.
  double time() const { return time_; }
  float deltaTime() const { return delta_; }
  // 1 while someone is there, falling to 0 at rest.
  float pace() const { return pace_; }
  bool resting() const { return pace_ == 0; }

 private:
  double time_ = 0, lag_ = 0, quietSince_ = 0, eventSince_ = 0;
  float delta_ = 0, pace_ = 1;
  Signs last_;
};

}  // namespace kt

#include "platform/core/rest_clock.h"

#include <algorithm>

namespace kt {

void RestClock::advance(const GameTime& t, const Signs& s) {
  bool someone = s.touched || s.loads != last_.loads;
  bool event = s.calls > 0 || s.sounds != last_.sounds;
  last_ = s;
  if (someone) quietSince_ = t.unscaledTime;
  if (event) eventSince_ = t.unscaledTime;
  float dt = t.unscaledDeltaTime;
  bool quiet = t.unscaledTime - quietSince_ >= kQuietSeconds && t.unscaledTime - eventSince_ >= kEventQuietSeconds;
  if (quiet) pace_ = std::max(0.f, pace_ - dt / kStopSeconds);
  else pace_ = std::min(1.f, pace_ + dt / kStartSeconds);
  // At full pace the lag stays exactly 0, so the time is the game's to the last bit.
  delta_ = t.deltaTime * pace_;
  lag_ += static_cast<double>(t.deltaTime - delta_);
  time_ = t.time - lag_;
}

}  // namespace kt

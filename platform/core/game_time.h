#pragma once

namespace kt {

// Clock of the frame loop. Scaled time drives every delay; unscaled time runs on while paused.
struct GameTime {
  double time = 0;            // scaled seconds since start
  double unscaledTime = 0;
  float deltaTime = 0;        // scaled frame time: 0 while the time scale is 0
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 1.f / 50.f;  // physics step, in scaled time
  long long frameCount = 0;
};

}  // namespace kt

#pragma once
// The loading overlay: a full-screen panel with a bar that fills while the screen waits to
// leave, and a bouncing car so that a child sees something is happening.
#include "platform/core/behaviour.h"

namespace kt {

class Scene;

class LoadingOverlay : public Behaviour {
  KT_BEHAVIOUR(LoadingOverlay)
 public:
  Handle<GameObject> bar;      // an image filled from the left
  Handle<GameObject> runner;   // bobs along the bar
  float expectedSeconds = 2;
  float progress = 0;

  // The wait the bar stands for.
  void begin(float seconds);
  void onEnable() override { progress = 0; }
  void update() override;
  void describe(Fields& f) override;
};

// Builds a hidden overlay under `canvas`, above everything else on it.
GameObject& buildLoadingOverlay(Scene& scene, GameObject& canvas, const char* name = "LoadingImg");

}  // namespace kt

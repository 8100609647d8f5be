#pragma once
// The tracing scene's backdrop: one animator, shared class-wide, that runs while a letter is finished.
#include "platform/core/behaviour.h"

namespace kt {
class Animator;
class Engine;
}  // namespace kt

namespace kt::letters {

class Area : public Behaviour {
  KT_BEHAVIOUR(Area)
 public:
  static Handle<Animator> AreaAnimator;

  void awake() override;
  void onEnable() override { Hide(); }
  static void Show();
  static void Hide();
  void describe(Fields& f) override;
  // Makes Area.AreaAnimator readable by name in scripts.
  static void registerStatics(Engine& e);
};

}  // namespace kt::letters

#pragma once
// A button that is held rather than clicked: pedals, steer and riding buttons. It is held
// while any pointer that pressed it is down, so two fingers hold two of them at once. The
// first press runs `pressOperation` on `target`, the last release (or hiding the button) runs
// `releaseOperation`.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"

namespace kt {

class HoldButton : public Behaviour {
  KT_BEHAVIOUR(HoldButton)
 public:
  Handle<Behaviour> target;
  std::string pressOperation, releaseOperation;  // either may be empty
  std::function<void(bool held)> onHold;         // for engine-made controls with no controller
  bool interactable = true;

  bool held() const { return !pointers_.empty(); }
  void bind(Behaviour& controller, std::string press, std::string release) {
    target = Handle<Behaviour>(&controller);
    pressOperation = std::move(press);
    releaseOperation = std::move(release);
  }
  void onPointerDown(const PointerEvent& e) override { press(e.pointerId); }
  void onPointerUp(const PointerEvent& e) override { release(e.pointerId); }
  void onDisable() override;
  void describe(Fields& f) override;

 private:
  void press(int pointerId);
  void release(int pointerId);
  void changed(bool held);
  std::vector<int> pointers_;  // ids of the pointers holding it
};

}  // namespace kt

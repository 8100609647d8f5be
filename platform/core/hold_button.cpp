#include "platform/core/hold_button.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace kt {

void HoldButton::press(int pointerId) {
  if (!interactable || std::count(pointers_.begin(), pointers_.end(), pointerId)) return;
  pointers_.push_back(pointerId);
  if (pointers_.size() == 1) changed(true);
}

void HoldButton::release(int pointerId) {
  auto it = std::find(pointers_.begin(), pointers_.end(), pointerId);
  if (it == pointers_.end()) return;
  pointers_.erase(it);
  if (pointers_.empty()) changed(false);
}

// Hidden while held (a panel closes over the pedals): let go, or the car drives on by itself.
void HoldButton::onDisable() {
  if (pointers_.empty()) return;
  pointers_.clear();
  changed(false);
}

void HoldButton::changed(bool held) {
  if (onHold) onHold(held);
  const std::string& op = held ? pressOperation : releaseOperation;
  if (op.empty()) return;
  if (Behaviour* t = target.get()) t->callOperation(op);
  else if (!onHold) engine().log().error("HoldButton " + gameObject().path() + " is bound to nothing");
}

void HoldButton::describe(Fields& f) {
  f.field("interactable", interactable);
  f.field("pressOperation", pressOperation);
  f.field("releaseOperation", releaseOperation);
  // By name, as no finger: the scripted mode holds it with these.
  f.op("Press", [this] { press(-1); });
  f.op("Release", [this] { release(-1); });
}

}  // namespace kt

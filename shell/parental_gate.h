#pragma once
// A gate for grown-ups in front of anything that leaves the app (store pages, the privacy
// policy): a small sum to solve with three big answers. A right answer runs what waited
// behind the gate; a wrong one closes it.
#include <functional>
#include <vector>

#include "platform/core/behaviour.h"

namespace kt {

class Scene;

class ParentalGate : public Behaviour {
  KT_BEHAVIOUR(ParentalGate)
 public:
  Handle<GameObject> question;              // its text
  std::vector<Handle<GameObject>> answers;  // three buttons, each with a text
  int a = 0, b = 0;                         // the sum shown
  int correctIndex = 0;

  // Shows the gate; `then` runs after a right answer.
  void Ask(std::function<void()> then);
  void Answer(int index);
  void Close();
  void describe(Fields& f) override;

 private:
  std::function<void()> pending_;
  std::vector<int> values_;
};

// Builds the hidden gate panel under `canvas`.
ParentalGate& buildParentalGate(Scene& scene, GameObject& canvas);

}  // namespace kt

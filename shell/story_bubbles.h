#pragma once
// Shows the story bubbles one after another and reads each one aloud.
#include <vector>

#include "platform/core/behaviour.h"

namespace kt {

class StoryBubbles : public Behaviour {
  KT_BEHAVIOUR(StoryBubbles)
 public:
  std::vector<Handle<GameObject>> bubbles;
  std::vector<std::string> lines;  // what each bubble says
  float interval = 2;
  int shownCount = 0;

  void start() override;
  void ShowNext();
  void describe(Fields& f) override;
};

}  // namespace kt

#pragma once
// Shows the story bubbles one after another, each in place of the one before, and reads each
// one aloud. Stopped (the child skipped), it shows and says nothing more.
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
  bool stopped = false;

  void start() override;
  void ShowNext();
  // Ends the story: the bubbles still to come never show and are never read.
  void Stop();
  // The bubble being read, or none.
  GameObject* current() const;
  void describe(Fields& f) override;
};

}  // namespace kt

#include "shell/story_bubbles.h"

#include "platform/core/engine.h"

namespace kt {

void StoryBubbles::start() {
  for (auto& b : bubbles)
    if (GameObject* o = b.get()) o->setActive(false);
  ShowNext();
}

void StoryBubbles::ShowNext() {
  auto i = static_cast<std::size_t>(shownCount);
  if (i >= bubbles.size()) return;
  if (GameObject* o = bubbles[i].get()) o->setActive(true);
  if (i < lines.size()) engine().speak(lines[i]);
  ++shownCount;
  if (i + 1 < bubbles.size()) invoke("ShowNext", interval);
}

void StoryBubbles::describe(Fields& f) {
  f.field("bubbles", &StoryBubbles::bubbles).field("shownCount", &StoryBubbles::shownCount).op("ShowNext", &StoryBubbles::ShowNext);
}

}  // namespace kt

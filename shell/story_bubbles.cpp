/*
 * Steps through the bubbles with a timer that ShowNext() sets again until the last one, which
 * stays up. shownCount is both the number shown and the index of the next.
 */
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
  if (stopped || i >= bubbles.size()) return;
  if (i > 0)
    if (GameObject* before = bubbles[i - 1].get()) before->setActive(false);
  if (GameObject* o = bubbles[i].get()) o->setActive(true);
  // A bubble without a line of its own is shown in silence.
  if (i < lines.size()) engine().speak(lines[i]);
  ++shownCount;
  if (i + 1 < bubbles.size()) invoke("ShowNext", interval);
}

// The bubble on show stays visible; the caller hides it, as the room's Skip() does.
void StoryBubbles::Stop() {
  stopped = true;
  cancelInvoke("ShowNext");
}

GameObject* StoryBubbles::current() const {
  for (const auto& b : bubbles)
    if (GameObject* o = b.get(); o && o->activeInHierarchy()) return o;
  return nullptr;
}

void StoryBubbles::describe(Fields& f) {
  f.field("bubbles", &StoryBubbles::bubbles)
      .field("shownCount", &StoryBubbles::shownCount)
      .field("stopped", &StoryBubbles::stopped)
      .op("ShowNext", &StoryBubbles::ShowNext)
      .op("Stop", &StoryBubbles::Stop);
}

}  // namespace kt

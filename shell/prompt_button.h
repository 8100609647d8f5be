#pragma once
// Every screen's way to hear its instruction again: a small speaker button that says the
// words the screen last spoke to the child (or the text of its instruction panel, where that
// is shown). It sits in a free spot of the screen, clear of the screen's own buttons, and moves
// when they move. After a while without a touch during a round it says the instruction once
// more and a ghost hand shows the gesture the round wants; any touch hides the hand.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "shell/nudge.h"

namespace kt {

class Screen;
class Scene;

class PromptButton : public Behaviour {
  KT_BEHAVIOUR(PromptButton)
 public:
  static constexpr double kNudgeAfter = 8;      // seconds without a touch
  static constexpr double kPlaceEvery = 0.5;    // seconds between looks for a free spot
  static constexpr double kCheckEvery = 0.1;    // seconds between checks that no button came over the spot
  static constexpr double kHandLoop = 1.6;      // seconds of one showing of the gesture

  Handle<Screen> screen;
  Handle<GameObject> button;  // the speaker
  Handle<GameObject> hand;    // the ghost hand
  Handle<GameObject> overlay; // the screen's loading overlay: the speaker goes while it shows
  double idle = 0;            // seconds since the last touch
  bool nudged = false;        // once per quiet spell
  int spot = -1;              // the free spot in use, -1 none
  std::size_t saidFrom = 0;   // the screen's words are those said from here on

  void awake() override;
  void update() override;
  // After everything else moved this frame: the speaker keeps clear of the screen's buttons.
  void lateUpdate() override;
  void describe(Fields& f) override;

  // Says the instruction again.
  void Say();
  // The words said by Say(): "" when the screen has said nothing yet.
  std::string instruction() const;
  bool handShown() const;

 private:
  void place();
  bool fits(const std::vector<Handle<Behaviour>>& widgets) const;
  void collectButtons();
  void showHand(bool on);
  void moveHand();
  double sincePlace_ = kPlaceEvery;
  double sinceCheck_ = 0;
  double handTime_ = 0;
  Nudge nudge_;
  Vec2 screenSize_{};
  std::vector<Handle<Behaviour>> others_;   // the screen's widgets, gathered when objects come or go
  std::vector<Handle<Behaviour>> buttons_;  // the buttons among them, checked more often
  std::size_t seen_[2] = {0, 0};        // behaviours on the two scenes when they were gathered
  bool wasAway_ = true;
};

// Adds the speaker and the ghost hand, on a canvas of their own above the screen's.
PromptButton& buildPromptButton(Scene& s, Screen& screen);

}  // namespace kt

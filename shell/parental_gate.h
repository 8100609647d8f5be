#pragma once
// A gate for grown-ups in front of anything that leaves the app (store pages, the privacy
// policy): a two-digit number written in words ("Type forty-seven"), never spoken, typed on a
// number pad. A guess is right one time in a hundred; after two wrong answers the pad rests
// for ten seconds of real time. The shade around the card, Escape and the close key close it,
// and for a moment after closing the gate still takes touches, so that a quick second tap
// never lands on the menu beneath.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"

namespace kt {

class Scene;

class ParentalGate : public Behaviour {
  KT_BEHAVIOUR(ParentalGate)
 public:
  static constexpr int kWrongBeforeRest = 2;
  static constexpr double kRestSeconds = 10;
  static constexpr double kGuardSeconds = 0.4;
  static constexpr double kNoticeSeconds = 3;

  Handle<GameObject> shade;     // the dim and the card: shown while the gate is open
  Handle<GameObject> guard;     // a clear cover that takes touches just after closing
  Handle<GameObject> question;  // its text: "Type forty-seven"
  Handle<GameObject> entry;     // its text: the digits typed so far
  Handle<GameObject> message;   // its text: a wrong answer, the rest's countdown
  Handle<GameObject> notice;    // a short message on the screen when the way out failed
  std::vector<Handle<GameObject>> keys;  // the digit keys 0..9, then back and OK
  int answer = 0;               // 10..99
  std::string typed;
  int wrongAnswers = 0;

  // Shows the gate with a new number; `then` runs after a right answer and says whether the
  // way out opened. When it did not, the notice says so.
  void Ask(std::function<bool()> then);
  void Key(int digit);
  void Back();
  void OK();
  void Close();
  bool isOpen() const;
  bool resting() const;
  void update() override;
  void describe(Fields& f) override;

 private:
  void newNumber();
  void showTyped();
  void showMessage(const std::string& text);
  void showRest();
  void setKeysOn(bool on);
  double now() const;
  std::function<bool()> pending_;
  double restUntil_ = -1;
  double guardUntil_ = -1;
  double noticeUntil_ = -1;
  int restShown_ = -1;
};

// Builds the hidden gate under `canvas`, drawn above it.
ParentalGate& buildParentalGate(Scene& scene, GameObject& canvas);

}  // namespace kt

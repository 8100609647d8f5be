#pragma once
// A full-screen house ad on the screen. The interstitial's close button (small, in a
// corner) works only after `closeAfter` seconds; a rewarded card counts `playSeconds` down
// and earns its reward at the end, and none when closed before. The card counts on
// unscaled time: the game is paused underneath.
#include <functional>

#include "platform/core/behaviour.h"

namespace kt::house {

class HouseAdCard : public Behaviour {
  KT_BEHAVIOUR(HouseAdCard)
 public:
  bool rewarded = false;
  float closeAfter = 5;    // seconds until the close button works
  float playSeconds = 10;  // rewarded: seconds until the reward
  Handle<GameObject> countdown;    // a text
  Handle<GameObject> closeButton;  // its picture shows once it works
  std::function<void(bool earned)> onFinished;
  std::function<void()> onClicked;

  float elapsed() const { return elapsed_; }
  bool closable() const { return elapsed_ >= closeAfter; }
  void Close();
  void Click();
  void update() override;
  void describe(Fields& f) override;

 private:
  void finish(bool earned);
  void refresh();
  float elapsed_ = 0;
  bool finished_ = false;
  int shownSecond_ = -1;
};

}  // namespace kt::house

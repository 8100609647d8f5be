#pragma once
// Short messages over everything, gone by themselves: the way the ad service tells the
// child's grown-up that no video is there.
#include <string>

#include "platform/core/behaviour.h"

namespace kt {

class ToastService : public Behaviour {
  KT_BEHAVIOUR(ToastService)
 public:
  float longSeconds = 3.5f;  // a long toast
  Handle<GameObject> band;   // the shown band, with a text among its children

  // `picture` (an emoji) and `spoken` are for a child who cannot read; both may be empty.
  void ShowLong(const std::string& text, const std::string& picture = "", const std::string& spoken = "");
  const std::string& lastText() const { return lastText_; }
  void update() override;
  void describe(Fields& f) override;

 private:
  std::string lastText_;
  double hideAt_ = -1;  // unscaled time: a toast also goes while the game is paused
};

}  // namespace kt

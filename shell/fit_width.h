#pragma once
// Keeps a row of widgets inside the screen's width. A layout is made for a canvas at least
// `width` units wide; on a narrower one (4:3, or a screen making room for a banner) the widgets'
// offsets and widths across shrink alike, so that nothing touches the edges or each other.
// Heights and what the widgets hold stay as they are.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/math/math.h"

namespace kt {

class GameObject;
class RectTransform;

class FitWidth : public Behaviour {
  KT_BEHAVIOUR(FitWidth)
 public:
  float width = 0;  // canvas units the row needs across, its margins included
  float fixed = 0;  // of those, what does not shrink (margins, widgets that keep their width)

  // Records the widget's offset and size as laid out now; `across`: its width shrinks too.
  void add(GameObject& widget, bool across = true);
  // The share of their own size the widgets have now (1 on a wide enough screen).
  float share() const { return share_; }

  void start() override { follow(); }
  void lateUpdate() override { follow(); }  // the screen or the banner may change

 private:
  struct Widget {
    Handle<RectTransform> rect;
    Vec2 offset, size;
    bool across;
  };
  void follow();
  std::vector<Widget> widgets_;
  float share_ = 1;
  bool applied_ = false;
};

}  // namespace kt

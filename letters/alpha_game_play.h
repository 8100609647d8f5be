#pragma once
// The letter introduction: the letter shown and spoken, its three pictures one by one, each
// spoken by name, then the Next button to the tracing screen.
#include <vector>

#include "platform/core/resources.h"
#include "shell/screen.h"

namespace kt::letters {

class AlphaGameController : public Behaviour {
  KT_BEHAVIOUR(AlphaGameController)
 public:
  std::vector<Sprite> itemSprites;  // three per letter, named by their word
  Handle<GameObject> itemImage;     // its children, in order, receive the pictures
  Handle<Text> alphabetTxt;
  int itemsPerLevel = 3;
  Handle<Text> guidanceTxt;
  int n = 0, m = 0, num = 0;

  void start() override;
  void GenerateItem();
  void describe(Fields& f) override;
};

// Next and Home of the introduction.
class AlphaUIController : public Screen {
  KT_BEHAVIOUR(AlphaUIController)
 public:
  static AlphaUIController* instance() { return instance_.get(); }
  Handle<GameObject> nextBt;
  Handle<GameObject> nextText;
  Handle<AudioSource> audioSrc;
  Handle<GameObject> loadingImg;

  AlphaUIController();
  void awake() override { instance_ = this; }
  void ActivateNextBtn();
  void Next();
  void Home();

 protected:
  void opened() override;
  void describeScreen(Fields& f) override;

 private:
  static inline Handle<AlphaUIController> instance_;
};

// On a picture: touchable from 5 s after it starts; a touch says its word again with a wobble.
class Items : public Behaviour {
  KT_BEHAVIOUR(Items)
 public:
  static constexpr float kDelay = 5;
  void start() override { invoke("AddRaycast", kDelay); }
  void AddRaycast();
  void onPointerDown(const PointerEvent&) override;
  void describe(Fields& f) override;
};

void buildAlphaGamePlay(Scene& s);

}  // namespace kt::letters

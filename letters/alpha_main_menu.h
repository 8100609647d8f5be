#pragma once
// The alphabet menu: 26 big letter buttons, a lock on each letter not yet unlocked, the coins,
// and Back to the indoor games hub. A letter opens its lesson with the introduction.
#include <vector>

#include "shell/screen.h"

namespace kt::letters {

class AlphaMainMenu : public Screen {
  KT_BEHAVIOUR(AlphaMainMenu)
 public:
  Handle<GameObject> levelButtons;          // the 26 letter buttons, A to Z
  std::vector<Handle<GameObject>> lockIcons;  // the lock of letter i, the first child of its button
  AudioClip lockSound;
  Handle<Text> coinsTxt;
  int unlockLevelNum = 0;
  Handle<AudioSource> audioSrc;
  Handle<GameObject> loadingImg;

  AlphaMainMenu();
  // itemNumber: the position of the letter's first picture, 3 x its index.
  void OpenLevel1(int itemNumber);
  void Back();
  void SpeakWords();

 protected:
  void opened() override;
  void describeScreen(Fields& f) override;

 private:
};

void buildAlphaMainMenu(Scene& s);

}  // namespace kt::letters

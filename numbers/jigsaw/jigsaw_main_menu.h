#pragma once
// The jigsaw menu: a difficulty, then one of ten pictures, shown one after another; a picture
// opens once the one before it is solved.
#include <string>
#include <vector>

#include "platform/core/resources.h"
#include "shell/screen.h"

namespace kt {

class JigsawMainMenu : public Screen {
  KT_BEHAVIOUR(JigsawMainMenu)
 public:
  static constexpr float kRevealEvery = 0.1f;

  std::vector<Sprite> animalIcons;
  Handle<GameObject> itemSelectionPanel, coinsTxt, loadingImg;
  Handle<AudioSource> audioSrc;
  int childNUm = 0;
  std::string levelName;
  Handle<GameObject> items;

  JigsawMainMenu();
  void OpenItemSelection(std::string difficultyType);
  void ActivateItem();
  void OpenLevel(std::string levelNum);
  void BackFromLevels();
  void Back();

 protected:
  void opened() override;
  void describeScreen(Fields& f) override;
};

}  // namespace kt

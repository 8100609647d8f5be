/*
 * Declares the board's screen, which other code reaches through instance() to report a solved
 * board. The templates, panels and sprites are handed in from outside; the code checks them before
 * use, so an absent one skips its part of the celebration.
 */
#pragma once
// The jigsaw board's screen: the completion (whole picture, celebration, reward, the next
// picture unlocked), Next, Replay, Home and the switch of difficulty.
#include <string>
#include <vector>

#include "platform/core/resources.h"
#include "platform/core/template.h"
#include "shell/screen.h"

namespace kt {

class JigsawUIController : public Screen {
  KT_BEHAVIOUR(JigsawUIController)
 public:
  // Has to equal the size of jigsaw::kPictures: Next wraps at this count, and the larger reward
  // starts when the saved progress reaches it.
  static constexpr int kPictures = 10;
  static constexpr int kAllOpenReward = 100;
  static constexpr float kEndImageSeconds = 2;
  static constexpr int kInterstitialEvery = 3;

  TemplateRef endImage_prefab, finalImage_prefab, levelCmpParticle;
  std::vector<TemplateRef> levelEnd_prefab;
  Handle<GameObject> LevelCmpPanle, numberSelectionPanel, bgImage;
  std::vector<Sprite> bgs;
  int coinsPerLevel = 20;
  Handle<GameObject> loadingImg;

  // Built in opened from the chosen picture number and used by LevelCompleted to load the whole
  // picture.
  std::string originalImagePath;
  Handle<GameObject> endImg;
  int reward = 0;
  Handle<AudioSource> audioSrc;

  JigsawUIController();
  static JigsawUIController* instance() { return instance_.get(); }
  void LevelCompleted();
  void Home();
  void Next();
  void Replay();
  void NumberSelection();
  void OpenLevel(std::string difficultyType);
  void Back();

 protected:
  void opened() override;
  void describeScreen(Fields& f) override;

 private:
  void board(Interstitial ad);
  static inline Handle<JigsawUIController> instance_;
};

}  // namespace kt

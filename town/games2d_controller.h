#pragma once
// The indoor games hub: eight big game buttons, seven of them bought once with coins. A locked
// game offers to unlock it (or, short of coins, warns and offers a rewarded video worth 200).
#include <string>
#include <vector>

#include "progress/player_data.h"
#include "shell/screen.h"

namespace kt {

class Games2dController : public Screen {
  KT_BEHAVIOUR(Games2dController)
 public:
  static constexpr int kRewardCoins = 200;
  static Games2dController* instance() { return instance_.get(); }

  std::vector<int> coinsForLevels;             // price of progress entries 0..6
  std::vector<Handle<GameObject>> coinImg;     // lock icon of entry k
  Handle<GameObject> loadigImg;
  Handle<GameObject> coinWarningPanel;
  Handle<GameObject> unlockLvlPanel;           // child 1 of its child 0: the price label
  Handle<Text> coinsTxt;
  Handle<AudioSource> audioSrc;
  std::vector<std::string> gameNames;
  PlayerData data;
  int gameNumber = 0;
  int lvlIndex = 0;
  std::string nameOfGame;
  // The offer and the warning show the game they are about: its picture, by list position.
  std::vector<std::string> gamePictures;
  std::vector<Handle<Image>> offerPictures;

  Games2dController();
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

  void OpenGame(std::string gameName);
  void UnlockAndOpenLevel();
  void HideLvlUnlockPanel();
  void ShowRewardedAdd();
  void Later();
  void Back();
  void Exit();
  void AddReward();

  // The progress entry of a game: none (-1) for the spelling game, 6 for unknown names.
  int entryOf(const std::string& gameName) const;
  bool offerOpen() const { return offer_.open; }

 protected:
  void opened() override;
  void describeScreen(Fields& f) override;
  void leaveFailed() override;

 private:
  // What the unlock offer on screen is for, fixed when it is shown.
  struct Offer {
    bool open = false;
    int entry = -1;
    int price = 0;
    std::string scene;
  };
  void open(const std::string& scene, bool clicked);
  void showPictureOf(int position);
  void showLocks();
  void showCoins();
  int price(int entry) const;
  int balance() const;

  static inline Handle<Games2dController> instance_;
  Offer offer_;
  int rewardListener_ = 0;
};

void buildGames2dScene(Scene& s);

}  // namespace kt

#pragma once
// The main menu: coin balance, the mute switch, links for grown-ups and the Play button.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/resources.h"
#include "shell/screen.h"

namespace kt {

class ParentalGate;
class Scene;

class FinalMainMenu : public Screen {
  KT_BEHAVIOUR(FinalMainMenu)
 public:
  static inline bool isfirsttimeplay = false;

  std::vector<Sprite> soundSprites;  // 0 sound on, 1 muted
  Handle<GameObject> soundBtn;
  Handle<GameObject> coinsTxt;
  Handle<GameObject> loadigImg;
  Handle<AudioSource> audioSrc;
  int isSoundOn = 0;  // 1 means muted, as the "Sound" preference
  std::string storeListingLink;
  std::string developerPageLink;
  Handle<ParentalGate> gate;
  Handle<GameObject> adsBtn;  // the grown-ups' switch that turns ads off and on

  FinalMainMenu()
      : Screen({.banner = Banner::MainMenu, .honoursMute = true, .click = ClickSound::OwnSource,
                .overlay = &loadigImg, .clickSource = &audioSrc, .promptButton = false}) {}
  void Play();
  // The leaving routine of Play: the overlay, then the room after `seconds`.
  void HideLoadingImage(float seconds);
  void SoundController();
  void OpenPrivacy();
  void RateUs();
  void MoreApps();
  void AdsSwitch();
  // Behind the gate: the parents' page.
  void Parents();

 protected:
  void opened() override;
  void describeScreen(Fields& f) override;

 private:
  void showSoundState();
  void showAdsState();
  void behindGate(std::function<bool()> then);
};

void buildMainMenuScene(Scene& scene);

}  // namespace kt

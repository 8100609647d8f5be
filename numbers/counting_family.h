#pragma once
// What the four balloon and ball screens share: the sound button, the ten poppable balloon
// images, the progress slider, the level-complete panel with its reward line, Home.
#include <string>
#include <vector>

#include "platform/core/renderables.h"
#include "platform/core/template.h"
#include "platform/core/ui.h"
#include "shell/screen.h"
#include "shell/reward_line.h"

namespace kt {

// Coins for the level that brings the counter to `n`: `base` × n up to 8, then 100.
int levelReward(int n, int base);

// Spawns an effect template at a world point (keeping the template's own depth when
// `keepDepth`) and removes it after `seconds`.
GameObject* spawnEffect(Scene& s, const TemplateRef& t, Vec3 at, float seconds, bool keepDepth = true);
// The same over the user interface, at the middle of `parent`; 0 s: kept until removed.
GameObject* spawnUiEffect(Scene& s, const TemplateRef& t, GameObject& parent, float seconds, Vec2 anchor = {0.5f, 0.5f});

class CountingFamilyScreen : public Screen {
 public:
  CountingFamilyScreen();

  std::vector<Sprite> soundSprites;              // [0] sound on, [1] sound off
  std::vector<Handle<GameObject>> balloonImages; // ten, popped by PopBalloon0 … PopBalloon9
  int coinsByLvlCmp = 10;
  Handle<GameObject> levelCmpPanel;              // child 0: the reward text
  Handle<GameObject> starsImg;
  Handle<Slider> slider;
  Handle<GameObject> soundBtn, homeBtn;
  Handle<GameObject> loadingImg;
  Handle<Text> targetNumTxt;
  std::string promptLead;                        // spoken before the target: "Find the letter "
  int isSoundOn = 0;                             // 1: muted
  int reward = 0;
  Handle<GameObject> levelUppart;

  void ControllSound();
  // The target card, touched: the prompt again, for a child who cannot read it yet.
  void SayTarget();
  void PopBalloon(int k);
  void PopBalloon0() { PopBalloon(0); }
  void PopBalloon1() { PopBalloon(1); }
  void PopBalloon2() { PopBalloon(2); }
  void PopBalloon3() { PopBalloon(3); }
  void PopBalloon4() { PopBalloon(4); }
  void PopBalloon5() { PopBalloon(5); }
  void PopBalloon6() { PopBalloon(6); }
  void PopBalloon7() { PopBalloon(7); }
  void PopBalloon8() { PopBalloon(8); }
  void PopBalloon9() { PopBalloon(9); }
  // A tap on a right balloon, while the level is being played.
  Nudge nudge() const override;

 protected:
  void describeScreen(Fields& f) override;
  // "Sound" into isSoundOn, the icon and the volume.
  void applySound();
  void showSoundIcon();
  // The reward added to "coins" and written on the panel, which is then shown.
  void payReward(int coins);
  void showPanel();
  // The click is the sound player's; Home always asks for an interstitial.
  void leaveTo(const char* scene, bool interstitial);
  void removeAnswers();
  // The slider with its backing card.
  void showSlider(bool on);
};

// The layout of a family screen. `C` derives from CountingFamilyScreen.
struct FamilyLook {
  Color sky;
  std::string prompt;        // above the target, "Find"
  float cameraY = 0;         // the ball games look a little higher, to centre the balls' box
};

// The parts built around a screen's controller: camera with its wobble, sound player, music,
// the interface (Home, sound, slider, target, ten balloons, panel). Returns the canvas.
GameObject& buildFamilyFrame(Scene& s, CountingFamilyScreen& screen, const FamilyLook& look);
// The effect templates the games spawn.
TemplateRef confettiEffect();
TemplateRef starsEffect();
TemplateRef sparksEffect();
// Effects over the user interface.
TemplateRef uiConfettiEffect();
TemplateRef uiStarsEffect();

}  // namespace kt

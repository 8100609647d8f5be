/*
 * Declares the screen that scores answers on a slider, completes the level and leaves for the next
 * one or for home. Its flags are static so that the balloon spawner and the sound player can read
 * them without a handle to the screen.
 */
#pragma once
// The balloon counting screen: the slider, level completion and the buttons.
#include "numbers/counting_family.h"

namespace kt {

class CountingUIController : public CountingFamilyScreen {
  KT_BEHAVIOUR(CountingUIController)
 public:
  Handle<GameObject> helicopter;
  Handle<Text> levelTxt;
  TemplateRef wrongStars_prefab, levelUp_particle;

  static inline bool isLevelComplete = false;
  static inline bool isLevelCompleteSound = false;
  static inline Handle<CountingUIController> instance;

  void awake() override { instance = this; }

  void AddSliderValue();
  void SubtractSliderValue();
  void IncreaseSliderValue();
  void LevelCompleted();
  void Next();
  void Home();

  static void addStatics(Engine& e);

 protected:
  void opened() override;
  void describeScreen(Fields& f) override;
};

}  // namespace kt

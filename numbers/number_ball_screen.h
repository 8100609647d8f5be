#pragma once
// What the two ball games share: the balls placed on fixed spots, the slider that counts the
// right taps, the short pause with stars before the level-complete panel.
#include <string>
#include <vector>

#include "numbers/counting_family.h"

namespace kt {

class BallFamilyScreen : public CountingFamilyScreen {
 public:
  std::vector<Handle<GameObject>> positions;
  std::vector<int> noOfItems;  // [0] the first level, then the others
  TemplateRef ball_prefab, stars_prefab, levelUp_partcle;
  Handle<Text3D> ballText;
  std::vector<Handle<GameObject>> correctBalls;
  int correctBallCount = 0;
  int totalItems = 0;
  Handle<GameObject> ball, stars;
  std::vector<Sprite> ballSprites;  // the balls' colours, in turn

  static constexpr float kFirstBalls = 0.1f, kStepAfter = 2, kCompleteAfter = 0.1f, kPanelAfter = 0.5f;

  void GenerateBalls();
  void AddSliderValue();
  void SubtractSliderValue();
  void ChangeSliderValue();
  void LevelCompleted();
  void LevelUp();
  void Home();

 protected:
  void opened() override;
  void describeScreen(Fields& f) override;
  // The game's own parts.
  virtual const char* levelKey() const = 0;
  virtual int checkValue() const = 0;
  virtual void prepare() = 0;                 // target and prompt
  virtual void label(GameObject& b, int k) = 0;  // tag and text of ball k
  virtual int completeLevel() = 0;            // stores the counter, returns the reward

 private:
  bool completed_ = false;  // a level completes once
};

}  // namespace kt

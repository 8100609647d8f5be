#pragma once
// The letter tracing screen: spawns the lesson's letter for the stage, turns the finger into
// filled strokes (radial, linear and point fills, a stroke begun only on its start point),
// and moves the lesson on when the letter is finished: small letter, picture choice, the
// second pass, then coins, the next letter unlocked and back to the alphabet menu.
#include <optional>
#include <vector>

#include "platform/core/template.h"
#include "platform/world/physics2d.h"
#include "shell/screen.h"

namespace kt::letters {

class Path;
class Shape;
class CompoundShape;

class GameManager1 : public Screen {
  KT_BEHAVIOUR(GameManager1)
 public:
  static inline int levelNum = 0;
  static CompoundShape* compoundShape();

  bool isRunning = true;
  // "careful" tracing, the grown-ups' choice: a finger more than kCarefulReach stroke widths
  // from the stroke's line lets go of it, as a lifted finger does.
  bool carefulTracing = false;
  static constexpr float kCarefulReach = 1.5f;
  int coinsEarnedPerLvl = 10;
  int coinsOnGameCmp = 100;
  std::vector<TemplateRef> shapePrefabCapital, shapePrefabSmall;
  Handle<GameObject> levelCmpPanel;  // its first child holds the reward text
  TemplateRef levelUpPartcles_prefab;
  Handle<Text> headerText;
  Handle<Path> path;
  Handle<GameObject> shapeParent;
  Handle<Shape> shape;
  Handle<Image> pathFillImage;
  Vec3 clickPostion{};
  Vec2 direction{};
  float angle = 0, angleOffset = 0, fillAmount = 0, clockWiseSign = 1;
  Handle<GameObject> hand;  // the pointer hand, an image that follows the finger
  float targetQuarter = 90;
  Handle<GameObject> shapeGameObject;
  std::optional<PointHit2D> hit2d;
  int reward = 0;
  Handle<GameObject> loadingImg;
  Handle<AudioSource> audioSrc;

  GameManager1();
  void awake() override {
    targetQuarter = 90;
    CreateShape();
  }
  void update() override;

  void CreateShape();
  void ResetPath();
  void StartAutoTracing(Shape* s);
  void PlayCorrectSFX();
  void Home();
  void ResetShape();
  void EnableGameManager() { isRunning = true; }
  void DisableGameManager() { isRunning = false; }
  void EnableHand() { showHand(true); }
  void DisableHand() { showHand(false); }
  void LoadTraceAlphabet();
  void LoadChooseGamePlay();
  void ShowLevelUpPanel();
  void GoToMain();

  // Where the pointer is in the world (depth 0).
  Vec3 pointerWorld() const;
  // The stage has moved on (or the lesson ended) in this visit.
  bool stageDone() const { return stageDone_; }
  // A trace along the next stroke's line (a tap on a dot).
  Nudge nudge() const override;

 protected:
  void opened() override;
  void describeScreen(Fields& f) override;

 private:
  void OnStartHitCollider(const PointHit2D& hit);
  void letGo();
  bool strayed(const Path& p) const;
  void radialFill();
  void linearFill();
  void pointFill();
  void CheckPathComplete();
  bool CheckShapeComplete() const;
  void OnShapeComplete();
  void showHand(bool on);
  void leaveFor(const char* scene, Interstitial ad = Interstitial::Never);

  static inline Handle<CompoundShape> compoundShape_;
  bool stageDone_ = false;
};

void buildTraceAlphabet(Scene& s);

}  // namespace kt::letters

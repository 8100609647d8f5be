#pragma once
// Picture matching: a row of outline places and one picture offered at a time; the child
// drags each picture onto its outline. A right drop snaps it in with bubbles and praise, and
// 1.5 s later the next picture comes; a wrong drop sends it back.
#include <string>
#include <vector>

#include "platform/core/template.h"
#include "shell/screen.h"

namespace kt {

class GameController : public Screen {
  KT_BEHAVIOUR(GameController)
 public:
  static constexpr float kSnapWindow = 0.5f;  // on each axis
  static constexpr float kNextDelay = 1.5f;
  static constexpr float kBubbleSeconds = 5;
  static constexpr int kFirstDrawnEntry = 3;

  std::vector<TemplateRef> spriteOriginal;
  std::vector<TemplateRef> spritePlaces;
  std::vector<int> totalItemsNumber;
  std::vector<Vec2> placepositions;
  std::vector<std::string> aplauseString;
  TemplateRef bubbles_prefab;
  Handle<GameObject> targetParent, placesParent;
  Handle<GameObject> loadingImg;

  static inline bool isLocked = false;
  static inline bool isLevelCmplete = false;
  Vec2 initialPosition{};
  Handle<GameObject> targetSprite, targetPlace, doneSprite, donePlace, bubbles;
  int itemsInALevel = 0;
  int targetNum = 0;
  int t = 0;
  std::vector<int> targets;
  std::vector<int> numberList;

  GameController();
  void update() override;
  void InstanceSprite();
  void DestroySprites();
  void leaveTo(ScreenExit exit) { leave(std::move(exit)); }
  // A drag of the offered picture onto its outline.
  Nudge nudge() const override;

 protected:
  void opened() override;
  void describeScreen(Fields& f) override;

 private:
  void offer(int index);
  void drop();
};

}  // namespace kt

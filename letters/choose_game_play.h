#pragma once
// The picture choice in the middle of a letter's lesson: three turns of three pictures, one
// that begins with the letter and two that do not. The right one gets a tick and stars; a
// wrong one only sounds an error. After the third turn the lesson goes back to tracing.
#include <string>
#include <vector>

#include "platform/core/resources.h"
#include "platform/core/template.h"
#include "shell/screen.h"

namespace kt::letters {

class ChooseGameController : public Behaviour {
  KT_BEHAVIOUR(ChooseGameController)
 public:
  static ChooseGameController* instance() { return instance_.get(); }

  std::vector<Sprite> images_prefabs;  // three per letter, named by their word
  Handle<GameObject> canvs;            // holds the turn's frame
  TemplateRef itemsParent;             // the frame: three slots
  TemplateRef correct_Prefab, correctParticle_prefab;
  int itemsPerLevel = 3;
  Handle<Text> guidancetxt;
  int itemNum = 0;
  Handle<GameObject> correct, frame, correctParticle, matchItem, otherItem;
  int itemsgenerated = 0, matchCount = 0;
  std::vector<int> randomsList, matchedItemRadomList;
  int i = 0;
  bool levelsUp = false, isChecked = false;
  int numOfFrame = 0, lastOtherItemNumber = 0;
  Vec2 pictureSize{230, 230};

  void awake() override { instance_ = this; }
  void start() override;
  void GenerateOtherItem();
  void ItemMatched();
  void OtherItemHit();
  void GenerateCorrectParticle();
  void GenerateNextTurn();
  void describe(Fields& f) override;

 private:
  void newFrame();
  int freeSlot(const std::vector<int>& taken);
  GameObject& place(int position, int slot, void (ChooseGameController::*onPress)());
  static inline Handle<ChooseGameController> instance_;
};

class ChooseUIController : public Screen {
  KT_BEHAVIOUR(ChooseUIController)
 public:
  static ChooseUIController* instance() { return instance_.get(); }
  static inline std::string alphabet;
  static inline int levelNumber = 0;

  Handle<Text> alphabetTxt;
  Handle<AudioSource> audioSrc;
  Handle<GameObject> loadingImg;

  ChooseUIController();
  void awake() override { instance_ = this; }
  void update() override;
  void Home();
  // The game is over: back to the tracing screen for the second pass.
  void BackToTracing();

 protected:
  void opened() override;
  void describeScreen(Fields& f) override;

 private:
  static inline Handle<ChooseUIController> instance_;
};

void buildChooseGamePlay(Scene& s);

}  // namespace kt::letters

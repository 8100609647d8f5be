#pragma once
// The spelling game: one word a load. The picture of the word, the word said with its first
// letter, the word's letters scattered as tiles and one empty place per letter. The child
// drags the letters onto the places in the word's order; only the current letter's tile and
// place take part at any time.
#include <string>
#include <vector>

#include "platform/core/template.h"
#include "shell/screen.h"

namespace kt {

class SpellGameController : public Screen {
  KT_BEHAVIOUR(SpellGameController)
 public:
  static constexpr float kSpeakDelay = 0.5f;
  static constexpr float kLevelEndDelay = 1.3f;

  std::vector<TemplateRef> items;
  std::vector<TemplateRef> alphabets;
  std::vector<Handle<GameObject>> alphabetPositions;
  std::vector<TemplateRef> place_prefabs;
  std::vector<Handle<GameObject>> placePositions;
  Handle<GameObject> placesParent, alphaParent;
  Handle<GameObject> loadingImg;

  static inline int spellcount = 0;
  static inline int isMatchCount = 1;
  std::vector<int> numberList;
  std::vector<TemplateRef> placeObjs;
  Handle<GameObject> item, alphabet;
  TemplateRef place;
  std::string spelllings, speakString;

  SpellGameController();
  void update() override;
  void SpeakWord();
  void LevelEndSound();
  // The word said again: the child touched its picture.
  void SayWord();
  // The panel's buttons leave through here, with the screen's overlay.
  void leaveTo(ScreenExit exit) { leave(std::move(exit)); }

 protected:
  void opened() override;
  void describeScreen(Fields& f) override;

 private:
  void openLetter(std::size_t k);
};

}  // namespace kt

#pragma once
// The grown-ups' page, behind the gate: what the children played at a glance (letters traced,
// words, levels, jigsaws, outdoor games, coins, time each day of the last two weeks) and the
// grown-ups' choices (daily play time, left-handed controls, tracing, ads, sound, a reset of
// the progress behind a second confirmation). Its figures come from the activity file and the
// preferences; nothing here is in the save file.
#include <array>
#include <vector>

#include "shell/screen.h"

namespace kt {

class Scene;
struct ActivitySummary;

class ParentsPage : public Screen {
  KT_BEHAVIOUR(ParentsPage)
 public:
  static constexpr int kDays = 14;
  static constexpr int kLetters = 26;

  Handle<GameObject> loadingImg;
  std::array<Handle<GameObject>, kLetters> letterCells;  // panels, a letter's text as child 0
  std::array<Handle<GameObject>, kDays> bars;            // oldest first, the last is today
  Handle<GameObject> lettersTxt, wordsTxt, levelsTxt, ballsTxt, lettersGameTxt, jigsawTxt, outdoorTxt, coinsTxt, todayTxt;
  Handle<GameObject> timeBtn, handBtn, tracingBtn, adsBtn, soundBtn;
  Handle<GameObject> confirmPanel;
  float barHeight = 200;  // canvas units of the longest day

  ParentsPage() : Screen({.click = ClickSound::OwnSource, .overlay = &loadingImg, .promptButton = false}) {}
  void Back();
  // The next daily play time of the choices.
  void DailyTime();
  void LeftHanded();
  void Tracing();
  void AdsSwitch();
  void SoundSwitch();
  // Asks first; ConfirmReset forgets, CancelReset keeps.
  void ResetProgress();
  void ConfirmReset();
  void CancelReset();

 protected:
  void opened() override;
  void describeScreen(Fields& f) override;

 private:
  void showFigures();
  void showSettings();
  void showSummary(const ActivitySummary& a);
};

void buildParentsPageScene(Scene& scene);

}  // namespace kt

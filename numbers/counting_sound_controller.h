#pragma once
// The sound player of the balloon and ball games. Any object raises a class-wide request
// flag; the player serves each raised flag once on its next frame, in a fixed order, so
// several raises within a frame give one sound. A scene load lowers every flag: a request of
// one screen is never served in the next.
#include <string>
#include <vector>

#include "platform/core/components.h"

namespace kt {

class CountingSoundController : public Behaviour {
  KT_BEHAVIOUR(CountingSoundController)
 public:
  // Clip indices.
  enum Clip { kButton = 0, kPerfect = 1, kWrong = 2, kLevelComplete = 3, kStar = 4, kBalloonPop = 5 };

  std::vector<AudioClip> soundClips;         // six, indexed by Clip
  std::vector<std::string> aplauseStrings;   // praise spoken on every third right answer
  Handle<GameObject> bgSound;                // the background music, with its own source
  Handle<GameObject> cam;                    // the camera, with the wobble played on a wrong answer
  Handle<AudioSource> audioSrc;
  int i = 0;                                 // right answers heard in this scene

  static inline bool isButtonClicked = false;
  static inline bool isPerfectPop = false;
  static inline bool isWrongPop = false;
  static inline bool isTutorialCmp = false;
  static inline bool isBalloonPop = false;
  static inline Handle<CountingSoundController> instance;

  void awake() override;
  void start() override;
  void update() override;
  void StarSound();
  void describe(Fields& f) override;

  // The scripted mode reads and raises the flags by name.
  static void addStatics(class Engine& e);

 private:
  void play(Clip c);
  void showMusic();
};

// The volume these screens start with: 1, or 0 while "Sound" is 1. Every start-up volume
// write of the family goes through here, so the order in which the screen's behaviours start
// cannot let a muted game play aloud.
void applySoundSwitch(Engine& e);

}  // namespace kt

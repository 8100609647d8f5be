/*
 * Plays the sounds that other classes ask for by raising static flags. Each update checks the
 * flags, plays or speaks, and lowers them, so several requests of one kind within a frame give one
 * sound. The saved settings drive the rest: applySoundSwitch sets the overall volume, and
 * showMusic switches the music object on or off.
 */
#include "numbers/counting_sound_controller.h"

#include "numbers/counting_ui_controller.h"
#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"
#include "platform/world/tween_animation.h"
#include "shell/keys.h"

namespace kt {

// The setting is stored as "muted": 0 means sound on, anything else silence.
void applySoundSwitch(Engine& e) {
  bool muted = e.prefs().getInt(keys::kSound) != 0;
  e.setGlobalVolume(muted ? 0.f : 1.f);
  e.setMasterMute(muted);
}

void CountingSoundController::addStatics(Engine& e) {
  auto& s = e.statics();
  s.addRequestFlag(kClassName, "isButtonClicked", isButtonClicked);
  s.addRequestFlag(kClassName, "isPerfectPop", isPerfectPop);
  s.addRequestFlag(kClassName, "isWrongPop", isWrongPop);
  s.addRequestFlag(kClassName, "isTutorialCmp", isTutorialCmp);
  s.addRequestFlag(kClassName, "isBalloonPop", isBalloonPop);
}

// A later controller takes the place of an earlier one as `instance`.
void CountingSoundController::awake() { instance = this; }

void CountingSoundController::start() {
  i = 0;
  if (!audioSrc) audioSrc = get<AudioSource>();
  applySoundSwitch(engine());
  // Comes before the play below, which needs the music object already switched to its right state.
  showMusic();
  if (GameObject* m = bgSound.get(); m && m->activeSelf())
    if (auto* src = m->get<AudioSource>(); src && !src->isPlaying()) src->play();
}

// A clip beyond the end of soundClips, or a missing source, is silently skipped, so the list must
// follow the order of Clip.
void CountingSoundController::play(Clip c) {
  if (AudioSource* src = audioSrc.get(); src && static_cast<std::size_t>(c) < soundClips.size())
    src->playOneShot(soundClips[static_cast<std::size_t>(c)]);
}

void CountingSoundController::showMusic() {
  if (GameObject* m = bgSound.get()) {
    bool on = engine().prefs().getInt(keys::kMusic) == 0;
    // Switches only on a change, as this runs every frame.
    if (m->activeSelf() != on) m->setActive(on);
  }
}

void CountingSoundController::update() {
  if (isButtonClicked) {
    play(kButton);
    isButtonClicked = false;
  }
  if (isPerfectPop) {
    // Pops 1 and 2 play the clip and pop 3 speaks a random praise, then the same again; without
    // praise strings it is the clip each time.
    ++i;
    if (i % 3 != 0 || aplauseStrings.empty()) play(kPerfect);
    else engine().speak(aplauseStrings[static_cast<std::size_t>(engine().random().range(0, static_cast<int>(aplauseStrings.size())))]);
    invoke("StarSound", 1.5f);
    isPerfectPop = false;
  }
  if (isWrongPop) {
    play(kWrong);
    if (GameObject* c = cam.get())
      if (auto* t = c->get<TweenAnimation>()) t->play();
    isWrongPop = false;
  }
  // Either flag ends the music and plays the closing clip; both are lowered together, so it sounds
  // once.
  if (CountingUIController::isLevelCompleteSound || isTutorialCmp) {
    if (GameObject* m = bgSound.get())
      if (auto* src = m->get<AudioSource>()) {
        // A playing loop keeps the volume it started with: stop it too.
        src->volume = 0;
        src->stop();
      }
    play(kLevelComplete);
    CountingUIController::isLevelCompleteSound = false;
    isTutorialCmp = false;
  }
  if (isBalloonPop) {
    play(kBalloonPop);
    isBalloonPop = false;
  }
  // Checked each frame, so a change of the music setting takes effect without anyone calling this
  // class.
  showMusic();
}

void CountingSoundController::StarSound() { play(kStar); }

void CountingSoundController::describe(Fields& f) {
  using T = CountingSoundController;
  f.field("soundClips", &T::soundClips)
      .field("aplauseStrings", &T::aplauseStrings)
      .field("bgSound", &T::bgSound)
      .field("cam", &T::cam)
      .field("audioSrc", &T::audioSrc)
      .field("i", &T::i)
      .field("instance", instance)
      .speech()
      .op("StarSound", &T::StarSound);
}

}  // namespace kt

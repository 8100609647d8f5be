#pragma once
// The screen layer: what every screen controller repeats, written once.
//
// When the screen starts: the banner it asks for, the global volume (1, or 0 where the screen
// honours the "Sound" switch and it is on), its own loading overlay hidden and its click
// source found; then the screen's own steps, opened(). It offers the click, leaving through
// the one leaving routine (screen_exit.h) with the screen's click, overlay and silence filled
// in, the way back when the next scene cannot be loaded, and the shared Pause / Resume /
// Menu / OK operations over the screen's panels.
#include <string>

#include "platform/core/components.h"
#include "shell/nudge.h"
#include "shell/screen_exit.h"
#include "shell/ui_kit.h"

namespace kt {

enum class Banner { None, MainMenu, GamePlay };
enum class ClickSound { None, OwnSource, SoundController };

// What a screen is, given once by its constructor. The pointers name the controller's own
// fields, so that each keeps the name the scene data and the scripted mode know it by.
struct ScreenSetup {
  Banner banner = Banner::None;
  bool honoursMute = false;                        // the "Sound" switch keeps this screen silent
  bool silencesOnLeave = true;                     // false: leaves with its sound on (the splash)
  ClickSound click = ClickSound::None;             // OwnSource: the clip of its object's sound source
  Handle<GameObject>* overlay = nullptr;           // its loading overlay
  Handle<AudioSource>* clickSource = nullptr;      // filled from its object when it starts
  Handle<GameObject>* pausePanel = nullptr;        // with these: Pause and Resume
  Handle<GameObject>* menuPanel = nullptr;         // Menu
  Handle<GameObject>* instructionPanel = nullptr;  // OK
  bool clickOnPause = false;
  bool promptButton = true;  // the speaker that says the instruction again (shell/prompt_button.h)
};

class Screen : public Behaviour {
 public:
  explicit Screen(ScreenSetup setup) : setup_(setup) {}

  void start() final;
  void describe(Fields& f) final;

  // Time scale 0 and the pause panel shown.
  void Pause();
  // Time scale 1; the pause and menu panels hidden.
  void Resume();
  // The pause panel hidden, the menu panel shown.
  void Menu();
  // The instruction panel hidden.
  void OK();

  const ScreenSetup& setup() const { return setup_; }
  // The instruction now, for the speaker; "" leaves it to the words the screen last said.
  virtual std::string instruction() const { return {}; }
  // The gesture the round waits for now, for the ghost hand; none outside a round.
  virtual Nudge nudge() const { return {}; }
  // The layout builder hands over the overlay it made.
  void attachOverlay(GameObject& overlay);

 protected:
  virtual void opened() {}                 // the screen's own start steps
  virtual void describeScreen(Fields&) {}  // its own fields and operations
  virtual void leaveFailed() {}            // the next scene did not load: offer the way on again

  // On the way out: from a leave until the next scene, or until it could not be loaded. Buttons
  // that leave ask first, so that a second press does not start a second leave.
  bool leaving() const { return leaving_; }
  void click();
  bool muted() const;
  // 1, or 0 where the screen honours the mute switch and it is on.
  void restoreVolume();
  RoutineId leave(ScreenExit exit);
  // The two halves, for a screen that shows something between them (the room's answer).
  void beginLeave(const ScreenExit& exit);
  RoutineId finishLeave(ScreenExit exit);

 private:
  ScreenExit completed(ScreenExit exit);
  void takeBack();
  ScreenSetup setup_;
  bool leaving_ = false;
};

// The frame of a screen's layout: a canvas carrying the controller, and what the layout asks
// for of the click, the music and the loading overlay.
struct ScreenLayout {
  std::string canvas = "Canvas";
  std::string clickClip{};             // a sound source with this clip on the canvas
  std::string music{};                 // a looping "Music" object
  float musicVolume = 1;  // the loops are levelled under speech already
  std::string overlay = "LoadingImg";  // made when the screen has an overlay field
};

void dressScreen(Scene& s, GameObject& canvas, Screen& screen, const ScreenLayout& layout);

// The main camera of a flat screen: looking straight at the x-y plane from `at`, showing
// `orthographicSize` units above and below the middle.
Camera& flatCamera(Scene& s, float orthographicSize, Color background, Vec3 at = {0, 0, -10});

template <class C>
C& buildScreen(Scene& s, const ScreenLayout& layout = {}) {
  GameObject& canvas = ui::canvas(s, layout.canvas);
  C& screen = canvas.template add<C>();
  dressScreen(s, canvas, screen, layout);
  return screen;
}

}  // namespace kt

/*
 * Builds a small screen whose buttons leave for another scene or speak. Each button is bound to a
 * TrioScreen method, and the two that leave hand their target to the base class.
 */
#pragma once
// A screen with three buttons, written as a new screen is: its controller and its layout.
#include "platform/core/engine.h"
#include "shell/screen.h"

namespace kt {

class TrioScreen : public Screen {
  KT_BEHAVIOUR(TrioScreen)
 public:
  Handle<GameObject> loadingImg;
  // The base is constructed before loadingImg, so it may keep this address but must not read
  // through it yet.
  TrioScreen() : Screen({.honoursMute = true, .click = ClickSound::OwnSource, .overlay = &loadingImg}) {}
  void Room() { leave({.scene = "RoomScene"}); }
  void Home() { leave({.scene = "MainMenu", .interstitial = Interstitial::Always}); }
  void Hello() { click(); engine().speak("Hello!"); }

 protected:
  void describeScreen(Fields& f) override {
    using T = TrioScreen;
    f.field("loadingImg", &T::loadingImg).op("Room", &T::Room).op("Home", &T::Home).op("Hello", &T::Hello);
  }
};

inline void buildTrioScreen(Scene& s) {
  auto& trio = buildScreen<TrioScreen>(s, {.clickClip = "click", .music = "music_menu"});
  // Offsets 220 apart with a height of 160 leave gaps of 60 between buttons.
  struct Row { const char* name; const char* label; void (TrioScreen::*op)(); float y; };
  for (Row r : {Row{"RoomButton", "Room", &TrioScreen::Room, -220}, Row{"HomeButton", "Home", &TrioScreen::Home, 0},
                Row{"HelloButton", "Hello", &TrioScreen::Hello, 220}})
    ui::button(s, trio.gameObject(), {.name = r.name, .label = r.label, .offset = {0, r.y}, .size = {420, 160},
                                      .onClick = {trio, r.op}});
}

}  // namespace kt

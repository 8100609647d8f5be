#pragma once
// What the two word games' scenes share: the flat camera, the sound player with its clips and
// the background music, the sparkle, the Home button and the level-complete panel.
#include "platform/core/components.h"
#include "platform/core/scene.h"
#include "platform/core/template.h"
#include "shell/ui_kit.h"

namespace kt {

class SoundController;

struct Stage {
  GameObject& ui;  // carries the panel controller
  SoundController& sound;
};

Stage buildWordStage(Scene& s, GameObject& canvas);
// Stars where a piece lands, removed by whoever spawns them.
TemplateRef sparkleTemplate();
GameObject& homeButton(Scene& s, GameObject& canvas, ui::OnClick onClick);

struct HomeNext {
  ui::OnClick home, next;
};
// Hidden; child 0 the backdrop, then two cards (title, Home, Next, reward holder).
GameObject& levelCompletePanel(Scene& s, GameObject& canvas, const HomeNext& buttons);

}  // namespace kt

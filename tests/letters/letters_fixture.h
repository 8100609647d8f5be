#pragma once
// A quiet engine on a throw-away data directory with a tracing stage: a camera that sees one
// world unit per canvas unit, a canvas and the letter's parent at the screen's centre.
#include "letters/ui_place.h"
#include "platform/core/components.h"
#include "platform/core/scene.h"
#include "platform/core/ui.h"
#include "tests/platform/desktop/desktop_fixture.h"

namespace kt::letters::test {

class LettersTest : public desktop::test::EngineTest {
 protected:
  // The stage a letter is spawned on.
  GameObject& stage(Color background = Color::rgb(0xffffff)) {
    auto& cam = scene().create("Main Camera");
    cam.transform().localPosition = {0, 0, -10};
    auto& c = cam.add<Camera>();
    c.orthographic = true;
    c.orthographicSize = 360;
    c.background = background;
    auto& canvas = scene().create("Canvas");
    canvas.add<Canvas>();
    auto& parent = scene().create("ShapeParent", &canvas);
    addUiRect(parent, {0, 0}, {600, 600});
    return parent;
  }
  void tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->tick(1.f / 60);
  }
};

}  // namespace kt::letters::test

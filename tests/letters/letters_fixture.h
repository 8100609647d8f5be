#pragma once
// A quiet engine on a throw-away data directory with a tracing stage: a camera that sees one
// world unit per canvas unit, a canvas and the letter's parent at the screen's centre.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "letters/ui_place.h"
#include "platform/core/components.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/ui.h"

namespace kt::letters::test {

class LettersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (std::filesystem::temp_directory_path() / "kt-letters-XXXXXX").string();
    if (!mkdtemp(templ.data())) std::abort();
    dir = templ;
    EngineOptions o;
    o.dataDir = dir;
    o.seed = 1;
    o.echoLog = false;
    engine = std::make_unique<Engine>(o);
    engine->registerScene("Empty", [](Scene&) {});
    ASSERT_TRUE(engine->loadSceneNow("Empty"));
    engine->setScreenSize({1280, 720});
  }
  void TearDown() override {
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  Scene& scene() { return engine->scene(); }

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

  std::filesystem::path dir;
  std::unique_ptr<Engine> engine;
};

}  // namespace kt::letters::test

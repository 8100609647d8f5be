/*
 * Gives desktop tests a seeded engine with an empty scene on a 1280x720 screen; derived fixtures
 * call its SetUp() first and its TearDown() last.
 */
#pragma once
// A quiet engine on a throw-away data directory, with an empty scene to build into.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/engine.h"

namespace kt::desktop::test {

inline std::filesystem::path freshDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "kt-desktop-XXXXXX").string();
  // mkdtemp() writes the final name into the string itself, so it must be a mutable copy.
  if (!mkdtemp(templ.data())) std::abort();
  return templ;
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = freshDir();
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
    // Taking an error code keeps a failed removal from throwing out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  Scene& scene() { return engine->scene(); }
  std::filesystem::path dir;
  std::unique_ptr<Engine> engine;
};

}  // namespace kt::desktop::test

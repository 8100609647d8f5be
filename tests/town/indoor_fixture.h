#pragma once
// The shell's game with the video centre and the hub registered, and the helpers their tests
// share: the save file as it is on disk.
#include <fstream>

#include "ads/ad_manager.h"
#include "platform/prefs/preference_store.h"
#include "progress/data_management.h"
#include "progress/save_file.h"
#include "shell/keys.h"
#include "tests/shell/shell_fixture.h"
#include "town/indoor_scenes.h"

namespace kt::test {

struct IndoorGame {
  ShellGame g;
  IndoorGame() { registerIndoorScenes(*g.e); }
  Engine& e() { return *g.e; }
  void restart() {
    g.restart();
    registerIndoorScenes(*g.e);
  }
  void open(const char* scene) {
    g.e->loadSceneNow(scene);
    g.e->tick(kFrame);
  }
  int coins() { return g.e->prefs().getInt(keys::kCoins); }
  void setCoins(int c) { g.e->prefs().setInt(keys::kCoins, c); }
  std::filesystem::path savePath() { return DataManagement::instance()->path; }
  std::vector<bool> saved() {
    LoadOutcome out = loadSaveFile(savePath());
    return out.state == LoadOutcome::State::Loaded && out.record.levels ? *out.record.levels : std::vector<bool>{};
  }
  void writeSave(std::vector<bool> levels) {
    std::string error;
    ASSERT_TRUE(saveSaveFile(savePath(), SaveRecord{std::move(levels)}, error)) << error;
  }
  void writeBytes(const std::string& bytes) { std::ofstream(savePath(), std::ios::binary) << bytes; }
  void tapAt(GameObject& o) { test::tapUi(*g.e, o); }
};

}  // namespace kt::test

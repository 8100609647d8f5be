// Save files the reference formatter writes with a null or short list: the screens get every
// coin-locked level, and an unlock bought with coins is saved and read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fixtures.h"
#include "progress/data_management.h"
#include "progress/nrbf_reader.h"
#include "progress/nrbf_writer.h"
#include "tests/platform/core/test_engine.h"

namespace kt {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One character per level in list order, so a failed comparison shows at once which level differs.
std::string flagsOf(const PlayerData& d) {
  std::string s;
  for (const LevelsData& l : d.levels) s += l.islevelUnlocked ? '1' : '0';
  return s;
}

// A game started on a data directory that already holds `saveFile` (a restart each time).
struct Restart {
  // Made once per Restart, so calling run() again on the same object finds the files of the run
  // before.
  fs::path dir = test::freshDir();
  std::unique_ptr<Engine> e;
  fs::path file() const { return dir / "org.kidstown.game.txt"; }
  DataManagement& run() {
    e.reset();
    e = test::makeEngine(dir);
    e->registerScene("Splash", [](Scene& s) {
      // The starting record has every level unlocked. A '0' in a loaded record therefore cannot
      // have come from it, only from the file or from filling up a short list.
      s.create("DataManagement").add<DataManagement>().playerData.levels.assign(level::kCount, LevelsData{true});
    });
    e->loadSceneNow("Splash");
    e->tick(test::kFrame);
    return *DataManagement::instance();
  }
};

TEST(LoadedRecord, NullAndShortListsGrowToEveryLevelAndAnUnlockSurvivesSaveAndRestart) {
  struct Case { const char* fixture; const char* loaded; const char* afterKart; };
  // Short lists are filled with locked levels up to ten: "011" becomes "0110000000". The kart is
  // the ninth character; in the twelve-level file it is already '1', so that row does not change.
  const Case cases[] = {
      {"null-list.bin", "0000000000", "0000000010"},
      {"one-unlocked.bin", "1000000000", "1000000010"},
      {"empty-list.bin", "0000000000", "0000000010"},
      {"three-one-trailing-null.bin", "0110000000", "0110000010"},
      {"twelve-mixed.bin", "101010101011", "101010101011"},  // longer lists stay whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    Restart game;
    // The file has to be in place before run(), or the game would create its own at start-up.
    fs::copy_file(test::fixturePath(c.fixture), game.file());
    DataManagement& save = game.run();
    EXPECT_FALSE(game.e->log().contains("File created")) << "the existing file is kept";

    std::optional<PlayerData> data = save.Load();
    ASSERT_TRUE(data);
    EXPECT_EQ(flagsOf(*data), c.loaded);
    // The town's coin unlock: mark it, save the whole record.
    data->levels[level::kKart].islevelUnlocked = true;
    ASSERT_TRUE(save.Save(*data));

    // Reads the bytes with the plain reader instead of Load(), so a list that was still short or
    // null on disk would not be hidden by the filling up.
    const ReadResult onDisk = readPlayerData(bytesOf(game.file()));
    ASSERT_TRUE(onDisk.record) << onDisk.error;
    ASSERT_TRUE(onDisk.record->levels) << "the list is written, never null again";
    EXPECT_EQ(onDisk.record->levels->size(), std::string(c.afterKart).size());

    // This run() destroys the engine behind save, so that reference must not be used from here on.
    std::optional<PlayerData> again = game.run().Load();
    ASSERT_TRUE(again);
    EXPECT_EQ(flagsOf(*again), c.afterKart);
    EXPECT_TRUE(again->isUnlocked(level::kKart));
  }
}

TEST(LoadedRecord, ANullRootYieldsNoneWithAnInformationLineAndTheFileStays) {
  Restart game;
  {
    // The inner block closes the stream, so the bytes are on disk before the game starts.
    std::ofstream f(game.file(), std::ios::binary);
    const std::vector<std::uint8_t> bytes = writeNullRoot();
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  DataManagement& save = game.run();
  // Start-up writes to the log too, so only lines added after this count are held against Load().
  const std::size_t before = game.e->log().lines().size();
  EXPECT_FALSE(save.Load());
  std::size_t infos = 0;
  for (std::size_t i = before; i < game.e->log().lines().size(); ++i) {
    EXPECT_EQ(game.e->log().lines()[i].level, Log::Level::Info) << game.e->log().lines()[i].text;
    ++infos;
  }
  // Silence is accepted as well; what is ruled out is a second line or one of another level.
  EXPECT_LE(infos, 1u);
  EXPECT_FALSE(game.e->log().contains("No file is Saved"));
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(game.dir))
    files += entry.path().filename().string().rfind("org.kidstown.game.txt", 0) == 0;
  EXPECT_EQ(files, 1u) << "nothing moved aside";
  // The bytes are compared too, since a file rewritten in place would still count as one file.
  EXPECT_EQ(bytesOf(game.file()), writeNullRoot());
}

}  // namespace
}  // namespace kt

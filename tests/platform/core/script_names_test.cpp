// The scripted mode's names and arguments: the n-th of same-named siblings, the first shown
// match below a field, distances in the world, sound sources, and text handed to operations
// and fields as a number or in quotes.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/components.h"
#include "platform/core/engine.h"
#include "platform/core/script_runner.h"
#include "tests/platform/core/test_engine.h"

namespace kt {
namespace {

class Board : public Behaviour {
  KT_BEHAVIOUR(Board)
 public:
  Handle<GameObject> row;
  std::string levelName;
  int count = 0;
  void Open(std::string level) { levelName = "opened " + level; }
  void describe(Fields& f) override {
    f.field("row", &Board::row).field("levelName", &Board::levelName).field("count", &Board::count);
    f.op("Open", &Board::Open);
  }
};

// A row of tiles P, P, A whose first P is hidden (placed already), a ball 5 m from a goal, and
// a playing and a quiet sound source.
void buildBoard(Scene& s) {
  auto& board = s.create("Board");
  auto& b = board.add<Board>();
  auto& tiles = s.create("Tiles");
  b.row = &tiles;
  for (const char* name : {"P", "P", "A"}) s.create(name, &tiles);
  tiles.child(0)->setActive(false);
  s.create("Ball").transform().setPosition({1, 2, 0});
  s.create("Goal").transform().setPosition({4, 2, 4});
  auto& music = s.create("Music").add<AudioSource>();
  music.clip = {"music_game"};
  music.loop = true;
  music.playOnAwake = true;
  s.create("Quiet").add<AudioSource>();
}

struct ScriptNames : ::testing::Test {
  std::unique_ptr<Engine> e = test::makeEngine();
  std::ostringstream out;
  void SetUp() override {
    e->registerScene("Board", buildBoard);
    e->loadSceneNow("Board");
    e->tick(test::kFrame);
  }
  int play(const std::string& script) {
    out.str("");
    ScriptRunner r(*e, script, out);
    for (int i = 0; i < 1000 && !r.finished(); ++i) {
      r.advance();
      if (!r.finished()) e->tick(test::kFrame);
    }
    return r.exitCode();
  }
};

TEST_F(ScriptNames, SiblingsDistancesSoundsAndTextArguments) {
  int code = play(R"(expect hidden Tiles/P[0]
expect shown Tiles/P[1]
expect shown Tiles/P
expect shown Board.row/P
expect hidden Board.row/P[0]
expect shown Tiles/A[0]
expect near Ball Goal 5
expect far Ball Goal 4.99
expect playing Music
expect silent Quiet
call Board.Open 9
expect value Board.levelName "opened 9"
call Board.Open "10"
expect value Board.levelName "opened 10"
set Board.levelName 20
expect value Board.levelName 20
set Board.levelName "007"
expect value Board.levelName "007"
set Board.count 3
expect value Board.count 3
)");
  EXPECT_EQ(code, 0) << out.str();
}

// Each line on its own: what it reports.
TEST_F(ScriptNames, MisnamedOrUntrueLinesSayWhy) {
  struct Case { const char* line; const char* says; };
  for (Case c : {Case{"expect shown Tiles/P[2]", "no object at Tiles/P[2]"},
                 Case{"expect shown Tiles/P[x]", "bad index in P[x]"},
                 Case{"expect near Ball Goal 4", "FAIL line 1: expect near Ball Goal 4 (saw 5 m apart)"},
                 Case{"expect far Ball Goal 5", "FAIL line 1"},
                 Case{"expect playing Quiet", "(saw silent)"},
                 Case{"expect silent Ball", "Ball has no sound source"},
                 Case{"expect near Ball Nowhere 1", "no object at Nowhere"},
                 Case{"set Board.count \"3\"", "3 does not fit Board.count"}}) {
    EXPECT_EQ(play(std::string(c.line) + "\n"), 1) << c.line;
    EXPECT_NE(out.str().find(c.says), std::string::npos) << c.line << "\n" << out.str();
  }
  EXPECT_EQ(play("expect near Ball Goal\n"), 2) << "a distance is needed";
}

TEST(ScriptWords, QuotedWordsAreMarked) {
  bool ok;
  std::vector<bool> quoted;
  auto w = splitScriptWords(R"(call A.Open "9" 9 "")", ok, &quoted);
  ASSERT_TRUE(ok);
  ASSERT_EQ(w.size(), 5u);
  EXPECT_EQ(quoted, (std::vector<bool>{false, false, true, false, true}));
  EXPECT_EQ(w[4], "");
}

}  // namespace
}  // namespace kt

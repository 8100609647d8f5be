// The jigsaw driven through its real scenes: the menu, the boards, the completion.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "numbers/jigsaw/jigsaw_assign_sprite.h"
#include "numbers/jigsaw/jigsaw_cut.h"
#include "numbers/jigsaw/jigsaw_game_controller.h"
#include "numbers/jigsaw/jigsaw_main_menu.h"
#include "numbers/jigsaw/jigsaw_piece_picker.h"
#include "numbers/jigsaw/jigsaw_scenes.h"
#include "numbers/jigsaw/jigsaw_ui_controller.h"
#include "platform/core/components.h"
#include "platform/core/renderables.h"
#include "platform/core/transform.h"
#include "platform/core/ui.h"
#include "platform/prefs/preference_store.h"
#include "platform/world/colliders2d.h"
#include "shell/keys.h"
#include "tests/shell/shell_fixture.h"

namespace kt {
namespace {

// Drives the boards through finger input in world coordinates turned into screen points. The
// helpers ask the controller's current instance on each call, so they stay right after a board is
// reloaded. piece() and outline() need a board in play: once the last piece is placed, target and
// place are null.
struct Jigsaw : ::testing::Test {
  test::ShellGame g;
  Jigsaw() { registerJigsawScenes(*g.e); }
  void board(const char* difficulty, int picture) {
    // Set before the load because the picture number is static and the board takes it from there
    // while it is built.
    AssignSprite::levelNumber = std::to_string(picture);
    g.e->loadSceneNow(std::string("GamePlay") + difficulty);
    test::runSeconds(*g.e, 3.2);  // laid out, then scattered
  }
  JigsawGameController& game() { return *JigsawGameController::instance(); }
  // Child k of target belongs on child k of place, so the same index names a piece and its goal.
  GameObject& piece(int k) { return *game().target->child(static_cast<std::size_t>(k)); }
  GameObject& outline(int k) { return *game().place->child(static_cast<std::size_t>(k)); }
  Vec3 at(GameObject& o) { return o.transform().position(); }
  Vec2 screenOf(Vec3 p) { return g.e->mainCamera()->worldToScreen(p, g.e->screenSize()); }
  // Down on the piece (a little off its centre), moved in steps to `to`, released if asked.
  void drag(GameObject& p, Vec3 to, bool release = true, std::optional<Vec3> via = {}) {
    // Grabbed off its centre, yet the piece ends up centred under the finger, so `to` is where its
    // centre goes and not `to` less this offset.
    Vec3 from = at(p) + Vec3{0.15f, -0.1f, 0};
    g.e->input().pointerDown(screenOf(from));
    g.e->tick(test::kFrame);
    // Each step gets its own frame, so the game sees the piece travel. Counting starts at 1
    // because the finger is already at `a`.
    auto leg = [&](Vec3 a, Vec3 b) {
      for (int i = 1; i <= 15; ++i) {
        g.e->input().pointerMove(screenOf(a + (b - a) * (static_cast<float>(i) / 15)));
        g.e->tick(test::kFrame);
      }
    };
    // The extra point fixes the direction of the final approach, which would otherwise depend on
    // the slot the piece was scattered to.
    if (via) {
      leg(from, *via);
      leg(*via, to);
    } else {
      leg(from, to);
    }
    if (release) {
      g.e->input().pointerUp(screenOf(to));
      g.e->tick(test::kFrame);
    }
  }
  bool locked(int k) { return piece(k).get<PiecePicker>()->isLocked; }
  std::size_t played(const std::string& clip) {
    auto& p = g.e->audioRecord().played();
    return static_cast<std::size_t>(std::count_if(p.begin(), p.end(), [&](auto& x) { return x.clip == clip; }));
  }
  std::size_t interstitialsAsked() {
    std::size_t n = 0;
    // A request leaves one of two messages, depending on whether an ad was ready, and either
    // counts as one.
    for (auto& l : g.e->log().lines())
      n += l.text.find("Interstitial ad is not ready yet.") != std::string::npos || l.text.find("Showing interstitial ad.") != std::string::npos;
    return n;
  }
  // Each piece onto its outline; where pieces lie on each other, the one the finger picks.
  void solve() {
    // Placing the last piece removes target, so it is checked before every pass; piece(k) would
    // otherwise go through null.
    for (int k = 0; k < game().totalPieces && game().target.get(); ++k) {
      if (locked(k)) continue;
      Vec3 p = at(piece(k));
      g.e->input().pointerDown(screenOf(p));
      g.e->tick(test::kFrame);
      GameObject* picked = game().targetPiece.get();
      ASSERT_NE(picked, nullptr);
      // The picked piece's name is its index, which leads to its own outline even when it is not
      // piece k.
      Vec3 to = at(outline(std::stoi(picked->name)));
      for (int i = 1; i <= 15; ++i) {
        g.e->input().pointerMove(screenOf(p + (to - p) * (static_cast<float>(i) / 15)));
        g.e->tick(test::kFrame);
      }
      g.e->input().pointerUp(screenOf(to));
      g.e->tick(test::kFrame);
      // If piece 4 lies on piece 3, the pass for k = 3 places 4, steps back and tries 3 again; k =
      // 4 is later skipped as locked. The target check comes first because locked() needs the
      // pieces to exist.
      if (game().target.get() && !locked(k)) --k;  // another piece was on top: this one again
    }
  }
};

TEST(JigsawCut, NeighboursFitAndEveryPieceHasTabsOrBlanksInside) {
  for (int n : {3, 4, 5}) {
    auto pieces = jigsaw::cutGrid(n, 42);
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) {
        const auto& p = pieces[static_cast<std::size_t>(r * n + c)];
        // Zero is a straight edge, found along the top exactly in row 0 and along the left exactly
        // in column 0. Every other top or left edge must be shaped.
        EXPECT_EQ(p.top == 0, r == 0);
        EXPECT_EQ(p.left == 0, c == 0);
        if (c + 1 < n) {
          // Edges that meet carry opposite signs: 1 on one piece needs -1 on its neighbour, or the
          // two would not interlock.
          EXPECT_EQ(p.right, -pieces[static_cast<std::size_t>(r * n + c + 1)].left);
        }
        if (r + 1 < n) {
          EXPECT_EQ(p.bottom, -pieces[static_cast<std::size_t>((r + 1) * n + c)].top);
        }
      }
  }
  // The triangles cover the outline's area: a square with one tab and one blank is one cell.
  jigsaw::PieceEdges e{.top = 1, .right = -1, .bottom = 0, .left = 0};
  auto outline = jigsaw::pieceOutline(e);
  float area = 0;
  // The area is signed: (0,0), (1,0), (0,1) gives +0.5 and the same corners in the other order
  // -0.5. A triangle wound the wrong way would therefore lower the sum.
  for (auto& t : jigsaw::triangulate(outline))
    area += ((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[1].y - t[0].y) * (t[2].x - t[0].x)) / 2;
  EXPECT_NEAR(area, 1, 1e-3f);
  // The hit shape's convex parts cover the same area, each small enough for a polygon shape.
  auto parts = jigsaw::convexParts(outline);
  float partsArea = 0;
  for (auto& p : parts) {
    EXPECT_LE(p.size(), 8u);
    for (std::size_t i = 0; i < p.size(); ++i) {
      // The modulo joins the last corner to the first. For the unit square the four edge terms are
      // 0, 0.5, 0.5 and 0, which add up to 1.
      Vec2 a = p[i], b = p[(i + 1) % p.size()];
      partsArea += (a.x * b.y - b.x * a.y) / 2;
    }
  }
  EXPECT_NEAR(partsArea, 1, 1e-3f);
  // Bare triangles would pass the size and area checks too; this one demands that some of them
  // were merged.
  EXPECT_LT(parts.size(), jigsaw::triangulate(outline).size());
}

TEST_F(Jigsaw, PiecesFlyToDifferentSlotsAndGetTheirPictures) {
  board("Hard", 3);
  EXPECT_EQ(game().totalPieces, 25);
  // A set drops duplicates, so 25 entries left mean that no two pieces share a slot.
  std::set<int> slots(game().numberList.begin(), game().numberList.end());
  EXPECT_EQ(slots.size(), 25u);
  for (int k = 0; k < 25; ++k) {
    EXPECT_NE(piece(k).get<SpriteRenderer>()->sprite.file.find("Animals/Hard/3/" + std::to_string(k) + ".png"), std::string::npos);
    EXPECT_NE(piece(k).get<PolygonCollider2D>(), nullptr) << "a hit shape once it has landed";
    EXPECT_FLOAT_EQ(piece(k).transform().localScale.x, game().pieceSize);
  }
}

TEST_F(Jigsaw, SnapWindowIsHalfAUnitOnEachAxisWhileHeld) {
  struct Case { Vec3 offset; bool snaps; };
  // The window is a square and not a circle: an offset of (0.49, 0.49) is about 0.69 away and
  // still snaps, while 0.51 on one axis is too far even with 0 on the other.
  for (Case c : {Case{{0.49f, 0.49f, 0}, true}, Case{{-0.49f, 0.3f, 0}, true}, Case{{0.51f, 0, 0}, false},
                 Case{{0, -0.51f, 0}, false}}) {
    SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
    board("Easy", 0);
    Vec3 start = at(piece(4));
    std::size_t sparkles = g.e->scene().findAll("Perfect").size();
    // The finger holds the piece at the offset; the piece is centred under it.
    // The last steps come straight in along the offset, from well outside the window.
    drag(piece(4), at(outline(4)) + c.offset, false, at(outline(4)) + c.offset * 8);
    EXPECT_EQ(locked(4), c.snaps) << "snaps in before the finger lifts";
    EXPECT_EQ(g.e->scene().findAll("Perfect").size() - sparkles, c.snaps ? 1u : 0u);
    // The finger lifts over the outline's centre without having moved there. A piece held outside
    // the window still goes back: where it was held counts, not where the finger came up.
    g.e->input().pointerUp(screenOf(at(outline(4))));
    g.e->tick(test::kFrame);
    if (c.snaps) {
      EXPECT_NEAR(at(piece(4)).x, at(outline(4)).x, 1e-4f);
    } else {
      EXPECT_FALSE(locked(4));
      EXPECT_NEAR(at(piece(4)).x, start.x, 1e-4f);
      EXPECT_NEAR(at(piece(4)).y, start.y, 1e-4f);
      EXPECT_GE(played("wrong"), 1u);
    }
  }
}

TEST_F(Jigsaw, ReleasedExactlyHalfAUnitAwaySnapsInAndJustPastDoesNot) {
  struct Case { Vec2 offset; bool snaps; };
  // The edge belongs to the window: exactly 0.5 snaps on either side, 0.51 does not.
  for (Case c : {Case{{0.5f, 0.5f}, true}, Case{{-0.5f, -0.5f}, true}, Case{{0.51f, 0}, false}, Case{{0, 0.51f}, false}}) {
    board("Easy", 0);
    PiecePicker::pieceName = "2";
    game().SetCurrentPiece();
    Vec3 o = at(outline(2));
    // The piece is put in place directly, since a trip through screen coordinates could round the
    // exact half unit. pieceName has to be set before SetCurrentPiece(), which takes no argument.
    piece(2).transform().setPosition({o.x + c.offset.x, o.y + c.offset.y, 0});
    game().SetCurrentPiecePosition();
    EXPECT_EQ(locked(2), c.snaps) << c.offset.x << "," << c.offset.y;
    EXPECT_TRUE(g.e->scene().findAll("Perfect").empty()) << "no sparkle on the release path";
  }
}

TEST_F(Jigsaw, APlacedPieceIgnoresTheFinger) {
  board("Easy", 0);
  drag(piece(0), at(outline(0)));
  ASSERT_TRUE(locked(0));
  Vec3 placed = at(piece(0));
  drag(piece(0), placed + Vec3{3, 0, 0});
  EXPECT_NEAR(at(piece(0)).x, placed.x, 1e-4f);
}

// Two fingers at once: each carries the piece it went down on, and each piece goes back to
// where its own finger picked it.
TEST_F(Jigsaw, EachFingerDragsItsOwnPiece) {
  board("Easy", 0);
  // Both places are noted before any finger moves; the second is where that piece must return to
  // at the end.
  Vec3 first = at(piece(0)), second = at(piece(1));
  Vec3 goal = at(outline(0)), aside = second + Vec3{0.8f, 0.6f, 0};
  g.e->input().pointerDown(1, screenOf(first));
  // A frame between the two touches, so that each finger's pick is handled by itself.
  g.e->tick(test::kFrame);
  g.e->input().pointerDown(2, screenOf(second));
  g.e->tick(test::kFrame);
  for (int i = 1; i <= 15; ++i) {
    float k = static_cast<float>(i) / 15;
    g.e->input().pointerMove(1, screenOf(first + (goal - first) * k));
    g.e->input().pointerMove(2, screenOf(second + (aside - second) * k));
    g.e->tick(test::kFrame);
  }
  EXPECT_TRUE(locked(0)) << "the first finger brought its own piece onto its outline";
  EXPECT_NEAR(at(piece(0)).x, goal.x, 1e-4f);
  EXPECT_NEAR(at(piece(1)).x, aside.x, 0.05f) << "the second piece stays under the second finger";
  EXPECT_NEAR(at(piece(1)).y, aside.y, 0.05f);
  // The first finger lifts while the second still holds its piece, so ending one drag must not
  // disturb the other.
  g.e->input().pointerUp(1, screenOf(goal));
  g.e->tick(test::kFrame);
  g.e->input().pointerUp(2, screenOf(aside));
  g.e->tick(test::kFrame);
  EXPECT_FALSE(locked(1));
  EXPECT_NEAR(at(piece(1)).x, second.x, 1e-4f) << "back where the second finger picked it";
  EXPECT_NEAR(at(piece(1)).y, second.y, 1e-4f);
  EXPECT_NEAR(at(piece(0)).x, goal.x, 1e-4f) << "the placed piece stays placed";
}

TEST_F(Jigsaw, LastPieceCompletesUnlocksAndPays) {
  struct Case { int picture; int unlockedBefore; int unlockedAfter; int reward; };
  // The unlocked count rises when the newest open picture is solved: picture 0 with 0 goes to 1,
  // picture 9 with 9 to 10. Solving picture 0 again with 4 open leaves 4, and 10 is not exceeded.
  // The rewards expected are 20 in the first two cases and 100 where all ten end up open.
  for (Case c : {Case{0, 0, 1, 20}, Case{0, 4, 4, 20}, Case{9, 9, 10, 100}, Case{2, 10, 10, 100}}) {
    SCOPED_TRACE(c.picture);
    g.e->prefs().setInt(keys::kAnimalLevelNum, c.unlockedBefore);
    // Preferences outlive a board, so without the reset each case would add to the coins of the
    // one before.
    g.e->prefs().setInt(keys::kCoins, 0);
    board("Easy", c.picture);
    solve();
    test::runFrames(*g.e, 2);
    // The count of placed pieces is static; left over, it would make the next board finish too
    // early.
    EXPECT_EQ(JigsawGameController::completeNum, 0);
    EXPECT_EQ(game().target.get(), nullptr) << "the pieces are gone";
    EXPECT_EQ(game().place.get(), nullptr) << "the board is gone";
    EXPECT_TRUE(g.e->find("Canvas/LevelCmpPanle")->activeInHierarchy());
    EXPECT_EQ(g.e->prefs().getInt(keys::kAnimalLevelNum), c.unlockedAfter);
    EXPECT_EQ(g.e->prefs().getInt(keys::kCoins), c.reward);
    EXPECT_EQ(g.e->find("Canvas/LevelCmpPanle/RewardText")->get<Text>()->text, "REWARD: " + std::to_string(c.reward) + " COINS");
    GameObject* whole = g.e->find("FinalImage");
    ASSERT_NE(whole, nullptr);
    EXPECT_NE(whole->get<SpriteRenderer>()->sprite.file.find("Original/" + std::to_string(c.picture) + ".png"), std::string::npos);
  }
}

TEST_F(Jigsaw, NextWrapsAndAsksForAnInterstitialEveryThirdUnlock) {
  struct Case { int picture; int unlocked; const char* next; bool ad; };
  // The next picture is one further and wraps after the tenth: 9 leads to 0. The ad depends on the
  // unlocked count and not on the picture: 9 and 3 divide by three, 4 does not.
  for (Case c : {Case{9, 9, "0", true}, Case{2, 3, "3", true}, Case{4, 4, "5", false}}) {
    g.e->prefs().setInt(keys::kAnimalLevelNum, c.unlocked);
    board("Medium", c.picture);
    std::size_t before = interstitialsAsked();
    JigsawUIController::instance()->Next();
    EXPECT_EQ(AssignSprite::levelNumber, c.next);
    EXPECT_EQ(interstitialsAsked() - before, c.ad ? 1u : 0u);
    test::runSeconds(*g.e, 2.2);
    EXPECT_EQ(g.e->scene().name(), "GamePlayMedium");
  }
  // The unlocked count is still 4 from the last case, where Next did not ask, so this request
  // comes from the Home button itself.
  std::size_t before = interstitialsAsked();
  g.tap("Canvas/HomeButton");
  EXPECT_EQ(interstitialsAsked() - before, 1u);
}

TEST_F(Jigsaw, SwitchingDifficultyKeepsThePicture) {
  board("Easy", 6);
  g.tap("Canvas/NumberSelectionButton");
  g.tap("Canvas/NumberSelectionPanel/HardButton");
  test::runSeconds(*g.e, 3.5);
  EXPECT_EQ(g.e->scene().name(), "GamePlayHard");
  EXPECT_EQ(AssignSprite::levelNumber, "6");
  EXPECT_EQ(game().totalPieces, 25);
}

TEST_F(Jigsaw, FewerSlotsThanPiecesIsLoggedAndStillPlayable) {
  g.e->registerScene("TinyTray", [](Scene& s) {
    buildJigsawBoard(s, jigsaw::kDifficulties[0]);
    GameObject* slots = s.find("positions");
    for (std::size_t i = 2; i < slots->childCount(); ++i) s.removeNow(*slots->child(i));
  });
  AssignSprite::levelNumber = "1";
  g.e->loadSceneNow("TinyTray");
  test::runSeconds(*g.e, 3.2);
  bool logged = false;
  for (auto& l : g.e->log().lines()) logged |= l.text.find("scatter slots for 9 pieces") != std::string::npos;
  EXPECT_TRUE(logged);
  // With too few slots, solve() goes by the piece the finger really picks, so it does not depend
  // on each piece lying free.
  solve();
  EXPECT_TRUE(g.e->find("Canvas/LevelCmpPanle")->activeInHierarchy());
}

TEST_F(Jigsaw, MenuRevealsItemsOneByOneAndOpensOnlyUnlockedPictures) {
  // The count is also the highest open picture, because numbering starts at 0: with 1 stored,
  // pictures 0 and 1 are open and 2 to 9 are locked.
  g.e->prefs().setInt(keys::kAnimalLevelNum, 1);
  g.e->loadSceneNow("JigsawMainMenu");
  g.e->tick(test::kFrame);
  g.tap("Canvas/MediumButton");
  GameObject* items = g.e->find("Canvas/ItemSelectionPanel/Items");
  ASSERT_NE(items, nullptr);
  auto shown = [&] {
    int n = 0;
    for (GameObject* i : items->children()) n += i->activeSelf();
    return n;
  };
  int early = shown();
  EXPECT_LT(early, 4);
  test::runSeconds(*g.e, 1.2);
  EXPECT_EQ(shown(), 10);
  for (int k = 0; k < 10; ++k) {
    // An item's first child is its lock picture. An open item hides it through alpha 0, so the
    // color is checked and not activeSelf().
    auto* lock = items->child(static_cast<std::size_t>(k))->child(0)->get<Image>();
    EXPECT_EQ(lock->color.a, k > 1 ? 1.f : 0.f) << k;
  }
  g.tap("Canvas/ItemSelectionPanel/Items/Item2");
  // The same wait as for the open picture below, where it is enough to reach the board; a load
  // started by the locked one would have shown by now.
  test::runSeconds(*g.e, 2.5);
  EXPECT_EQ(g.e->scene().name(), "JigsawMainMenu") << "a locked picture only clicks";
  EXPECT_EQ(interstitialsAsked(), 0u);
  g.tap("Canvas/ItemSelectionPanel/Items/Item1");
  test::runSeconds(*g.e, 2.5);
  EXPECT_EQ(g.e->scene().name(), "GamePlayMedium");
  EXPECT_EQ(AssignSprite::levelNumber, "1");
  EXPECT_EQ(interstitialsAsked(), 0u) << "the menu never asks";
  EXPECT_EQ(g.e->globalVolume(), 1.f) << "the board is heard after the menu silenced its leaving";
}

}  // namespace
}  // namespace kt

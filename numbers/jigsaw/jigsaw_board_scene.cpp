// Layout of a jigsaw board: the board with its outlines on the left over a faint picture, the
// tray of scatter slots on the right, Home and the difficulty switch, the completion panel,
// drifting balloons and the sound player. World units: the camera sees 10 units high.
#include "numbers/jigsaw/jigsaw_scenes.h"

#include <algorithm>
#include <string>

#include "numbers/jigsaw/jigsaw_assign_sprite.h"
#include "numbers/jigsaw/jigsaw_cut.h"
#include "numbers/jigsaw/jigsaw_game_controller.h"
#include "numbers/jigsaw/jigsaw_library.h"
#include "numbers/jigsaw/jigsaw_piece_picker.h"
#include "numbers/jigsaw/jigsaw_pop_balloon.h"
#include "numbers/jigsaw/jigsaw_sound_controller.h"
#include "numbers/jigsaw/jigsaw_ui_controller.h"
#include "platform/core/components.h"
#include "platform/core/engine.h"
#include "platform/core/renderables.h"
#include "platform/core/transform.h"
#include "platform/core/ui.h"
#include "platform/world/colliders2d.h"

namespace kt {

namespace {
// The board and the tray beside it fill the screen's width and height, whatever its shape:
// the board as big as the height below the top buttons allows (and the width, with a tray
// three quarters of its size), the tray as wide as what is left, up to this much of the board.
constexpr float kViewHeight = 10;  // the camera's view, world units
constexpr float kEdge = 0.4f;      // margin to the screen's edges
constexpr float kBoardTop = 2.75f;  // below Home and the difficulty switch
constexpr float kBiggestBoard = 7.3f;
constexpr float kTrayShare = 0.75f, kWidestTrayShare = 1.4f;
constexpr float kTrayGap = 0.5f;
constexpr float kTrayTop = 4.1f, kTrayBottom = -4.2f;
// The outlines show their own part of the picture, faintly.
constexpr Color kOutlineTint{1, 1, 1, 0.3f};
constexpr Color kBackground = Color::rgb(0xe6f4ea);
constexpr int kCoinsPerPicture = 20;
constexpr float kMusicVolume = 0.35f;
constexpr Vec2 kTopButton{150, 120};
// The column count here is a minimum that layoutFor may raise, and it works out the rows anew.
// pieceSize is the scale of a piece while it lies in the tray; a picked piece goes back to 1.
struct Tray { int cols, rows; float pieceSize; };
Tray trayFor(int grid) {
  if (grid <= 3) return {3, 3, 0.6f};
  if (grid == 4) return {4, 4, 0.7f};
  return {4, 7, 0.72f};
}

struct BoardLayout {
  Vec2 boardCentre;
  float boardSize;
  float trayLeft, trayRight;
  Tray tray;
};

// Example for a 1920×1080 screen and 16 pieces: the view is 17.78 wide, which leaves 16.48 of
// room. The board takes 7.3 and the tray the other 9.18. The tray's 4 columns grow to 7 with 3
// rows, the board's centre lies at (-4.84, -0.9), and the tray runs from -0.69 to 8.49.
BoardLayout layoutFor(Vec2 screen, int grid, int pieces) {
  // A screen without a height yet is taken as 16:9, which also avoids a division by zero.
  const float width = screen.y > 0 ? kViewHeight * screen.x / screen.y : kViewHeight * 16 / 9;
  const float room = width - 2 * kEdge - kTrayGap;
  // The second limit is the height from kBoardTop down to the lower margin, 2.75 + 4.6 = 7.35. The
  // third keeps enough width for the narrowest tray: on a 4:3 screen it wins with 12.03 / 1.75 =
  // 6.88.
  const float board = std::min({kBiggestBoard, kBoardTop - (-kViewHeight / 2 + kEdge), room / (1 + kTrayShare)});
  const float tray = std::clamp(room - board, kTrayShare * board, kWidestTrayShare * board);
  Tray t = trayFor(grid);
  // A wider tray has more columns and fewer rows, so the pieces lie further apart.
  t.cols = std::max(t.cols, static_cast<int>(std::lround(static_cast<float>(t.cols) * tray / (kTrayShare * board))));
  // Rounded up so that each piece has a slot: 16 pieces in 7 columns need 3 rows, which gives 21
  // slots.
  t.rows = std::max((pieces + t.cols - 1) / t.cols, 1);
  // Board, gap and tray are centred as one block around x = 0.
  const float left = -(board + kTrayGap + tray) / 2;
  return {{left + board / 2, kBoardTop - board / 2}, board, left + board + kTrayGap, left + board + kTrayGap + tray, t};
}
struct BalloonSetup { const char* emoji; Vec3 at; float rise; };
constexpr BalloonSetup kDrifting[] = {{"🎈", {0.5f, -7, 0}, 0.45f}, {"🎈", {-6.2f, -9, 0}, 0.35f}};

// A picture that cannot be loaded becomes a plain coloured sprite under the same name, so callers
// need no check of their own.
Sprite fileSprite(Engine& e, const std::string& path) {
  if (const Sprite* s = e.resources().load(path)) return *s;
  return {.name = path, .emoji = {}, .file = {}, .color = Color::rgb(0xd9c6a5)};
}

GameObject& balloon(Scene& s, GameObject* parent, const BalloonSetup& b, bool loops) {
  GameObject& o = s.create("Balloon", parent);
  o.transform().setPosition(b.at);
  auto& sr = o.add<SpriteRenderer>();
  sr.sprite.emoji = b.emoji;
  sr.size = {1.1f, 1.2f};
  sr.sortingOrder = 1;
  auto& c = o.add<CircleCollider2D>();
  // Half the sprite's width of 1.1, so the hit circle reaches the balloon's sides.
  c.radius = 0.55f;
  c.sortingOrder = 1;
  auto& p = o.add<JigsawPopBalloon>();
  p.rise = b.rise;
  p.loops = loops;
  return o;
}

TemplateRef celebration(const char* name, ParticlePresetKind kind, bool balloons) {
  // The build function runs when the template is spawned, long after this call has returned, so it
  // captures its settings by value.
  return makeTemplate({.name = name, .position = {0, 0, 0}, .build = [kind, balloons](GameObject& root) {
                         root.add<ParticleEffect>().preset = kind;
                         root.get<ParticleEffect>()->playOnAwake = true;
                         if (!balloons) return;
                         const char* colours[] = {"🎈", "🎈", "🎈", "🎈", "🎈"};
                         // The balloons stand at x = -5.5, -2.9, -0.3, 2.3 and 4.9, at heights of
                         // -6 and -6.7 in turn. The view ends at -5, so they start out of sight
                         // and rise into it.
                         for (int i = 0; i < 5; ++i)
                           balloon(root.scene(), &root, {colours[i], {-5.5f + 2.6f * static_cast<float>(i), -6.f - 0.7f * static_cast<float>(i % 2), 0}, 1.1f}, false);
                       }});
}
}  // namespace

// Works out the geometry first, then creates the objects that depend on it. The outlines and
// pieces are not created here: the game controller gets templates for them and spawns them in its
// start(). Both templates use the same cellCentre, shapes and index names, and this is what pairs
// a piece with its outline.
void buildJigsawBoard(Scene& s, const jigsaw::Difficulty& d) {
  jigsaw::ensurePictures(s.engine());
  Engine& e = s.engine();
  // The board is its difficulty, however it was opened.
  AssignSprite::difficultyType = d.name;
  const int grid = d.grid, pieces = grid * grid;
  const BoardLayout at = layoutFor(e.screenSize(), grid, pieces);
  const Vec2 boardCentre = at.boardCentre;
  const float boardSize = at.boardSize;
  const float cell = boardSize / static_cast<float>(grid);
  // The picture reaches past the cell by a tab on both sides: with a reach of 0.3 it is 1.6 cells
  // wide, so a cell of 1.825 gives 2.92.
  const float pieceImage = cell * (1 + 2 * jigsaw::kTabReach);
  const Tray tray = at.tray;
  const std::string number = AssignSprite::levelNumber;
    // The seed comes from the difficulty and the picture number, and equal seeds give equal cuts,
    // so the hit shapes can follow the cut of the pictures. levelNumber must start with a number,
    // since std::stoi throws otherwise.
    auto edges = jigsaw::cutGrid(grid, jigsaw::cutSeed(d, std::stoi(number)));
  // Offset of cell k from the board's centre, row by row from the top left. With grid 3 and cell
  // 2, piece 0 lies at (-2, 2) and piece 5, in column 2 of row 1, at (2, 0). Grid and cell are
  // captured by value because the templates keep copies of this function.
  auto cellCentre = [grid, cell](int k) {
    float x = (static_cast<float>(k % grid) - static_cast<float>(grid - 1) / 2) * cell;
    float y = (static_cast<float>(grid - 1) / 2 - static_cast<float>(k / grid)) * cell;
    return Vec3{x, y, 0};
  };
  // One list of convex parts per piece, still in cell units; addPieceShape scales them to the
  // board.
  std::vector<std::vector<std::vector<Vec2>>> shapes;
  for (const auto& pe : edges) shapes.push_back(jigsaw::convexParts(jigsaw::pieceOutline(pe)));

  auto& ui = buildScreen<JigsawUIController>(s, {.clickClip = "click"});
  GameObject& canvas = ui.gameObject();

  flatCamera(s, 5, kBackground);

  // The background is the board: the picture itself, faint, where the pieces go. Drawn once for
  // the whole board, the outlines' parts of it meet without a seam.
  GameObject& bg = s.create("Background");
  auto& bgSr = bg.add<SpriteRenderer>();
  bgSr.size = {boardSize, boardSize};
  // Below the pieces and the drifting balloons, which are drawn over the faint picture.
  bgSr.sortingOrder = -1;
  bg.transform().setPosition({boardCentre.x, boardCentre.y, 0.2f});
  ui.bgImage = &bg;
  Sprite faint = fileSprite(e, "Animals/Original/" + number);
  faint.color = kOutlineTint;
  ui.bgs = {faint};
  GameObject& music = s.create("BgSound");
  auto& m = music.add<AudioSource>();
  m.clip = {"music_game"};
  m.loop = true;
  m.playOnAwake = true;
  m.volume = kMusicVolume;
  GameObject& player = s.create("JigsawSoundController");
  player.add<AudioSource>();
  auto& sound = player.add<JigsawSoundController>();
  sound.soundClips = {{"chime"}, {"whoosh"}, {"pop"}, {"success"}, {"wrong"}, {"complete"}, {"bounce"}};
  sound.bgSound = &music;

  GameObject& ctlObj = s.create("JigsawGameController");
  auto& game = ctlObj.add<JigsawGameController>();
  // lockIn ends the game when its count equals this number, so it must match the number of pieces
  // the template below builds.
  game.totalPieces = pieces;
  game.pieceSize = tray.pieceSize;
  // Holds both sets only until the scatter, when SetPiecesPosition detaches them and removes this
  // object.
  game.jigsawParent = &s.create("JigsawParent");
  game.perfectParticle = makeTemplate({.name = "Perfect", .position = {0, 0, -0.5f}, .build = [](GameObject& root) {
                                         auto& p = root.add<ParticleEffect>();
                                         p.preset = ParticlePresetKind::Stars;
                                         p.playOnAwake = true;
                                       }});
  // Everything is captured by value, the shapes included, because the locals of this function are
  // gone when the controller spawns the template.
  game.placeJigsaw = makeTemplate({.name = "Board", .position = {boardCentre.x, boardCentre.y, 0}, .build = [=](GameObject& root) {
                                     for (int k = 0; k < pieces; ++k) {
                                       // The name is the piece's index. The controller turns a
                                       // piece's name back into a number to find its outline, so
                                       // names and child order must stay in step in both sets.
                                       GameObject& o = root.scene().create(std::to_string(k), &root);
                                       o.transform().setPosition(root.transform().position() + cellCentre(k));
                                       // Must come before addPieceShape, which reads the parts
                                       // from this component and adds nothing when it is absent.
                                       o.add<PieceShape>().parts = shapes[static_cast<std::size_t>(k)];
                                       addPieceShape(o, cell, true, -1);
                                     }
                                   }});
  // The pieces start on their cells, so the picture is seen whole until the scatter. They get no
  // collider here: MoveObject adds it when a piece has landed.
  game.targetJigsaw = makeTemplate({.name = "Pieces", .position = {boardCentre.x, boardCentre.y, 0}, .build = [=](GameObject& root) {
                                      for (int k = 0; k < pieces; ++k) {
                                        GameObject& o = root.scene().create(std::to_string(k), &root);
                                        o.transform().setPosition(root.transform().position() + cellCentre(k));
                                        auto& sr = o.add<SpriteRenderer>();
                                        // MoveObject works the cell size back out of this height,
                                        // so the picture must keep the tab reach on both sides.
                                        sr.size = {pieceImage, pieceImage};
                                        sr.sortingOrder = JigsawGameController::kRestingOrder;
                                        o.add<PieceShape>().parts = shapes[static_cast<std::size_t>(k)];
                                        o.add<PiecePicker>();
                                        o.add<PieceWobble>();
                                      }
                                      // It deals out the pictures by child index, so it needs the
                                      // pieces created above, in this order.
                                      root.add<AssignSprite>();
                                    }});
  GameObject& slots = s.create("positions");
  for (int r = 0; r < tray.rows; ++r)
    for (int col = 0; col < tray.cols; ++col) {
      GameObject& slot = s.create("Slot" + std::to_string(r * tray.cols + col), &slots);
      // Slots sit in the middle of equal columns and rows. In the 16:9 example, 7 columns are 1.31
      // wide each, so the first slot lies at -0.69 + 0.66 = -0.03.
      float x = at.trayLeft + (at.trayRight - at.trayLeft) * (static_cast<float>(col) + 0.5f) / static_cast<float>(tray.cols);
      // Rows count down from the top: with 3 rows of 2.77 the first slot lies at 4.1 - 1.38 =
      // 2.72.
      float y = kTrayTop - (kTrayTop - kTrayBottom) * (static_cast<float>(r) + 0.5f) / static_cast<float>(tray.rows);
      slot.transform().setPosition({x, y, 0});
    }
  game.positions = &slots;
  // These two start below the view, at -7 and -9, and loop, unlike the balloons of the
  // celebration.
  for (const BalloonSetup& b : kDrifting) balloon(s, nullptr, b, true);

  // Completion.
  ui.coinsPerLevel = kCoinsPerPicture;
  ui.levelCmpParticle = makeTemplate({.name = "LevelCmp", .position = {0, 5, 0}, .build = [](GameObject& root) {
                                        auto& p = root.add<ParticleEffect>();
                                        p.preset = ParticlePresetKind::Confetti;
                                        p.playOnAwake = true;
                                      }});
  // As large as the board and at the same place, because lockIn removes the outlines and the
  // pieces before it reports the level as complete.
  ui.finalImage_prefab = makeTemplate({.name = "FinalImage", .position = {boardCentre.x, boardCentre.y, 0}, .build = [boardSize](GameObject& root) {
                                         auto& sr = root.add<SpriteRenderer>();
                                         sr.size = {boardSize, boardSize};
                                         sr.sortingOrder = 4;
                                       }});
  ui.endImage_prefab = makeTemplate({.name = "EndImage", .position = {boardCentre.x, boardCentre.y, -0.2f}, .build = [](GameObject& root) {
                                       auto& sr = root.add<SpriteRenderer>();
                                       sr.sprite.emoji = "🌟";
                                       sr.size = {3.2f, 3.f};
                                       // Above the final picture's 4, so the star is drawn over
                                       // it.
                                       sr.sortingOrder = 6;
                                     }});
  ui.levelEnd_prefab = {celebration("Balloons", ParticlePresetKind::Stars, true), celebration("Stars", ParticlePresetKind::Stars, false)};

  using namespace ui;
  using U = JigsawUIController;
  button(s, canvas, {.name = "HomeButton", .picture = "🏠", .anchor = Anchor::TopLeft, .offset = {30, 30}, .size = kTopButton,
                     .color = palette::kSun, .onClick = {ui, &U::Home}});
  button(s, canvas, {.name = "NumberSelectionButton", .picture = "🧩", .anchor = Anchor::TopLeft, .offset = {200, 30},
                     .size = kTopButton, .color = palette::kOcean, .onClick = {ui, &U::NumberSelection}});
  GameObject& done = panel(s, canvas, {.name = "LevelCmpPanle", .anchor = Anchor::Right, .offset = {-30, 0}, .size = {470, 600},
                                       .color = palette::kCream, .radius = 50});
  text(s, done, {.name = "RewardText", .text = "", .anchor = Anchor::Top, .offset = {0, 30}, .size = {430, 110}, .fontSize = 40,
                 .bold = true});
  // The rows are 140 apart and the buttons 120 high, which leaves gaps of 20; the last one ends at
  // 560 inside the panel's 600.
  struct Row { const char* name; const char* label; const char* picture; Color color; void (U::*op)(); float y; };
  for (const Row& r : {Row{"NextButton", "Next", "▶", palette::kGrass, &U::Next, 160},
                       Row{"ReplayButton", "Again", "🔁", palette::kOcean, &U::Replay, 300},
                       Row{"HomeButton", "Home", "🏠", palette::kSun, &U::Home, 440}})
    button(s, done, {.name = r.name, .label = r.label, .picture = r.picture, .anchor = Anchor::Top, .offset = {0, r.y},
                     .size = {360, 120}, .color = r.color, .onClick = {ui, r.op}});
  ui.LevelCmpPanle = &done;
  GameObject& choose = panel(s, canvas, {.name = "NumberSelectionPanel", .anchor = Anchor::Center, .size = {760, 420},
                                         .color = palette::kCream, .radius = 50});
  text(s, choose, {.name = "Title", .text = "How many pieces?", .anchor = Anchor::Top, .offset = {0, 30}, .size = {700, 90},
                   .fontSize = 52, .bold = true});
  // Starting at -240 with steps of 240 centres a row of three, at -240, 0 and 240; buttons 210
  // wide leave gaps of 30.
  float x = -240;
  for (const jigsaw::Difficulty& o : jigsaw::kDifficulties) {
    // The label is the number of pieces, not the grid: a grid of 4 shows "16".
    std::string label = std::to_string(o.grid * o.grid);
    // The difficulty's name goes along as the argument of OpenLevel, as a string of its own, so
    // the click does not depend on the loop variable.
    button(s, choose, {.name = std::string(o.name) + "Button", .label = label, .picture = "🧩", .anchor = Anchor::Center,
                       .offset = {x, 10}, .size = {210, 130}, .color = palette::kBerry,
                       .onClick = {ui, &U::OpenLevel, std::string(o.name)}});
    x += 240;
  }
  button(s, choose, {.name = "BackButton", .label = "Back", .anchor = Anchor::Bottom, .offset = {0, -30}, .size = {240, 100},
                     .color = palette::kOcean, .onClick = {ui, &U::Back}});
  ui.numberSelectionPanel = &choose;
}

}  // namespace kt

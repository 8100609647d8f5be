// Layout of the spelling game: the word's picture at the top, the row of places in the
// middle, the scatter spots in two rows below, a Home button, the level-complete panel and
// the sound player. World units: the camera sees 10 units from bottom to top.
#include "letters/spelling_scene.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "letters/matching_sound_controller.h"
#include "letters/spelling_alphabet.h"
#include "letters/spelling_game_controller.h"
#include "letters/spelling_touch.h"
#include "letters/spelling_ui_controller.h"
#include "letters/spelling_words.h"
#include "letters/spelling_stage.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/renderables.h"
#include "platform/core/transform.h"
#include "platform/core/ui.h"
#include "platform/prefs/preference_store.h"
#include "platform/world/colliders2d.h"
#include "shell/keys.h"

namespace kt {

namespace {
constexpr Vec3 kPictureAt{0, 2.1f, 0};
constexpr float kPictureSize = 2.9f;
constexpr float kEmojiAspect = 136.f / 128.f;
constexpr float kClipArtAspect = 272.f / 232.f;  // the xylophone as drawn in the build
constexpr float kTileSize = 1.2f;   // 86 of 720 units: a child's fingertip fits
constexpr float kPlaceSize = 1.25f;
// Nine places span 8 x 1.38 + 1.25 = 12.29 units, inside the 13.33 that a 4:3 view shows at a
// height of 10.
constexpr float kPlaceGap = 1.38f;  // nine places fit the width of 4:3
constexpr float kPlaceRow = -0.3f;
constexpr float kScatterRows[] = {-2.3f, -3.95f};
constexpr float kScatterGap = 1.8f;
constexpr int kCoinsPerWord = 10;
constexpr int kCoinsLastWord = 50;
constexpr const char* kPraise[] = {"🏆", "🌟", "🎉", "👏", "🥇"};
// The letters' tile colours, cycling through the alphabet.
constexpr unsigned kTileColours[] = {0xff6f91, 0x4d9de0, 0x7ed957, 0xffa53d, 0xa77bf3, 0x2ec4b6};

// Expects a letter from 'A' to 'Z', since the colour index is its distance from 'A' modulo six:
// 'H' is 7 and takes the second colour. The name must stay a single character, because
// SpellGameController::opened() skips tile templates with longer names.
TemplateRef tileTemplate(char letter, TemplateRef sparkle) {
  return makeTemplate({.name = std::string(1, letter), .build = [letter, sparkle](GameObject& root) {
                         auto& sr = root.add<SpriteRenderer>();
                         sr.sprite.color = Color::rgb(kTileColours[(letter - 'A') % std::size(kTileColours)]);
                         sr.size = {kTileSize, kTileSize};
                         // Above the places' order of 1, so a dragged tile is drawn over the place
                         // it is held on.
                         sr.sortingOrder = 5;
                         GameObject& label = root.scene().create("Letter", &root);
                         auto& t = label.add<Text3D>();
                         t.text = std::string(1, letter);
                         t.color = ui::palette::kWhite;
                         t.characterSize = 0.85f;
                         auto& c = root.add<BoxCollider2D>();
                         c.size = {kTileSize, kTileSize};
                         c.sortingOrder = 5;
                         // Tiles start out of play; SpellGameController::openLetter() enables this
                         // collider when the letter's turn comes.
                         c.setEnabled(false);
                         root.add<Alphabet>().partcle_prefab = sparkle;
                         root.add<TileWobble>();
                       }});
}

// The name has to begin with the letter: opened() pairs places with tiles by that first character,
// and Alphabet::onTriggerEnter() compares it again during the drag.
TemplateRef placeTemplate(char letter) {
  return makeTemplate({.name = std::string(1, letter) + "Place", .build = [letter](GameObject& root) {
                         auto& sr = root.add<SpriteRenderer>();
                         sr.sprite.color = Color::rgb(0xfff7e6);
                         sr.size = {kPlaceSize, kPlaceSize};
                         sr.sortingOrder = 1;
                         GameObject& hint = root.scene().create("Hint", &root);
                         auto& t = hint.add<Text3D>();
                         t.text = std::string(1, letter);
                         t.color = Color::rgb(0xc9d3e6);
                         t.characterSize = 0.85f;
                         auto& c = root.add<BoxCollider2D>();
                         // A trigger reports the overlap to the tile's onTriggerEnter() without
                         // acting as a solid obstacle.
                         c.isTrigger = true;
                         c.size = {kTileSize, kTileSize};
                         // Off until openLetter() reaches this position, so later places don't
                         // respond to the current tile.
                         c.setEnabled(false);
                       }});
}

// A picture file made in the build, from the build tree or where it is installed; empty when
// neither has it.
std::string pictureFile(const char* name) {
  // The build tree wins when both directories hold the file. The error_code overload keeps a
  // failed lookup from throwing, and such a path counts as absent.
  for (const char* dir : {KT_WORD_PICTURES_BUILD_DIR, KT_WORD_PICTURES_INSTALL_DIR}) {
    std::error_code ec;
    auto path = std::filesystem::path(dir) / name;
    if (std::filesystem::exists(path, ec)) return path.string();
  }
  return {};
}

// Resolves the picture file once, while the scene is being built. An empty result leaves the
// word's emoji in use, and the choice also decides which aspect ratio sets the width.
TemplateRef pictureTemplate(Engine& e, const spelling::Word& w) {
  std::string emoji = w.picture, file;
  if (w.file) {
    file = pictureFile(w.file);
    if (file.empty())
      e.log().error(std::string("spelling: the picture ") + w.file + " of " + w.word + " is missing (made from openclipart-svg in the build); musical notes stand in");
  }
  // The name does double duty: opened() derives the letters to spell and the spoken text from it,
  // so it must be exactly the word.
  return makeTemplate({.name = w.word, .position = kPictureAt, .build = [emoji, file](GameObject& root) {
                         auto& sr = root.add<SpriteRenderer>();
                         sr.sprite.emoji = file.empty() ? emoji : std::string{};
                         sr.sprite.file = file;
                         sr.size = {kPictureSize * (file.empty() ? kEmojiAspect : kClipArtAspect), kPictureSize};
                         auto& c = root.add<BoxCollider2D>();
                         // Left enabled, unlike the colliders of tiles and places, so the picture
                         // can be touched throughout the round.
                         c.size = {kPictureSize, kPictureSize};
                         root.add<TileWobble>().breathing = true;
                         root.add<WordPictureTouch>();
                       }});
}
}  // namespace

void buildSpellingScene(Scene& s) {
  auto& game = buildScreen<SpellGameController>(s);
  GameObject& canvas = game.gameObject();
  Stage stage = buildWordStage(s, canvas);

  TemplateRef sparkle = sparkleTemplate();
  // The order of kWords is kept because the stored word number indexes items directly.
  for (const auto& w : spelling::kWords) game.items.push_back(pictureTemplate(s.engine(), w));
  // Registers the whole alphabet, not just the current word's letters; opened() picks out what it
  // needs. The 26 tile templates share one sparkle template.
  for (char c = 'A'; c <= 'Z'; ++c) {
    game.alphabets.push_back(tileTemplate(c, sparkle));
    game.place_prefabs.push_back(placeTemplate(c));
  }

  // The places are centred on the current word; the scatter spots fill two rows.
  int number = s.engine().prefs().getInt(keys::kNumber);
  // The word's length is needed here, before opened() runs, because the row is centred while the
  // spots are laid out.
  std::size_t letters = number >= 0 && number < static_cast<int>(spelling::kWords.size())
                            ? std::string(spelling::kWords[static_cast<std::size_t>(number)].word).size()
                            : spelling::kLongestWord;
  GameObject& spots = s.create("PlacePositions");
  for (std::size_t k = 0; k < spelling::kLongestWord; ++k) {
    GameObject& p = s.create("PlacePosition" + std::to_string(k + 1), &spots);
    // For "Cat", with three letters, the first spots fall at x -1.38, 0 and 1.38. All nine spots
    // are created whatever the word; the surplus ones continue to the right and stay empty.
    float x = (static_cast<float>(k) - (static_cast<float>(letters) - 1) / 2) * kPlaceGap;
    p.transform().setPosition({x, kPlaceRow, 0});
    game.placePositions.emplace_back(&p);
  }
  GameObject& scatter = s.create("AlphabetPositions");
  // Rounds up, so nine spots split into five above and four below.
  std::size_t firstRow = (spelling::kLongestWord + 1) / 2;
  for (std::size_t k = 0; k < spelling::kLongestWord; ++k) {
    bool top = k < firstRow;
    std::size_t inRow = top ? firstRow : spelling::kLongestWord - firstRow;
    std::size_t i = top ? k : k - firstRow;
    // Each row is centred on its own count: the upper one runs from -3.6 to 3.6, the lower from
    // -2.7 to 2.7, which puts the lower spots between the upper ones.
    float x = (static_cast<float>(i) - (static_cast<float>(inRow) - 1) / 2) * kScatterGap;
    GameObject& p = s.create("AlphabetPosition" + std::to_string(k + 1), &scatter);
    p.transform().setPosition({x, kScatterRows[top ? 0 : 1], 0});
    game.alphabetPositions.emplace_back(&p);
  }
  // These parents start empty and should receive nothing but places and tiles, since openLetter()
  // finds letter k as child k of each.
  game.placesParent = &s.create("PlacesParent");
  game.alphaParent = &s.create("AlphaParent");

  auto& uiCtl = stage.ui.add<SpellUIController>();
  // Next() and Home() leave the screen through this handle; without it they would set their flags
  // but go nowhere.
  uiCtl.game = &game;
  uiCtl.coinsPerLvl = kCoinsPerWord;
  uiCtl.coinsOnGameCmp = kCoinsLastWord;
  for (const char* p : kPraise) uiCtl.aplauseSprites.push_back({.name = p, .emoji = p, .file = {}, .color = {}});
  // The panel's Home and the screen's own Home button run the same method, so both ways out behave
  // alike.
  HomeNext onPanel{{uiCtl, &SpellUIController::Home}, {uiCtl, &SpellUIController::Next}};
  homeButton(s, canvas, {uiCtl, &SpellUIController::Home});
  uiCtl.levelCmpPanel = &levelCompletePanel(s, canvas, onPanel);
}

}  // namespace kt

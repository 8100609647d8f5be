// Layout of picture matching: the picture on offer at the top, the outlines in two rows below,
// the level text, a Home button, the level-complete panel and the sound player.
#include "letters/matching_scene.h"

#include <string>

#include "letters/matching_game_controller.h"
#include "letters/matching_sound_controller.h"
#include "letters/matching_sprite.h"
#include "letters/matching_ui_controller.h"
#include "letters/spelling_stage.h"
#include "letters/spelling_wobble.h"
#include "platform/core/renderables.h"
#include "platform/core/transform.h"
#include "platform/core/ui.h"
#include "platform/world/colliders2d.h"

namespace kt {

namespace {
// The name becomes the object's name and is spoken, so it must not contain "(", where drop() cuts
// it.
struct WordPicture { const char* name; const char* emoji; };
// Whole objects and full-body animals whose silhouettes tell apart.
constexpr WordPicture kPictures[] = {
    {"Apple", "🍎"}, {"Star", "⭐"},     {"Heart", "❤"},     {"Airplane", "✈"}, {"Car", "🚗"},
    {"Fish", "🐟"},  {"Butterfly", "🦋"}, {"Umbrella", "☂"},  {"House", "🏠"},   {"Tree", "🌳"},
    {"Elephant", "🐘"}, {"Rabbit", "🐇"}, {"Duck", "🦆"},     {"Key", "🔑"},     {"Guitar", "🎸"},
    {"Moon", "🌙"},  {"Balloon", "🎈"},  {"Bell", "🔔"},     {"Sailboat", "⛵"}, {"Giraffe", "🦒"},
};
// Pictures of a level by level entry: levels 0 to 3 grow, later levels draw from entry 3 on.
constexpr int kLevelSizes[] = {3, 4, 5, 6, 6, 7, 8};
// Where the outlines go, in order: the middle of the upper row first.
constexpr Vec2 kPlaces[] = {{-1.3f, -1.0f}, {1.3f, -1.0f}, {-3.9f, -1.0f}, {3.9f, -1.0f},
                            {-1.3f, -3.5f}, {1.3f, -3.5f}, {-3.9f, -3.5f}, {3.9f, -3.5f}};
// Shared by all pictures: the controller records the first one's position and sends every wrong
// drop back there.
constexpr Vec3 kOfferAt{0, 2.3f, 0};
constexpr float kPictureSize = 2.1f;  // 150 of 720 units
// Makes a picture 2.1 * 1.0625, about 2.23 units wide. Places are 2.6 apart across and 2.5 apart
// down, which leaves gaps of about 0.37 and 0.4 between outlines.
constexpr float kEmojiAspect = 136.f / 128.f;
constexpr Color kOutline = Color::rgb(0xa9bddb);  // the picture's own alpha, in one flat colour
// Multiplied by the level number after it has been raised: finishing level 0 pays 10, finishing
// level 1 pays 20.
constexpr int kCoinsPerLevel = 10;
constexpr const char* kPraiseWords[] = {"Well done!", "Great job!", "Super!", "You did it!", "Fantastic!"};
constexpr const char* kPraisePictures[] = {"🏆", "🌟", "🎉", "👏", "🥇"};

// The builder runs when a copy is spawned, so it captures its own string by value. The wobble it
// adds is what drop() shakes on a miss and pops on a hit.
TemplateRef pictureTemplate(const WordPicture& p) {
  std::string emoji = p.emoji;
  return makeTemplate({.name = p.name, .position = kOfferAt, .build = [emoji](GameObject& root) {
                         auto& sr = root.add<SpriteRenderer>();
                         sr.sprite.emoji = emoji;
                         sr.size = {kPictureSize * kEmojiAspect, kPictureSize};
                         sr.sortingOrder = 5;
                         auto& c = root.add<BoxCollider2D>();
                         // A square of the picture's height, so the outer 0.07 units or so on the
                         // left and right do not take touches.
                         c.size = {kPictureSize, kPictureSize};
                         c.sortingOrder = 5;
                         root.add<matching::Sprite>();
                         root.add<TileWobble>().breathing = true;
                       }});
}

// Has the same size as the picture, so a snapped picture covers it, and a lower sorting order, so
// a dragged one passes in front. It has no collider and cannot be picked up.
TemplateRef outlineTemplate(const WordPicture& p) {
  std::string emoji = p.emoji;
  return makeTemplate({.name = std::string(p.name) + " outline", .build = [emoji](GameObject& root) {
                         auto& sr = root.add<SpriteRenderer>();
                         sr.sprite.emoji = silhouetteOf(emoji);
                         sr.color = kOutline;
                         sr.size = {kPictureSize * kEmojiAspect, kPictureSize};
                         sr.sortingOrder = 1;
                       }});
}

// The effect plays as soon as a copy is spawned; whoever spawns it must also remove it.
TemplateRef effectTemplate(const char* name, ParticlePresetKind kind, Vec3 at) {
  return makeTemplate({.name = name, .position = at, .build = [kind](GameObject& root) {
                         auto& p = root.add<ParticleEffect>();
                         p.preset = kind;
                         p.playOnAwake = true;
                       }});
}
}  // namespace

void buildMatchingScene(Scene& s) {
  auto& game = buildScreen<GameController>(s);
  GameObject& canvas = game.gameObject();
  Stage stage = buildWordStage(s, canvas);

  // Both lists are filled in one pass because the controller uses a single index for a picture and
  // its outline.
  for (const WordPicture& p : kPictures) {
    game.spriteOriginal.push_back(pictureTemplate(p));
    game.spritePlaces.push_back(outlineTemplate(p));
  }
  // The largest size, 8, equals the number of places and is below the 20 pictures, so opened() has
  // no need to shorten a level of this scene.
  game.totalItemsNumber.assign(std::begin(kLevelSizes), std::end(kLevelSizes));
  game.placepositions.assign(std::begin(kPlaces), std::end(kPlaces));
  game.aplauseString.assign(std::begin(kPraiseWords), std::end(kPraiseWords));
  game.bubbles_prefab = effectTemplate("Bubbles", ParticlePresetKind::Bubbles, {});
  // The outlines need a parent of their own: offer() takes its first child as the current target,
  // so any other object placed there would be mistaken for an outline.
  game.placesParent = &s.create("PlacesParent");
  game.targetParent = &s.create("TargetParent");

  auto& uiCtl = stage.ui.add<UIController>();
  // Next and Home leave through this handle; without it they would click but stay on the screen.
  uiCtl.game = &game;
  uiCtl.coinsPerLvl = kCoinsPerLevel;
  for (const char* p : kPraisePictures) uiCtl.aplauseSprites.push_back({.name = p, .emoji = p, .file = {}, .color = {}});
  // One of the two is drawn at random for each finished level and appears at the position given
  // here.
  uiCtl.levelEndParticles = {effectTemplate("Confetti", ParticlePresetKind::Confetti, {0, 4, 0}),
                             effectTemplate("Stars", ParticlePresetKind::Stars, {0, 1, 0})};
  // The text is a placeholder until UIController writes the stored level into it.
  uiCtl.levelText = &ui::text(s, canvas, {.name = "LevelText", .text = "LEVEL 0", .anchor = ui::Anchor::TopRight,
                                          .offset = {-30, 30}, .size = {300, 90}, .fontSize = 48,
                                          .color = ui::palette::kInk, .bold = true});
  homeButton(s, canvas, {uiCtl, &UIController::Home});
  uiCtl.levelCmpPanel = &levelCompletePanel(s, canvas, {{uiCtl, &UIController::Home}, {uiCtl, &UIController::Next}});
}

}  // namespace kt

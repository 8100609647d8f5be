/*
 * Handles the end of a jigsaw board and the buttons around it. LevelCompleted shows the whole
 * picture and the effects, saves progress, pays the coins and opens the result panel. The buttons
 * then choose what to load: a board change goes through board, which builds the scene name from
 * the AssignSprite statics, so new values must be written before that call.
 */
#include "numbers/jigsaw/jigsaw_ui_controller.h"

#include "numbers/jigsaw/jigsaw_assign_sprite.h"
#include "numbers/jigsaw/jigsaw_sound_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/renderables.h"
#include "platform/core/ui.h"
#include "platform/prefs/preference_store.h"
#include "progress/progress_service.h"
#include "shell/keys.h"
#include "shell/scene_names.h"

namespace kt {

namespace {
// Text that std::stoi rejects counts as level 0, the first picture.
int levelOf(const std::string& s) {
  try {
    return std::stoi(s);
  } catch (...) {
    return 0;
  }
}
}  // namespace

JigsawUIController::JigsawUIController()
    : Screen({.click = ClickSound::OwnSource, .overlay = &loadingImg, .clickSource = &audioSrc}) {}

void JigsawUIController::opened() {
  instance_ = this;
  originalImagePath = "Animals/Original/" + AssignSprite::levelNumber;
  if (GameObject* bg = bgImage.get(); bg && !bgs.empty())
    if (auto* sr = bg->get<SpriteRenderer>()) sr->sprite = bgs[0];
  for (auto* p : {&LevelCmpPanle, &numberSelectionPanel})
    if (GameObject* o = p->get()) o->setActive(false);
}

void JigsawUIController::LevelCompleted() {
  if (levelCmpParticle) scene().spawn(*levelCmpParticle, levelCmpParticle->position, {});
  if (finalImage_prefab) {
    GameObject& fin = scene().spawn(*finalImage_prefab, finalImage_prefab->position, {});
    const Sprite* whole = engine().resources().load(originalImagePath);
    // With no picture found, the spawned object keeps the sprite its prefab gave it.
    if (!whole) engine().log().error("jigsaw: no picture at " + originalImagePath);
    if (auto* sr = fin.get<SpriteRenderer>(); sr && whole) sr->sprite = *whole;
  }
  if (JigsawSoundController* s = JigsawSoundController::instance()) s->LevelCmpSound();
  if (endImage_prefab) {
    GameObject& end = scene().spawn(*endImage_prefab, endImage_prefab->position, {});
    endImg = &end;
    scene().removeAfter(end, kEndImageSeconds);
  }
  if (!levelEnd_prefab.empty()) {
    // The emptiness test above is needed because an empty list has no index to draw. The pick
    // relies on range leaving out its upper bound.
    const Template& c = *levelEnd_prefab[static_cast<std::size_t>(engine().random().range(0, static_cast<int>(levelEnd_prefab.size())))];
    scene().spawn(c, c.position, {});
  }
  PreferenceStore& prefs = engine().prefs();
  int a = levelOf(AssignSprite::levelNumber);
  int u = prefs.getInt(keys::kAnimalLevelNum);
  // Only a win at or above the saved level moves it, and by one: winning 3 with 3 saved stores 4,
  // while winning 1 again leaves the 4 as it is.
  if (a >= u) prefs.setInt(keys::kAnimalLevelNum, ++u);
  // Uses u after the raise, so the win that brings it to kPictures already earns kAllOpenReward,
  // as do later wins. Replayed pictures are paid too.
  reward = u <= kPictures - 1 ? coinsPerLevel : kAllOpenReward;
  ProgressService(engine()).earn(reward);
  if (GameObject* panel = LevelCmpPanle.get()) {
    if (GameObject* t = panel->child(0))
      if (auto* text = t->get<Text>()) text->text = "REWARD: " + std::to_string(reward) + " COINS";
    panel->setActive(true);
  }
}

void JigsawUIController::board(Interstitial ad) {
  leave({.scene = scenes::jigsawBoard(AssignSprite::difficultyType), .interstitial = ad});
}

void JigsawUIController::Next() {
  int next = levelOf(AssignSprite::levelNumber) + 1;
  if (next >= kPictures) next = 0;
  // Goes by the saved progress, not by the number of the picture about to open.
  bool ad = engine().prefs().getInt(keys::kAnimalLevelNum) % kInterstitialEvery == 0;
  AssignSprite::levelNumber = std::to_string(next);
  board(ad ? Interstitial::Always : Interstitial::Never);
}

void JigsawUIController::Replay() { board(Interstitial::Never); }

void JigsawUIController::Home() { leave({.scene = scenes::kJigsawMainMenu, .interstitial = Interstitial::Always}); }

void JigsawUIController::NumberSelection() {
  click();
  if (GameObject* p = numberSelectionPanel.get()) p->setActive(true);
}

void JigsawUIController::Back() {
  click();
  if (GameObject* p = numberSelectionPanel.get()) p->setActive(false);
}

// levelNumber is left alone, so the new difficulty opens with the same picture number.
void JigsawUIController::OpenLevel(std::string difficultyType) {
  AssignSprite::difficultyType = std::move(difficultyType);
  board(Interstitial::Never);
}

void JigsawUIController::describeScreen(Fields& f) {
  using T = JigsawUIController;
  f.field("loadingImg", &T::loadingImg)
      .field("reward", &T::reward)
      .field("coinsPerLevel", &T::coinsPerLevel)
      .op("Home", &T::Home)
      .op("Next", &T::Next)
      .op("Replay", &T::Replay)
      .op("NumberSelection", &T::NumberSelection)
      .op("OpenLevel", &T::OpenLevel)
      .op("Back", &T::Back);
}

}  // namespace kt

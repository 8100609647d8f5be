/*
 * Runs the jigsaw menu: a difficulty button opens the panel of pictures, which appear one by one,
 * and a tap on an unlocked picture leaves for its board. The choice travels in the AssignSprite
 * statics, written before the scene changes. childNUm is the position of the reveal, shared by
 * OpenItemSelection, which resets it, and ActivateItem, which advances it and calls itself again
 * by timer.
 */
#include "numbers/jigsaw/jigsaw_main_menu.h"

#include "numbers/jigsaw/jigsaw_assign_sprite.h"
#include "platform/core/engine.h"
#include "platform/core/ui.h"
#include "platform/prefs/preference_store.h"
#include "progress/progress_service.h"
#include "shell/keys.h"
#include "shell/scene_names.h"

namespace kt {

JigsawMainMenu::JigsawMainMenu()
    : Screen({.click = ClickSound::OwnSource, .overlay = &loadingImg, .clickSource = &audioSrc}) {}

void JigsawMainMenu::opened() {
  if (GameObject* t = coinsTxt.get())
    if (auto* text = t->get<Text>()) text->text = std::to_string(ProgressService(engine()).balance());
  childNUm = 0;
  levelName = "GamePlay";
}

void JigsawMainMenu::OpenItemSelection(std::string difficultyType) {
  click();
  childNUm = 0;
  AssignSprite::difficultyType = std::move(difficultyType);
  GameObject* panel = itemSelectionPanel.get();
  if (!panel) return;
  panel->setActive(true);
  items = panel->child(0);
  if (GameObject* i = items.get()) {
    i->setActive(true);
    for (GameObject* item : i->children()) item->setActive(false);
  }
  // A reveal still running from an earlier opening would advance childNUm as well, so its pending
  // call is dropped before a new one starts.
  cancelInvoke("ActivateItem");
  ActivateItem();
}

void JigsawMainMenu::ActivateItem() {
  GameObject* holder = items.get();
  // Past the last picture nothing more is scheduled, which ends the chain.
  if (!holder || childNUm >= static_cast<int>(holder->childCount())) return;
  GameObject* item = holder->child(static_cast<std::size_t>(childNUm));
  item->setActive(true);
  if (auto* img = item->get<Image>(); img && childNUm < static_cast<int>(animalIcons.size()))
    img->sprite = animalIcons[static_cast<std::size_t>(childNUm)];
  // A picture is locked when its number is above the saved level: with 3 saved, 0 to 3 show no
  // lock and 4 does. OpenLevel applies the same test.
  if (GameObject* lock = item->child(0))
    if (auto* img = lock->get<Image>()) img->color.a = childNUm > engine().prefs().getInt(keys::kAnimalLevelNum) ? 1.f : 0.f;
  childNUm += 1;
  invoke("ActivateItem", kRevealEvery);
}

void JigsawMainMenu::OpenLevel(std::string levelNum) {
  int n = 0;
  // std::stoi throws on text that does not start with a number or does not fit an int; either way
  // the tap only clicks.
  try {
    n = std::stoi(levelNum);
  } catch (...) {
    click();
    return;
  }
  if (engine().prefs().getInt(keys::kAnimalLevelNum) < n) {
    click();  // a locked picture only clicks
    return;
  }
  levelName = scenes::jigsawBoard(AssignSprite::difficultyType);
  AssignSprite::levelNumber = levelNum;
  leave({.scene = levelName});
}

void JigsawMainMenu::BackFromLevels() {
  click();
  cancelInvoke("ActivateItem");
  if (GameObject* p = itemSelectionPanel.get()) p->setActive(false);
}

void JigsawMainMenu::Back() {
  childNUm = 0;
  leave({.scene = scenes::kGames2D});
}

void JigsawMainMenu::describeScreen(Fields& f) {
  using T = JigsawMainMenu;
  f.field("loadingImg", &T::loadingImg)
      .field("childNUm", &T::childNUm)
      .field("levelName", &T::levelName)
      .op("OpenItemSelection", &T::OpenItemSelection)
      .op("ActivateItem", &T::ActivateItem)
      .op("OpenLevel", &T::OpenLevel)
      .op("BackFromLevels", &T::BackFromLevels)
      .op("Back", &T::Back);
}

}  // namespace kt

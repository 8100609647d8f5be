/*
 * Opens the level-complete panel and fills one randomly drawn card, returning pointers to the
 * pieces it found so that the caller can work on them. A missing piece leaves its pointer null, so
 * callers must test before use.
 */
#include "letters/spelling_level_panel.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/ui.h"

namespace kt {


LevelCard showLevelCard(Engine& e, GameObject& panel, const std::vector<Sprite>& praise, int reward) {
  LevelCard out;
  panel.setActive(true);
  int n = static_cast<int>(panel.childCount());
  if (GameObject* backdrop = panel.child(0)) backdrop->setActive(true);
  if (n < 2) {
    e.log().error("level panel \"" + panel.name + "\" has no card to show");
    return out;
  }
  // The upper bound is exclusive: with three children the draw gives 1 or 2, and the backdrop at 0
  // is left out.
  out.card = panel.child(static_cast<std::size_t>(e.random().range(1, n)));
  out.card->setActive(true);
  GameObject* holder = out.card->child(3);
  if (!holder) {
    e.log().error("level card \"" + out.card->name + "\" has no reward holder at child 3");
    return out;
  }
  out.picture = holder->child(0);
  out.rewardText = holder->child(1);
  if (out.picture && !praise.empty())
    if (auto* img = out.picture->get<Image>())
      img->sprite = praise[static_cast<std::size_t>(e.random().range(0, static_cast<int>(praise.size())))];
  if (out.rewardText)
    if (auto* t = out.rewardText->get<Text>()) t->text = rewardLine(reward);
  return out;
}

}  // namespace kt

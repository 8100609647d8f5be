/*
 * On start, loads the pictures for the shared difficulty and picture number and hands them to the
 * children of its own object by index.
 */
#include "numbers/jigsaw/jigsaw_assign_sprite.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/renderables.h"

namespace kt {

void AssignSprite::start() {
  path = "Animals/" + difficultyType + "/" + levelNumber;
  sprites = engine().resources().loadAll(path);
  GameObject& set = gameObject();
  if (sprites.size() < set.childCount())
    engine().log().error("jigsaw: " + std::to_string(sprites.size()) + " pictures under " + path + " for " +
                         std::to_string(set.childCount()) + " pieces; the others stay plain");
  // Child k takes picture k, so the children must stand in the loader's order; the shorter of the
  // two lists ends the loop.
  for (std::size_t k = 0; k < set.childCount() && k < sprites.size(); ++k)
    if (auto* sr = set.child(k)->get<SpriteRenderer>()) sr->sprite = sprites[k];
}

void AssignSprite::describe(Fields& f) {
  f.field("difficultyType", difficultyType).field("levelNumber", levelNumber).field("path", path).field("sprites", sprites);
}

}  // namespace kt

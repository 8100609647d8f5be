/*
 * Runs a level of picture matching as a small state machine stepped by update(). opened() draws
 * the level's picture indices without repeats, spawns an outline for each and offers the first
 * picture. Flags raised by matching::Sprite make update() move the picture and call drop(), which
 * judges the place and raises isLocked when it is right. The next update() turns that into a
 * delayed InstanceSprite() or the end of the level. The targets and the outlines under
 * placesParent must keep the same order, because offer() pairs them by position.
 */
#include "letters/matching_game_controller.h"

#include <algorithm>
#include <cmath>

#include "letters/matching_sound_controller.h"
#include "letters/matching_sprite.h"
#include "letters/matching_ui_controller.h"
#include "letters/spelling_wobble.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/prefs/preference_store.h"
#include "shell/keys.h"

namespace kt {

// The base receives the address of a member that is not constructed yet, so its constructor may
// keep the pointer but must not read through it.
GameController::GameController() : Screen({.overlay = &loadingImg}) {}

Nudge GameController::nudge() const {
  const GameObject* from = targetSprite.get();
  const GameObject* to = targetPlace.get();
  const Camera* cam = engine().mainCamera();
  // After a right drop targetPlace stays null until the next offer(), so no drag is suggested
  // during the pause.
  if (!from || !to || !cam || isLocked || isLevelCmplete) return {};
  const Vec2 screen = engine().screenSize();
  return {Nudge::Gesture::Drag,
          {cam->worldToScreen(from->transform().position(), screen), cam->worldToScreen(to->transform().position(), screen)}};
}

void GameController::opened() {
  Log& log = engine().log();
  numberList.clear();
  int level = engine().prefs().getInt(keys::kLevel);
  int entries = static_cast<int>(totalItemsNumber.size());
  // Both flags are static and outlive the screen: left raised, they would make a new level begin
  // as already finished.
  isLocked = false;
  isLevelCmplete = false;
  t = 0;
  targets.clear();
  // Indices are drawn from the outlines but also used on spriteOriginal, so that list must be at
  // least as long.
  if (entries == 0 || spritePlaces.empty() || spriteOriginal.size() < spritePlaces.size()) {
    log.error("matching: the scene has no level sizes, no outlines, or fewer pictures than outlines");
    return;
  }
  // Levels up to 3 use the entry of their own number, a negative one counting as 0. With seven
  // sizes, level 9 draws an entry from 3 to 6, the upper bound being excluded.
  int e = level <= kFirstDrawnEntry ? std::max(level, 0) : engine().random().range(kFirstDrawnEntry, entries);
  if (e >= entries) {
    log.error("matching: level entry " + std::to_string(e) + " is past the " + std::to_string(entries) +
              " level sizes; the last is used");
    e = entries - 1;
  }
  itemsInALevel = totalItemsNumber[static_cast<std::size_t>(e)];
  int room = static_cast<int>(std::min(spritePlaces.size(), placepositions.size()));
  if (itemsInALevel > room) {
    log.error("matching: a level of " + std::to_string(itemsInALevel) + " pictures but only " + std::to_string(room) +
              " outlines and positions; the level has " + std::to_string(room));
    itemsInALevel = room;
  }
  targets.assign(static_cast<std::size_t>(std::max(itemsInALevel, 0)), 0);
  for (int i = 0; i < itemsInALevel; ++i) {
    // Draws again until the index is new. This ends because itemsInALevel was cut to at most the
    // number of outlines.
    do {
      targetNum = engine().random().range(0, static_cast<int>(spritePlaces.size()));
    } while (std::find(numberList.begin(), numberList.end(), targetNum) != numberList.end());
    targets[static_cast<std::size_t>(i)] = targetNum;
    const Template& pt = *spritePlaces[static_cast<std::size_t>(targetNum)];
    Vec2 at = placepositions[static_cast<std::size_t>(i)];
    GameObject& p = scene().spawn(pt, {at.x, at.y, pt.position.z}, pt.rotation, placesParent.get());
    p.name = pt.name + "(Clone)";
    numberList.push_back(targetNum);
  }
  if (itemsInALevel == 0) return;
  offer(targets[0]);
  if (GameObject* s = targetSprite.get()) {
    Vec3 p = s->transform().position();
    initialPosition = {p.x, p.y};
  }
}

void GameController::offer(int index) {
  const Template& st = *spriteOriginal[static_cast<std::size_t>(index)];
  GameObject& s = scene().spawn(st, st.position, st.rotation, targetParent.get());
  s.name = st.name + "(Clone)";
  targetSprite = &s;
  GameObject* places = placesParent.get();
  // The first outline left belongs to this picture: they were spawned in target order, and a right
  // drop removes the one just filled.
  targetPlace = places && places->childCount() > 0 ? places->child(0) : nullptr;
  // The picture's name is said as it comes.
  engine().speak(st.name);
}

void GameController::InstanceSprite() {
  if (t + 1 >= static_cast<int>(targets.size())) return;
  t += 1;
  offer(targets[static_cast<std::size_t>(t)]);
}

// Works on doneSprite because targetSprite may already hold the next picture by the time the delay
// has run out.
void GameController::DestroySprites() {
  if (GameObject* d = doneSprite.get()) scene().remove(*d);
}

void GameController::update() {
  if (isLocked) {
    // With three targets, t = 0 and t = 1 bring another picture and t = 2 ends the level. The cast
    // keeps the subtraction signed, so an empty list gives -1.
    if (t < static_cast<int>(targets.size()) - 1) {
      invoke("InstanceSprite", kNextDelay);
    } else {
      isLevelCmplete = true;
      if (UIController* ui = UIController::instance()) ui->LevelCompleted();
    }
    isLocked = false;
  }
  GameObject* picture = targetSprite.get();
  if (matching::Sprite::isMouseDrag && picture) {
    if (const Pointer* p = engine().input().pointer(matching::Sprite::dragPointer)) {
      Vec3 w = engine().pointerWorld(p->position, picture);
      picture->transform().setPosition({w.x, w.y, 0});
    }
  }
  // Comes after the drag step, so a release is judged at the position the picture was given in
  // this frame.
  if (matching::Sprite::isMouseUp) {
    drop();
    matching::Sprite::isMouseUp = false;
  }
}

void GameController::drop() {
  GameObject* picture = targetSprite.get();
  GameObject* place = targetPlace.get();
  // A placed picture is gone from play: nothing is dropped twice.
  if (!picture || !place) return;
  auto* sprite = picture->get<matching::Sprite>();
  if (sprite && sprite->isPlaced) return;
  Vec3 a = picture->transform().position(), b = place->transform().position();
  // For an outline at (-1.3, -1.0), a picture at (-0.9, -1.4) is 0.4 off on each axis and snaps
  // in; at (-0.7, -1.0) it is 0.6 off in x and goes back.
  bool right = std::abs(a.x - b.x) <= kSnapWindow && std::abs(a.y - b.y) <= kSnapWindow;
  if (!right) {
    SoundController::isSpriteWrongPlaced = true;
    picture->transform().setPosition({initialPosition.x, initialPosition.y, 0});
    if (auto* w = picture->get<TileWobble>()) {
      w->shake();
      w->breathing = true;
    }
    return;
  }
  // Cuts the suffix added by offer(): "Apple(Clone)" is spoken as "Apple".
  std::string name = picture->name.substr(0, picture->name.find('('));
  engine().speak(name);
  if (!aplauseString.empty())
    engine().speak(aplauseString[static_cast<std::size_t>(engine().random().range(0, static_cast<int>(aplauseString.size())))]);
  SoundController::isSpriteAtPlace = true;
  picture->transform().setPosition({b.x, b.y, 0});
  if (sprite) sprite->place();
  if (auto* w = picture->get<TileWobble>()) w->pop();
  isLocked = true;
  doneSprite = picture;
  if (bubbles_prefab) {
    GameObject& bub = scene().spawn(*bubbles_prefab, {b.x, b.y, bubbles_prefab->position.z}, {});
    bub.setActive(true);
    bubbles = &bub;
    scene().removeAfter(bub, kBubbleSeconds);
  }
  donePlace = place;
  scene().remove(*place);
  // With no target place, drop() returns early until the next picture is offered.
  targetPlace = nullptr;
  invoke("DestroySprites", kNextDelay);
}

// The two op names match the strings passed to invoke() in update() and drop(); change them
// together.
void GameController::describeScreen(Fields& f) {
  using T = GameController;
  f.field("spriteOriginal", &T::spriteOriginal)
      .field("spritePlaces", &T::spritePlaces)
      .field("totalItemsNumber", &T::totalItemsNumber)
      .field("placepositions", &T::placepositions)
      .field("aplauseString", &T::aplauseString)
      .field("bubbles_prefab", &T::bubbles_prefab)
      .field("targetParent", &T::targetParent)
      .field("placesParent", &T::placesParent)
      .field("loadingImg", &T::loadingImg)
      .field("initialPosition", &T::initialPosition)
      .field("targetSprite", &T::targetSprite)
      .field("targetPlace", &T::targetPlace)
      .field("doneSprite", &T::doneSprite)
      .field("donePlace", &T::donePlace)
      .field("bubbles", &T::bubbles)
      .field("itemsInALevel", &T::itemsInALevel)
      .field("targetNum", &T::targetNum)
      .field("t", &T::t)
      .field("targets", &T::targets)
      .field("numberList", &T::numberList)
      .speech()
      .op("InstanceSprite", &T::InstanceSprite)
      .op("DestroySprites", &T::DestroySprites);
}

}  // namespace kt

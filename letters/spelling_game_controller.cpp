/*
 * Builds one round of spelling from the stored word number and moves it on letter by letter.
 * opened() spawns the picture, takes the word from its name, then spawns tiles and places as
 * children in word order, so child k of both parents belongs to letter k. update() polls the
 * class-wide flags: Alphabet::isPerfect opens the next pair, and a count beyond the word's length
 * schedules LevelEndSound(), which hands over to SpellUIController through isLevelCmp.
 * isMatchCount is 1-based, while openLetter() takes a 0-based index.
 */
#include "letters/spelling_game_controller.h"

#include <algorithm>
#include <cctype>

#include "letters/matching_sound_controller.h"
#include "letters/spelling_alphabet.h"
#include "letters/spelling_ui_controller.h"
#include "letters/spelling_wobble.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/prefs/preference_store.h"
#include "platform/world/colliders2d.h"
#include "shell/keys.h"

namespace kt {

namespace {
// The casts matter because std::tolower is undefined for negative char values other than EOF.
bool sameLetter(char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); }

// Accepts null and objects with either, both or neither collider type, so callers needn't check.
void switchCollider(GameObject* obj, bool on) {
  if (!obj) return;
  if (auto* c = obj->get<BoxCollider2D>()) c->setEnabled(on);
  if (auto* c = obj->get<PolygonCollider2D>()) c->setEnabled(on);
}
}  // namespace

SpellGameController::SpellGameController() : Screen({.overlay = &loadingImg}) {}

void SpellGameController::opened() {
  Log& log = engine().log();
  int w = engine().prefs().getInt(keys::kNumber);
  isMatchCount = 1;
  numberList.clear();
  placeObjs.clear();
  if (items.empty()) {
    log.error("spelling: the scene has no word pictures");
    return;
  }
  if (w < 0 || w >= static_cast<int>(items.size())) {
    log.error("spelling: word number " + std::to_string(w) + " is out of range; word 0 is shown");
    w = 0;
  }
  const Template& t = *items[static_cast<std::size_t>(w)];
  GameObject& picture = scene().spawn(t, t.position, t.rotation);
  picture.name = t.name + "(Clone)";
  item = &picture;
  // The template's name is the spelling itself: "Cat(Clone)" gives "Cat", and speakString becomes
  // "C for Cat".
  spelllings = picture.name.substr(0, picture.name.find('('));
  speakString = spelllings.empty() ? std::string{} : spelllings.substr(0, 1) + " for " + spelllings;
  invoke("SpeakWord", kSpeakDelay);
  spellcount = static_cast<int>(spelllings.size());

  GameObject* tiles = alphaParent.get();
  GameObject* places = placesParent.get();
  for (char c : spelllings) {
    for (const TemplateRef& tile : alphabets) {
      // Tile templates carry one-character names and case is ignored, so the "p" of "Apple" finds
      // tile "P". A repeated letter spawns a further tile.
      if (!tile || tile->name.size() != 1 || !sameLetter(tile->name[0], c)) continue;
      // Must come before the draw below: once each spot index is in numberList, the do-while loop
      // could never find a free one and would hang.
      if (numberList.size() >= alphabetPositions.size()) {
        log.error("spelling: only " + std::to_string(alphabetPositions.size()) + " scatter spots for the word \"" +
                  spelllings + "\"; the letter " + tile->name + " has none");
        break;
      }
      GameObject& a = scene().spawn(*tile, tiles);
      alphabet = &a;
      int s = 0;
      // Draws again until the index is unused, so no two tiles share a spot.
      do {
        s = engine().random().range(0, static_cast<int>(alphabetPositions.size()));
      } while (std::find(numberList.begin(), numberList.end(), s) != numberList.end());
      if (GameObject* spot = alphabetPositions[static_cast<std::size_t>(s)].get()) a.transform().setPosition(spot->transform().position());
      numberList.push_back(s);
      // Places are matched by first letter only, as in "CPlace" for tile "C", and queued in the
      // word's order.
      for (const TemplateRef& p : place_prefabs)
        if (p && !p->name.empty() && p->name[0] == tile->name[0]) {
          placeObjs.push_back(p);
          place = p;
        }
    }
  }
  for (std::size_t k = 0; k < placeObjs.size(); ++k) {
    if (k >= placePositions.size()) {
      log.error("spelling: only " + std::to_string(placePositions.size()) + " place spots for the word \"" + spelllings + "\"");
      break;
    }
    GameObject& p = scene().spawn(*placeObjs[k], places);
    // Tags start at 1 to line up with isMatchCount, which Alphabet::onTriggerEnter() compares as
    // text.
    p.tag = std::to_string(k + 1);
    if (GameObject* spot = placePositions[k].get()) p.transform().setPosition(spot->transform().position());
  }
  openLetter(0);
}

// Enables the colliders of one tile and its place and lets the tile breathe. It relies on both
// parents holding their children in word order; an index past the last place does nothing.
void SpellGameController::openLetter(std::size_t k) {
  GameObject* tiles = alphaParent.get();
  GameObject* places = placesParent.get();
  if (!tiles || !places || k >= places->childCount()) return;
  GameObject* tile = tiles->child(k);
  switchCollider(tile, true);
  switchCollider(places->child(k), true);
  if (tile)
    if (auto* w = tile->get<TileWobble>()) w->breathing = true;
}

void SpellGameController::update() {
  if (Alphabet::isPerfect) {
    engine().speak(Alphabet::alphabetName);
    Alphabet::isPerfect = false;
    // After the C of "Cat" the count is 2 and child 1 opens; after the T it is 4, more than the
    // three places, so nothing opens.
    if (GameObject* places = placesParent.get(); places && static_cast<int>(places->childCount()) >= isMatchCount)
      openLetter(static_cast<std::size_t>(isMatchCount - 1));
  }
  if (spellcount < isMatchCount) {
    invoke("LevelEndSound", kLevelEndDelay);
    // Going back to 1 makes the test above false on the next frame, so the ending is scheduled
    // once, not on each update during the delay.
    isMatchCount = 1;
  }
  if (SpellUIController::backToHome) {
    if (GameObject* p = item.get()) scene().remove(*p);
    SpellUIController::backToHome = false;
  }
}

void SpellGameController::SpeakWord() { engine().speak(speakString); }

void SpellGameController::SayWord() {
  if (item.get()) engine().speak(spelllings);
}

void SpellGameController::LevelEndSound() {
  if (GameObject* p = item.get()) scene().remove(*p);
  // The finished word said once more, as the panel comes.
  engine().speak(spelllings);
  SpellUIController::isLevelCmp = true;
  SoundController::isTutorialCmp = true;
}

// The op names "SpeakWord" and "LevelEndSound" are the same strings passed to invoke(); keep them
// in step when renaming.
void SpellGameController::describeScreen(Fields& f) {
  using T = SpellGameController;
  f.field("items", &T::items)
      .field("alphabets", &T::alphabets)
      .field("alphabetPositions", &T::alphabetPositions)
      .field("place_prefabs", &T::place_prefabs)
      .field("placePositions", &T::placePositions)
      .field("placesParent", &T::placesParent)
      .field("alphaParent", &T::alphaParent)
      .field("loadingImg", &T::loadingImg)
      .field("numberList", &T::numberList)
      .field("placeObjs", &T::placeObjs)
      .field("item", &T::item)
      .field("alphabet", &T::alphabet)
      .field("place", &T::place)
      .field("spelllings", &T::spelllings)
      .field("speakString", &T::speakString)
      .speech()
      .op("SpeakWord", &T::SpeakWord)
      .op("LevelEndSound", &T::LevelEndSound)
      .op("SayWord", &T::SayWord);
}

}  // namespace kt

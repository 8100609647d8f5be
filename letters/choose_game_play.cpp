/*
 * Runs the picture choice as turns driven by timed calls. Each turn places the right picture
 * first, then GenerateOtherItem adds two wrong ones at intervals and makes a last call that resets
 * its counters. A right answer schedules the celebration and GenerateNextTurn, which replaces the
 * frame and starts again, or hands over to ChooseUIController to go back to tracing. The letter
 * reaches the screen's text through the static alphabet.
 */
#include "letters/choose_game_play.h"

#include <algorithm>

#include "letters/alpha_sound_controller.h"
#include "letters/trace_alphabet.h"
#include "platform/core/engine.h"
#include "platform/core/renderables.h"
#include "platform/prefs/preference_store.h"
#include "shell/keys.h"
#include "shell/pop_in_tween.h"
#include "shell/scene_names.h"
#include "shell/ui_kit.h"

namespace kt::letters {

namespace {
// The order of these delays matters. After the right picture is placed, GenerateOtherItem runs at
// about 1, 2 and 3 s, the third run being the reset. The next turn comes 3.5 s after a press, so
// even an instant answer leaves time for that reset.
constexpr float kWrongEvery = 1, kParticlesAfter = 1, kNextTurnAfter = 3.5f;
constexpr int kFrameSibling = 3;
constexpr int kLastBeforeWrap = 70;  // from here on the wrong pictures come from the whole list
constexpr float kHomeWait = 1;

bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }
}  // namespace

// Must run before place, which looks up its slot in the current frame. Without a template or a
// holder, frame is left as it was.
void ChooseGameController::newFrame() {
  if (!itemsParent || !canvs) return;
  GameObject& f = scene().spawn(*itemsParent, canvs.get());
  f.setSiblingIndex(kFrameSibling);
  frame = &f;
}

// Redraws up to 64 times while the slot is taken, then falls back to a scan. With 0 and 2 taken
// the answer is 1; with all three taken the scan finds nothing and the last draw is returned.
int ChooseGameController::freeSlot(const std::vector<int>& taken) {
  int slot = engine().random().range(0, 3);
  for (int guard = 0; contains(taken, slot) && guard < 64; ++guard) slot = engine().random().range(0, 3);
  if (contains(taken, slot))  // an unlucky run of draws: the first free slot
    for (int k = 0; k < 3; ++k)
      if (!contains(taken, k)) return k;
  return slot;
}

// Builds the button in the given slot of the frame, or on this controller's own object when there
// is no such slot. position has to lie inside images_prefabs, as at() throws otherwise.
GameObject& ChooseGameController::place(int position, int slot, void (ChooseGameController::*onPress)()) {
  const Sprite& pic = images_prefabs.at(static_cast<std::size_t>(position));
  GameObject* parent = frame ? frame->child(static_cast<std::size_t>(slot)) : nullptr;
  GameObject& b = ui::button(scene(), parent ? *parent : gameObject(),
                             {.name = pic.name, .size = pictureSize, .color = ui::palette::kWhite, .onClick = {*this, onPress}});
  if (auto* img = b.get<Image>()) img->color = Color{1, 1, 1, 0};  // the picture alone, on the slot's card
  ui::picture(scene(), b, {.name = "Picture", .picture = pic.emoji, .size = pictureSize * 0.85f});
  b.add<PopInTween>().Play();
  b.setSiblingIndex(0);
  return b;
}

void ChooseGameController::start() {
  isChecked = false;
  lastOtherItemNumber = 0;
  randomsList.clear();
  matchedItemRadomList.clear();
  newFrame();
  numOfFrame = engine().random().range(0, 3);
  // The two lists have different lifetimes: randomsList holds the slots used in the current turn,
  // matchedItemRadomList the slots the right picture has had in all turns so far.
  randomsList.push_back(numOfFrame);
  matchedItemRadomList.push_back(numOfFrame);
  levelsUp = false;
  auto& prefs = engine().prefs();
  prefs.setInt(keys::kIsLevelCleared, 0);
  itemsgenerated = 0;
  matchCount = 0;
  itemNum = i = prefs.getInt(keys::kItemNumber);
  // The letter's whole group has to fit, not just its first picture: with 78 pictures and three
  // per level, 75 is the last position accepted.
  if (itemNum < 0 || itemNum + itemsPerLevel > static_cast<int>(images_prefabs.size())) {
    engine().log().error("No pictures for the choice at position " + std::to_string(itemNum) + "; choosing for A");
    itemNum = i = 0;
  }
  matchItem = &place(i, numOfFrame, &ChooseGameController::ItemMatched);
  ChooseUIController::alphabet = matchItem->name.substr(0, 1);
  const std::string& a = ChooseUIController::alphabet;
  if (guidancetxt) guidancetxt->text = "Guess the pictures that starts with the letter \"" + a + "\"";
  engine().speak("Guess the pictures that starts with letter " + a);
  invoke("GenerateOtherItem", kWrongEvery);
}

void ChooseGameController::GenerateOtherItem() {
  if (levelsUp) return;
  // The call after the second wrong picture only clears the turn's state and schedules nothing, so
  // the chain stops until GenerateNextTurn starts it again.
  if (itemsgenerated >= 2) {
    randomsList.clear();
    itemsgenerated = 0;
    return;
  }
  numOfFrame = freeSlot(randomsList);
  randomsList.push_back(numOfFrame);
  int count = static_cast<int>(images_prefabs.size());
  // Most letters draw from the pictures after their own. With 78 pictures, X at 69 draws from 72
  // to 77, while Y at 72 would have too few left and draws from 0 to 72.
  int lo = itemNum >= kLastBeforeWrap ? 0 : itemNum + itemsPerLevel;
  int hi = itemNum >= kLastBeforeWrap ? count - 5 : count;
  // Never the last wrong picture again, and never one of the letter's own pictures (for Y the
  // range reaches Y's first one).
  auto refused = [&](int b) { return b == lastOtherItemNumber || (b >= itemNum && b < itemNum + itemsPerLevel); };
  int b = engine().random().range(lo, hi);
  // The limit on redraws makes the loop end even if every draw is refused.
  for (int guard = 0; refused(b) && guard < 256; ++guard) b = engine().random().range(lo, hi);
  otherItem = &place(b, numOfFrame, &ChooseGameController::OtherItemHit);
  lastOtherItemNumber = b;
  ++itemsgenerated;
  invoke("GenerateOtherItem", kWrongEvery);
}

void ChooseGameController::ItemMatched() {
  // isChecked stays set until GenerateNextTurn clears it, so pressing the right picture twice
  // cannot schedule two next turns.
  if (levelsUp || isChecked) return;
  if (AlphaSoundController* snd = AlphaSoundController::instance()) snd->MatchSound();
  engine().speak("correct");
  if (correct_Prefab && matchItem) correct = &scene().spawn(*correct_Prefab, matchItem.get());
  isChecked = true;
  invoke("GenerateCorrectParticle", kParticlesAfter);
  invoke("GenerateNextTurn", kNextTurnAfter);
}

void ChooseGameController::OtherItemHit() {
  if (AlphaSoundController* snd = AlphaSoundController::instance()) snd->WrongSound();
}

void ChooseGameController::GenerateCorrectParticle() {
  if (!correctParticle_prefab) return;
  GameObject& p = scene().spawn(*correctParticle_prefab, &gameObject());
  if (auto* fx = p.get<ParticleEffect>()) fx->burst(60);
  correctParticle = &p;
}

void ChooseGameController::GenerateNextTurn() {
  isChecked = false;
  if (GameObject* p = correctParticle.get()) scene().remove(*p);
  if (GameObject* c = correct.get()) scene().remove(*c);
  // The turn's pictures hang on the frame's slots, so a new frame gives the next turn empty ones.
  if (GameObject* f = frame.get()) {
    scene().remove(*f);
    newFrame();
  }
  if (levelsUp) return;
  // Only i moves on; itemNum stays at the group's start because the range of wrong pictures is
  // worked out from it. For C the right pictures are 6, 7 and 8, and the third answer ends the
  // game before 9 could be placed.
  ++i;
  ++matchCount;
  if (matchCount >= itemsPerLevel) {
    levelsUp = true;
    matchedItemRadomList.clear();
    if (ChooseUIController* ui = ChooseUIController::instance()) ui->BackToTracing();
    return;
  }
  // Avoiding earlier slots puts the right picture in a different place each turn: after 1 and then
  // 0, the third turn gets 2. The slot also goes into randomsList to keep the wrong pictures out
  // of it.
  numOfFrame = freeSlot(matchedItemRadomList);
  randomsList.push_back(numOfFrame);
  matchedItemRadomList.push_back(numOfFrame);
  matchItem = &place(i, numOfFrame, &ChooseGameController::ItemMatched);
  invoke("GenerateOtherItem", kWrongEvery);
}

void ChooseGameController::describe(Fields& f) {
  using C = ChooseGameController;
  f.field("canvs", &C::canvs)
      .field("itemsPerLevel", &C::itemsPerLevel)
      .field("guidancetxt", &C::guidancetxt)
      .field("itemNum", &C::itemNum)
      .field("correct", &C::correct)
      .field("frame", &C::frame)
      .field("correctParticle", &C::correctParticle)
      .field("matchItem", &C::matchItem)
      .field("otherItem", &C::otherItem)
      .field("itemsgenerated", &C::itemsgenerated)
      .field("matchCount", &C::matchCount)
      .field("i", &C::i)
      .field("levelsUp", &C::levelsUp)
      .field("isChecked", &C::isChecked)
      .field("numOfFrame", &C::numOfFrame)
      .field("lastOtherItemNumber", &C::lastOtherItemNumber)
      .op("GenerateOtherItem", &C::GenerateOtherItem)
      .op("ItemMatched", &C::ItemMatched)
      .op("OtherItemHit", &C::OtherItemHit)
      .op("GenerateCorrectParticle", &C::GenerateCorrectParticle)
      .op("GenerateNextTurn", &C::GenerateNextTurn);
}

ChooseUIController::ChooseUIController()
    : Screen({.click = ClickSound::OwnSource, .overlay = &loadingImg, .clickSource = &audioSrc}) {}

void ChooseUIController::opened() { GameManager1::levelNum = levelNumber; }

// Copied on every update, so the text follows the letter even when the game controller sets it
// after this screen has opened.
void ChooseUIController::update() {
  if (alphabetTxt) alphabetTxt->text = alphabet;
}

void ChooseUIController::Home() {
  if (leaving()) return;
  // Drops the game's pending timed calls, so no new picture or turn starts while the screen is
  // leaving.
  if (ChooseGameController* g = ChooseGameController::instance()) g->cancelInvoke();
  leave({.scene = scenes::kAlphaMainMenu, .wait = kHomeWait});
}

void ChooseUIController::BackToTracing() {
  if (leaving()) return;
  leave({.scene = scenes::kTraceAlphabet, .wait = 0, .click = [] {}});
}

void ChooseUIController::describeScreen(Fields& f) {
  using U = ChooseUIController;
  f.field("alphabetTxt", &U::alphabetTxt)
      .field("audioSrc", &U::audioSrc)
      .field("loadingImg", &U::loadingImg)
      .op("Home", &U::Home)
      .op("BackToTracing", &U::BackToTracing);
}

}  // namespace kt::letters

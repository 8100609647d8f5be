/*
 * Runs the letter introduction as a chain of timed calls. On start it reads the position of the
 * letter's first picture from the preferences, shows and speaks the letter, and schedules
 * GenerateItem, which fills one slot per call and schedules itself again until the pictures run
 * out. It then reaches the screen class through its static instance to reveal Next, which stays
 * hidden from opening until that moment. Touches on a picture are handled apart from this chain,
 * by Items.
 */
#include "letters/alpha_game_play.h"

#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"
#include "shell/keys.h"
#include "shell/pop_in_tween.h"
#include "shell/scene_names.h"
#include "shell/wobble.h"

namespace kt::letters {

namespace {
constexpr float kFirstPicture = 2.5f, kNextPicture = 2;
constexpr const char* kSentence = "These pictures starts with letter ";
}  // namespace

// n stays at the letter's first picture while m moves forward from it and num counts slots from 0.
// For item number 6, pictures 6, 7 and 8 go to children 0, 1 and 2.
void AlphaGameController::start() {
  num = 0;
  auto& prefs = engine().prefs();
  prefs.setInt(keys::kIsLevelCleared, 0);
  n = m = prefs.getInt(keys::kItemNumber);
  // The sign is tested before the cast because a negative int would turn into a huge size_t. An
  // empty list also ends up here, since no position fits it.
  if (n < 0 || static_cast<std::size_t>(n) >= itemSprites.size()) {
    engine().log().error("No introduction pictures at position " + std::to_string(n) + "; showing the letter A");
    n = m = 0;
  }
  std::string letter = itemSprites.empty() ? std::string("A") : itemSprites[static_cast<std::size_t>(n)].name.substr(0, 1);
  if (alphabetTxt) alphabetTxt->text = letter;
  if (guidanceTxt) guidanceTxt->text = kSentence + ("\"" + letter + "\"");
  engine().speak(kSentence + letter);
  invoke("GenerateItem", kFirstPicture);
}

void AlphaGameController::GenerateItem() {
  // The chain ends here by not scheduling another call. With n = 6 and three per level, the call
  // that finds m = 9 shows Next.
  if (m >= n + itemsPerLevel || static_cast<std::size_t>(m) >= itemSprites.size()) {
    if (AlphaUIController* ui = AlphaUIController::instance()) ui->ActivateNextBtn();
    return;
  }
  const Sprite& pic = itemSprites[static_cast<std::size_t>(m)];
  if (GameObject* slot = itemImage ? itemImage->child(static_cast<std::size_t>(num)) : nullptr) {
    if (auto* img = slot->get<Image>()) img->sprite = pic;
    slot->name = pic.name;
    if (auto* pop = slot->get<PopInTween>()) pop->Play();
    slot->setActive(true);
  }
  engine().speak(pic.name);
  ++m;
  ++num;
  invoke("GenerateItem", kNextPicture);
}

void AlphaGameController::describe(Fields& f) {
  using A = AlphaGameController;
  f.field("itemSprites", &A::itemSprites)
      .field("itemImage", &A::itemImage)
      .field("alphabetTxt", &A::alphabetTxt)
      .field("itemsPerLevel", &A::itemsPerLevel)
      .field("guidanceTxt", &A::guidanceTxt)
      .field("n", &A::n)
      .field("m", &A::m)
      .field("num", &A::num)
      .op("GenerateItem", &A::GenerateItem);
}

AlphaUIController::AlphaUIController()
    : Screen({.click = ClickSound::OwnSource, .overlay = &loadingImg, .clickSource = &audioSrc}) {}

void AlphaUIController::opened() {
  if (nextText) nextText->setActive(false);
  if (nextBt) nextBt->setActive(false);
}

void AlphaUIController::ActivateNextBtn() {
  if (nextBt) {
    nextBt->setActive(true);
    if (auto* pop = nextBt->get<PopInTween>()) pop->Play();
  }
  if (nextText) nextText->setActive(true);
}

void AlphaUIController::Next() {
  if (leaving()) return;
  leave({.scene = scenes::kTraceAlphabet, .wait = 1});
}

void AlphaUIController::Home() {
  if (leaving()) return;
  leave({.scene = scenes::kAlphaMainMenu, .wait = 1});
}

void AlphaUIController::describeScreen(Fields& f) {
  using A = AlphaUIController;
  f.field("nextBt", &A::nextBt)
      .field("nextText", &A::nextText)
      .field("audioSrc", &A::audioSrc)
      .field("loadingImg", &A::loadingImg)
      .op("ActivateNextBtn", &A::ActivateNextBtn)
      .op("Next", &A::Next)
      .op("Home", &A::Home);
}

void Items::AddRaycast() {
  if (auto* img = get<Image>()) img->raycastTarget = true;
}

void Items::onPointerDown(const PointerEvent&) {
  // Touches are ignored while raycastTarget is false; AddRaycast sets it once the delay from start
  // has passed.
  if (auto* img = get<Image>(); img && img->raycastTarget) {
    engine().speak(img->sprite.name);
    if (auto* w = get<Wobble>()) w->Play();
  }
}

void Items::describe(Fields& f) { f.op("AddRaycast", &Items::AddRaycast); }

}  // namespace kt::letters

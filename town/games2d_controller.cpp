/*
 * Runs the indoor games hub: a press on a game opens its scene, warns that coins are short, or
 * raises an offer to buy it. OpenGame turns the scene name into a list position and a progress
 * entry, then fixes entry, price and scene in offer_, which UnlockAndOpenLevel spends through
 * ProgressService before leaving. opened() has to load data and fill gameNames before a press can
 * be judged. The balance is read from ProgressService, the locks from data, and update() redraws
 * both.
 */
#include "town/games2d_controller.h"

#include <algorithm>

#include "ads/ad_manager.h"
#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"
#include "progress/data_management.h"
#include "progress/progress_service.h"
#include "shell/keys.h"
#include "shell/scene_names.h"

namespace kt {

namespace {
// In the order of the buttons; the position decides the progress entry.
const char* const kGames[] = {scenes::kSpelling,          scenes::kCountingGamePlay,  scenes::kPictureMatching,
                              scenes::kAlphaMainMenu,     scenes::kCountingGamePlay1, scenes::kCountingGamePlay2,
                              scenes::kJigsawMainMenu,    scenes::kCountingGamePlay3};
// Entries trail positions by one because the first game has none: position 1 is entry 0, position
// 6 is entry 5, and position 7 gets entry 6 through the fallback in entryOf, which unknown names
// share.
constexpr int kLastEntry = 6;

void setShown(const Handle<GameObject>& h, bool on) {
  if (GameObject* g = h.get()) g->setActive(on);
}
}  // namespace

Games2dController::Games2dController()
    : Screen({.click = ClickSound::OwnSource, .overlay = &loadigImg, .clickSource = &audioSrc}) {}

void Games2dController::awake() { instance_ = this; }

void Games2dController::onEnable() {
  // The callback captures this, so onDisable has to take it off again before the screen goes away.
  if (AdManager* ads = AdManager::Instance())
    rewardListener_ = ads->addRewardListener([this] { AddReward(); });
}

void Games2dController::onDisable() {
  if (AdManager* ads = AdManager::Instance(); ads && rewardListener_) ads->removeRewardListener(rewardListener_);
  // Zero means no listener is registered, so a second disable removes nothing.
  rewardListener_ = 0;
}

void Games2dController::opened() {
  DataManagement* dm = DataManagement::instance();
  std::optional<PlayerData> loaded = dm ? dm->Load() : std::nullopt;
  if (loaded) {
    data = std::move(*loaded);
  } else {
    // No readable record: start from the starting record and keep it.
    data = dm ? dm->playerData : PlayerData{};
    if (dm) dm->Save(data);
  }
  setShown(coinWarningPanel, false);
  setShown(unlockLvlPanel, false);
  showCoins();
  gameNames.assign(std::begin(kGames), std::end(kGames));
  gameNumber = 0;
  showLocks();
}

// Redrawing every frame lets a reward or a purchase show up without the code that caused it
// touching the labels or locks.
void Games2dController::update() {
  showLocks();
  showCoins();
}

void Games2dController::showLocks() {
  // isUnlocked never reads past the list: a short list reads as locked.
  for (std::size_t k = 0; k < coinImg.size(); ++k) setShown(coinImg[k], !data.isUnlocked(k));
}

void Games2dController::showCoins() {
  if (Text* t = coinsTxt.get()) t->text = std::to_string(balance());
}

int Games2dController::balance() const { return ProgressService(engine()).balance(); }

int Games2dController::price(int entry) const {
  return entry >= 0 && static_cast<std::size_t>(entry) < coinsForLevels.size() ? coinsForLevels[static_cast<std::size_t>(entry)] : 0;
}

int Games2dController::entryOf(const std::string& gameName) const {
  auto it = std::find(gameNames.begin(), gameNames.end(), gameName);
  int pos = it == gameNames.end() ? -1 : static_cast<int>(it - gameNames.begin());
  if (pos == 0) return -1;
  if (pos >= 1 && pos <= kLastEntry) return pos - 1;
  return kLastEntry;
}

void Games2dController::OpenGame(std::string gameName) {
  if (leaving()) return;
  click();
  nameOfGame = gameName;
  int coins = balance();
  auto it = std::find(gameNames.begin(), gameNames.end(), gameName);
  gameNumber = it == gameNames.end() ? -1 : static_cast<int>(it - gameNames.begin());
  int entry = entryOf(gameName);
  // The free game skips the lock and coin checks, and lvlIndex keeps its earlier value.
  if (entry < 0) return open(gameName, true);
  lvlIndex = entry;
  if (data.isUnlocked(static_cast<std::size_t>(entry))) return open(gameName, true);
  // Set before the coin check because the warning and the offer both carry the picture.
  showPictureOf(gameNumber);
  int cost = price(entry);
  if (coins < cost) {
    setShown(coinWarningPanel, true);
    engine().speak("You need more coins for this game. Watch a video to get 200 coins!");
    return;
  }
  if (GameObject* panel = unlockLvlPanel.get()) {
    if (GameObject* box = panel->child(0))
      if (GameObject* label = box->child(1))
        if (Text* t = label->get<Text>()) t->text = std::to_string(cost) + " COINS";
    panel->setActive(true);
  }
  // The confirm works from this copy, so it charges the price shown and opens the game asked
  // about. The coin-short path above returns before reaching it.
  offer_ = {true, entry, cost, gameName};
  engine().speak("Open this game for " + std::to_string(cost) + " coins? Tap the green tick!");
}

void Games2dController::UnlockAndOpenLevel() {
  // Once per offer, and only while the game is still locked: a second tap charges nothing.
  if (!offer_.open || leaving()) return;
  Offer offer = offer_;
  offer_.open = false;
  switch (ProgressService(engine()).unlock(data, static_cast<std::size_t>(offer.entry), offer.price, offer.scene)) {
    case ProgressService::Unlock::AlreadyOpen: return;
    case ProgressService::Unlock::NotSaved: return setShown(unlockLvlPanel, false);
    // The confirm has made no click of its own, so false leaves the exit's click as it is.
    case ProgressService::Unlock::Bought: return open(offer.scene, false);
  }
}

void Games2dController::showPictureOf(int position) {
  // Position -1, an unknown name, hides the pictures so that the previous game's one does not
  // linger.
  bool known = position >= 0 && static_cast<std::size_t>(position) < gamePictures.size();
  for (auto& h : offerPictures)
    if (Image* img = h.get()) {
      img->gameObject().setActive(known);
      if (known) img->sprite = {gamePictures[static_cast<std::size_t>(position)], gamePictures[static_cast<std::size_t>(position)], "", {}};
    }
}

void Games2dController::open(const std::string& scene, bool clicked) {
  ScreenExit exit{.scene = scene};
  if (clicked) exit.click = [] {};  // the press already clicked
  leave(std::move(exit));
}

void Games2dController::leaveFailed() {
  // A purchase leaves the offer panel up while the scene changes. If the change fails, the offer
  // is already closed and its Yes would do nothing, so the panel has to go.
  setShown(unlockLvlPanel, false);
}

void Games2dController::HideLvlUnlockPanel() {
  // Closing the offer as well as the panel makes a late confirm return without charging.
  offer_.open = false;
  setShown(unlockLvlPanel, false);
}

void Games2dController::ShowRewardedAdd() {
  click();
  if (AdManager* ads = AdManager::Instance()) ads->ShowRewardedAd();
}

void Games2dController::Later() {
  click();
  setShown(coinWarningPanel, false);
}

void Games2dController::Back() {
  if (leaving()) return;
  leave({.scene = scenes::kVideoGameCentre});
}

void Games2dController::Exit() { click(); }

// Reached from the reward listener, not from the Video button, so coins arrive when the ad manager
// reports a reward.
void Games2dController::AddReward() { ProgressService(engine()).earn(kRewardCoins); }

void Games2dController::describeScreen(Fields& f) {
  using G = Games2dController;
  f.field("coinsForLevels", &G::coinsForLevels)
      .field("coinImg", &G::coinImg)
      .field("loadigImg", &G::loadigImg)
      .field("coinWarningPanel", &G::coinWarningPanel)
      .field("unlockLvlPanel", &G::unlockLvlPanel)
      .field("coinsTxt", &G::coinsTxt)
      .field("gameNames", &G::gameNames)
      .field("gameNumber", &G::gameNumber)
      .field("lvlIndex", &G::lvlIndex)
      .field("nameOfGame", &G::nameOfGame)
      .op("OpenGame", &G::OpenGame)
      .op("UnlockAndOpenLevel", &G::UnlockAndOpenLevel)
      .op("HideLvlUnlockPanel", &G::HideLvlUnlockPanel)
      .op("ShowRewardedAdd", &G::ShowRewardedAdd)
      .op("Later", &G::Later)
      .op("Back", &G::Back)
      .op("Exit", &G::Exit)
      .op("AddReward", &G::AddReward);
}

}  // namespace kt

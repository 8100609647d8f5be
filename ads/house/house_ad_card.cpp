/*
 * Runs the clock of one full-screen card. Each update adds unscaled time, then either ends a
 * rewarded card whose time is up or refreshes the countdown and the close button. Closing and
 * running out both go through finish, which reports the outcome once.
 */
#include "ads/house/house_ad_card.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/ui.h"

namespace kt::house {

void HouseAdCard::update() {
  if (finished_) return;
  elapsed_ += engine().time().unscaledDeltaTime;
  if (rewarded && elapsed_ >= playSeconds) return finish(true);
  refresh();
}

void HouseAdCard::refresh() {
  float left = rewarded ? playSeconds - elapsed_ : closeAfter - elapsed_;
  // Rounded up, so 4.2 seconds left reads 5 and 0 comes when the time is over. As shownSecond_
  // starts at -1, the first refresh draws whatever the value.
  int second = left > 0 ? static_cast<int>(std::ceil(left)) : 0;
  if (second == shownSecond_) return;
  shownSecond_ = second;
  if (GameObject* c = countdown.get()) {
    c->setActive(second > 0);
    if (auto* t = c->get<Text>()) t->text = std::to_string(second);
  }
  if (GameObject* b = closeButton.get()) {
    bool works = closable();
    if (auto* button = b->get<Button>()) button->interactable = works;
    if (GameObject* pic = b->find("Picture")) pic->setActive(works);
  }
}

void HouseAdCard::Close() {
  if (finished_ || !closable()) return;
  finish(false);
}

void HouseAdCard::Click() {
  if (!finished_ && onClicked) onClicked();
}

void HouseAdCard::finish(bool earned) {
  finished_ = true;
  // The callback may remove this card, so it is moved to a local first and no member is touched
  // after it runs.
  auto done = std::move(onFinished);
  onFinished = nullptr;
  if (done) done(earned);
}

void HouseAdCard::describe(Fields& f) {
  f.field("rewarded", rewarded);
  f.field("closeAfter", closeAfter);
  f.field("playSeconds", playSeconds);
  f.field("elapsed", elapsed_);
  f.op("Close", [this] { Close(); });
  f.op("Click", [this] { Click(); });
}

}  // namespace kt::house

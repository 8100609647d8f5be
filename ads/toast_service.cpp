/*
 * ShowLong fills and shows the band and sets a deadline; update hides the band once it has passed.
 * There is no queue: a newer toast replaces the text and restarts the wait.
 */
#include "ads/toast_service.h"

#include "platform/core/engine.h"
#include "platform/core/ui.h"

namespace kt {

void ToastService::ShowLong(const std::string& text, const std::string& picture, const std::string& spoken) {
  lastText_ = text;
  // Recording and speaking come before the band check, so they happen even without a band.
  if (!spoken.empty()) engine().speak(spoken);
  GameObject* b = band.get();
  if (!b) return;
  if (auto* label = b->getInChildren<Text>(true)) label->text = text;
  if (GameObject* p = b->find("Picture")) {
    p->setActive(!picture.empty());
    if (auto* img = p->get<Image>()) img->sprite = {picture, picture, "", {}};
  }
  b->setActive(true);
  hideAt_ = engine().time().unscaledTime + longSeconds;
}

void ToastService::update() {
  // A negative hideAt_ means nothing is waiting; a toast shown at 10 with 3.5 seconds goes at
  // 13.5.
  if (hideAt_ < 0 || engine().time().unscaledTime < hideAt_) return;
  hideAt_ = -1;
  if (GameObject* b = band.get()) b->setActive(false);
}

void ToastService::describe(Fields& f) {
  f.field("band", band);
  f.field("lastText", lastText_);
}

}  // namespace kt

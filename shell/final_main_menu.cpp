#include "shell/final_main_menu.h"

#include "ads/ad_manager.h"
#include "platform/core/engine.h"
#include "platform/core/ui.h"
#include "platform/prefs/preference_store.h"
#include "shell/keys.h"
#include "shell/parental_gate.h"
#include "shell/scene_names.h"
#include "shell/screen_exit.h"

namespace kt {

void FinalMainMenu::start() {
  if (AdManager* ads = AdManager::Instance()) ads->RequestBannerAdMainMenu();
  if (GameObject* c = coinsTxt.get()) c->get<Text>()->text = std::to_string(engine().prefs().getInt(keys::kCoins));
  engine().setGlobalVolume(1);
  if (GameObject* l = loadigImg.get()) l->setActive(false);
  audioSrc = get<AudioSource>();
  isSoundOn = engine().prefs().getInt(keys::kSound);
  engine().setGlobalVolume(isSoundOn != 0 ? 0.f : 1.f);
  showSoundState();
  engine().speak("Welcome to Kids Town! Press Play.");
}

void FinalMainMenu::showSoundState() {
  GameObject* b = soundBtn.get();
  std::size_t i = isSoundOn != 0 ? 1 : 0;
  if (b && i < soundSprites.size())
    if (auto* pic = b->getInChildren<Image>(true)) {
      // The button's picture is its child; its own image is the rounded face.
      if (GameObject* p = b->find("Picture")) pic = p->get<Image>();
      pic->sprite = soundSprites[i];
    }
}

void FinalMainMenu::click() {
  if (audioSrc) audioSrc->playOneShot(audioSrc->clip);
}

void FinalMainMenu::Play() {
  click();
  ScreenExit exit;
  exit.scene = scenes::kRoomScene;
  exit.interstitial = isfirsttimeplay;
  exit.overlay = loadigImg.get();
  isfirsttimeplay = true;
  leaveScreen(*this, std::move(exit));  // HideLoadingImage(2)
}

void FinalMainMenu::SoundController() {
  click();
  isSoundOn = isSoundOn == 1 ? 0 : 1;
  engine().setGlobalVolume(isSoundOn == 1 ? 0.f : 1.f);
  showSoundState();
  engine().prefs().setInt(keys::kSound, isSoundOn);
}

void FinalMainMenu::behindGate(std::function<void()> then) {
  if (ParentalGate* g = gate.get()) g->Ask(std::move(then));
}

void FinalMainMenu::OpenPrivacy() {
  behindGate([] {
    if (AdManager* ads = AdManager::Instance()) ads->ShowPrivacy();
  });
}

void FinalMainMenu::RateUs() {
  click();
  Engine* e = &engine();
  std::string link = storeListingLink;
  behindGate([e, link] { e->app().openURL(link); });
}

void FinalMainMenu::MoreApps() {
  click();
  Engine* e = &engine();
  std::string link = developerPageLink;
  behindGate([e, link] { e->app().openURL(link); });
}

void FinalMainMenu::describe(Fields& f) {
  f.field("soundSprites", soundSprites);
  f.field("soundBtn", soundBtn);
  f.field("coinsTxt", coinsTxt);
  f.field("loadigImg", loadigImg);
  f.field("audioSrc", audioSrc);
  f.field("isSoundOn", isSoundOn);
  f.field("gate", gate);
  f.op("Play", [this] { Play(); });
  f.op("SoundController", [this] { SoundController(); });
  f.op("OpenPrivacy", [this] { OpenPrivacy(); });
  f.op("RateUs", [this] { RateUs(); });
  f.op("MoreApps", [this] { MoreApps(); });
}

}  // namespace kt

/*
 * Runs the menu's buttons on top of choices kept in the preferences. opened() reads the balance,
 * the mute and the ads choice and draws them; the two switches write their preference and draw
 * again. Actions for grown-ups go through behindGate(), which hands the parental gate a callback
 * to run after a right answer; its result tells the gate whether the way out opened.
 */
#include "shell/final_main_menu.h"

#include "ads/ad_manager.h"
#include "platform/core/engine.h"
#include "platform/core/ui.h"
#include "platform/prefs/preference_store.h"
#include "progress/progress_service.h"
#include "shell/keys.h"
#include "shell/parental_gate.h"
#include "shell/scene_names.h"

namespace kt {

void FinalMainMenu::opened() {
  if (GameObject* c = coinsTxt.get()) c->get<Text>()->text = std::to_string(ProgressService(engine()).balance());
  isSoundOn = engine().prefs().getInt(keys::kSound);
  showSoundState();
  showAdsState();
  engine().speak("Welcome to Kids Town! Press Play.");
}

void FinalMainMenu::showSoundState() {
  // Any value but 0 picks picture 1, the muted one; a list too short for the index leaves the
  // picture as it was.
  std::size_t i = isSoundOn != 0 ? 1 : 0;
  if (GameObject* b = soundBtn.get(); b && i < soundSprites.size())
    // The button's picture is its child; its own image is the rounded face.
    if (GameObject* p = b->find("Picture"))
      if (auto* pic = p->get<Image>()) pic->sprite = soundSprites[i];
}

void FinalMainMenu::Play() {
  // The flag is static, so its address outlives this menu object and its value carries over to the
  // next one.
  leave({.scene = scenes::kRoomScene, .interstitial = Interstitial::AfterFirst, .firstDone = &isfirsttimeplay});
}

void FinalMainMenu::SoundController() {
  click();
  // From 0 a tap gives 1: volume 0, master mute on, picture 1. The next tap turns all of it back.
  isSoundOn = isSoundOn == 1 ? 0 : 1;
  engine().setGlobalVolume(isSoundOn == 1 ? 0.f : 1.f);
  // The parent's switch holds on every screen, whatever volume the next one sets.
  engine().setMasterMute(isSoundOn == 1);
  showSoundState();
  engine().prefs().setInt(keys::kSound, isSoundOn);
}

void FinalMainMenu::behindGate(std::function<bool()> then) {
  // With no gate the action is dropped, never run ungated.
  if (ParentalGate* g = gate.get()) g->Ask(std::move(then));
}

void FinalMainMenu::OpenPrivacy() {
  behindGate([e = &engine()] {
    AdManager* ads = AdManager::Instance();
    // With 2 pages before and 3 after, the gate hears true; without an ad manager the count stays
    // at 2 and it hears false.
    std::size_t before = e->app().openedUrls().size();
    if (ads) ads->ShowPrivacy();
    // The ad service says nothing back: no page asked for is a failure the parent should see.
    return e->app().openedUrls().size() > before;
  });
}

void FinalMainMenu::RateUs() {
  click();
  behindGate([e = &engine(), link = storeListingLink] { return e->app().openURL(link); });
}

void FinalMainMenu::MoreApps() {
  click();
  behindGate([e = &engine(), link = developerPageLink] { return e->app().openURL(link); });
}

// Behind the gate like the links: a child must not turn the parent's choice around.
void FinalMainMenu::AdsSwitch() {
  click();
  behindGate([this] {
    PreferenceStore& prefs = engine().prefs();
    prefs.setInt(kNoAdsKey, prefs.getInt(kNoAdsKey) == 1 ? 0 : 1);
    if (AdManager* ads = AdManager::Instance()) ads->ApplyAdsSetting();
    showAdsState();
    // Nothing leaves the app here, so true keeps the gate's failure notice away.
    return true;
  });
}

void FinalMainMenu::showAdsState() {
  if (GameObject* b = adsBtn.get())
    if (auto* label = b->getInChildren<Text>(true))
      label->text = engine().prefs().getInt(kNoAdsKey) == 1 ? "Ads: off" : "Ads: on";
}

void FinalMainMenu::describeScreen(Fields& f) {
  using M = FinalMainMenu;
  f.field("soundSprites", &M::soundSprites)
      .field("soundBtn", &M::soundBtn)
      .field("coinsTxt", &M::coinsTxt)
      .field("loadigImg", &M::loadigImg)
      .field("audioSrc", &M::audioSrc)
      .field("isSoundOn", &M::isSoundOn)
      .field("gate", &M::gate)
      .op("Play", &M::Play)
      .op("SoundController", &M::SoundController)
      .op("OpenPrivacy", &M::OpenPrivacy)
      .op("RateUs", &M::RateUs)
      .field("adsBtn", &M::adsBtn)
      .op("MoreApps", &M::MoreApps)
      .op("AdsSwitch", &M::AdsSwitch);
}

}  // namespace kt

/*
 * Carries out what the balloon and ball screens have in common: effects, the sound switch, the
 * spoken prompt, popping balloon images, the reward and the closing panel. Sounds are not played
 * here: a method raises a static flag in CountingSoundController, whose update plays the clip and
 * lowers the flag. The saved sound setting is what applySoundSwitch goes by, so it is written
 * before that call. At the end of a level payReward has to come before showPanel, which prints the
 * stored reward.
 */
#include "numbers/counting_family.h"

#include "ads/ad_manager.h"
#include "numbers/counting_sound_controller.h"
#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"
#include "platform/world/tween_animation.h"
#include "progress/progress_service.h"
#include "shell/keys.h"

namespace kt {

// With base 10, level 3 pays 30 and level 8 pays 80; from 9 on it is 100 whatever the base.
int levelReward(int n, int base) { return n <= 8 ? base * n : 100; }


// An empty template gives null and no effect. The pointer returned is of use only until the timed
// removal, so don't keep it beyond `seconds`.
GameObject* spawnEffect(Scene& s, const TemplateRef& t, Vec3 at, float seconds, bool keepDepth) {
  if (!t) return nullptr;
  if (keepDepth) at.z = t->position.z;
  GameObject& fx = s.spawn(*t, at, t->rotation);
  if (auto* p = fx.get<ParticleEffect>()) p->burst(40);
  s.removeAfter(fx, seconds);
  return &fx;
}

GameObject* spawnUiEffect(Scene& s, const TemplateRef& t, GameObject& parent, float seconds, Vec2 anchor) {
  if (!t) return nullptr;
  GameObject& fx = s.spawn(*t, &parent);
  // Both anchors on one point pin the effect there instead of stretching it with the parent.
  if (auto* rt = fx.get<RectTransform>()) rt->anchorMin = rt->anchorMax = anchor;
  if (auto* p = fx.get<ParticleEffect>()) p->burst(60);
  if (seconds > 0) s.removeAfter(fx, seconds);
  return &fx;
}

// The base is constructed before the members, so Screen can only take the address of loadingImg
// here, not read it.
CountingFamilyScreen::CountingFamilyScreen()
    : Screen({.banner = Banner::GamePlay, .honoursMute = true, .overlay = &loadingImg}) {}

void CountingFamilyScreen::describeScreen(Fields& f) {
  using T = CountingFamilyScreen;
  f.field("soundSprites", &T::soundSprites)
      .field("balloonImages", &T::balloonImages)
      .field("coinsByLvlCmp", &T::coinsByLvlCmp)
      .field("levelCmpPanel", &T::levelCmpPanel)
      .field("starsImg", &T::starsImg)
      .field("slider", &T::slider)
      .field("soundBtn", &T::soundBtn)
      .field("homeBtn", &T::homeBtn)
      .field("loadingImg", &T::loadingImg)
      .field("targetNumTxt", &T::targetNumTxt)
      .field("isSoundOn", &T::isSoundOn)
      .field("reward", &T::reward)
      .field("levelUppart", &T::levelUppart)
      .op("ControllSound", &T::ControllSound)
      .op("SayTarget", &T::SayTarget)
      .op("PopBalloon0", &T::PopBalloon0)
      .op("PopBalloon1", &T::PopBalloon1)
      .op("PopBalloon2", &T::PopBalloon2)
      .op("PopBalloon3", &T::PopBalloon3)
      .op("PopBalloon4", &T::PopBalloon4)
      .op("PopBalloon5", &T::PopBalloon5)
      .op("PopBalloon6", &T::PopBalloon6)
      .op("PopBalloon7", &T::PopBalloon7)
      .op("PopBalloon8", &T::PopBalloon8)
      .op("PopBalloon9", &T::PopBalloon9);
}

// isSoundOn is 1 when muted, which picks sprite 1. A missing button, "Picture" child or sprite
// leaves the icon as it is.
void CountingFamilyScreen::showSoundIcon() {
  std::size_t i = isSoundOn == 1 ? 1 : 0;
  if (GameObject* b = soundBtn.get(); b && i < soundSprites.size())
    if (GameObject* p = b->find("Picture"))
      if (auto* pic = p->get<Image>()) pic->sprite = soundSprites[i];
}

// Takes the state from the saved setting, overwriting the field, so that icon and volume agree
// with what was last stored.
void CountingFamilyScreen::applySound() {
  isSoundOn = engine().prefs().getInt(keys::kSound) == 1 ? 1 : 0;
  showSoundIcon();
  applySoundSwitch(engine());
}

void CountingFamilyScreen::ControllSound() {
  CountingSoundController::isButtonClicked = true;
  isSoundOn = isSoundOn == 1 ? 0 : 1;
  showSoundIcon();
  // Stored before applySoundSwitch, which reads the setting and not the field; the other way round
  // the volume would lag one tap behind.
  engine().prefs().setInt(keys::kSound, isSoundOn);
  applySoundSwitch(engine());
}

// An empty target is not spoken, not even its lead, but the card's tween still plays.
void CountingFamilyScreen::SayTarget() {
  CountingSoundController::isButtonClicked = true;
  if (Text* t = targetNumTxt.get(); t && !t->text.empty()) engine().speak(promptLead + t->text);
  if (Text* t = targetNumTxt.get())
    if (auto* tw = t->gameObject().get<TweenAnimation>()) tw->play();
}

// The pop sound is asked for before the index is checked, so a number without a balloon still
// makes a sound.
void CountingFamilyScreen::PopBalloon(int k) {
  CountingSoundController::isBalloonPop = true;
  if (k < 0 || static_cast<std::size_t>(k) >= balloonImages.size()) return;
  if (GameObject* b = balloonImages[static_cast<std::size_t>(k)].get()) {
    // A puff of confetti where the balloon was, then it is gone.
    if (auto* rt = b->get<RectTransform>()) {
      // The puff is a sibling of the balloon with the same anchors and position. As a child it
      // would go when the balloon is removed.
      GameObject& puff = scene().create("Puff", b->parent());
      auto& prt = puff.add<RectTransform>();
      prt.anchorMin = rt->anchorMin;
      prt.anchorMax = rt->anchorMax;
      prt.anchoredPosition = rt->anchoredPosition;
      prt.sizeDelta = {10, 10};
      puff.add<ParticleEffect>().preset = ParticlePresetKind::Confetti;
      puff.get<ParticleEffect>()->burst(24);
      scene().removeAfter(puff, 1.5f);
    }
    scene().remove(*b);
  }
}

// Sets `reward` for showPanel as well as earning the coins; each call earns again, so call it once
// per level.
void CountingFamilyScreen::payReward(int coins) {
  reward = coins;
  ProgressService(engine()).earn(reward);
}

void CountingFamilyScreen::showPanel() {
  // The panel takes the target's place.
  if (Text* t = targetNumTxt.get())
    if (GameObject* card = t->gameObject().parent()) card->setActive(false);
  // The reward line goes into the panel's first child, so the order of the children matters. It is
  // written before the panel is made visible.
  if (GameObject* p = levelCmpPanel.get()) {
    if (GameObject* first = p->child(0))
      if (auto* t = first->get<Text>()) t->text = rewardLine(reward);
    p->setActive(true);
  }
}

void CountingFamilyScreen::leaveTo(const char* sceneName, bool interstitial) {
  CountingSoundController::isButtonClicked = true;
  // The indoor games change scene at once; the loading overlay covers the load.
  leave({.scene = sceneName, .wait = 0, .interstitial = interstitial ? Interstitial::Always : Interstitial::Never});
}

// The parent is switched along only if it is named "SliderBack"; any other parent may hold more
// than the slider.
void CountingFamilyScreen::showSlider(bool on) {
  if (Slider* s = slider.get()) {
    s->gameObject().setActive(on);
    if (GameObject* back = s->gameObject().parent(); back && back->name == "SliderBack") back->setActive(on);
  }
}

// Finds answers by tag, so a balloon the collector has already taken, now "Untagged", is not
// removed a second time.
void CountingFamilyScreen::removeAnswers() {
  for (const char* tag : {"wrongBalloon", "correctBalloon"})
    for (GameObject* o : scene().findWithTag(tag)) scene().remove(*o);
}

}  // namespace kt

/*
 * Shows what the children played and lets grown-ups change the settings. The figures travel from
 * the PlayWatch's store as one summary, joined by level numbers from the preferences, into texts,
 * letter cells and bars. Each setting's button changes its stored value and then calls
 * showSettings(), which reads the labels back from the preferences, so no copy of a setting is
 * kept here. A reset takes two steps, and the figures are drawn again after it.
 */
#include "shell/parents_page.h"

#include <algorithm>
#include <cmath>

#include "ads/ad_manager.h"
#include "platform/core/engine.h"
#include "platform/prefs/activity_store.h"
#include "platform/prefs/preference_store.h"
#include "shell/keys.h"
#include "shell/play_watch.h"
#include "shell/scene_names.h"

namespace kt {

namespace {
constexpr Color kTraced = Color::rgb(0x7ed957);
constexpr Color kUnlocked = Color::rgb(0xffffff);
constexpr Color kLocked = Color::rgb(0xd7dbe3);
constexpr Color kBar = Color::rgb(0x4d9de0);
constexpr Color kTodayBar = Color::rgb(0xff6f91);

// Does nothing for an empty handle. Looking among the children lets one helper serve plain texts
// and buttons with a label inside.
void setText(Handle<GameObject>& h, const std::string& s) {
  if (GameObject* o = h.get())
    if (auto* t = o->getInChildren<Text>(true)) t->text = s;
}

// Rounds to the nearest minute: 89 seconds read "1 min", 90 read "2 min", and under 30 read "0
// min".
std::string minutes(double seconds) { return std::to_string(std::lround(seconds / 60)) + " min"; }

// Holds for 0 to 25 only; callers clamp stored levels first.
std::string letterOf(int i) { return std::string(1, static_cast<char>('A' + i)); }

std::string gameName(const std::string& scene) {
  struct Row { const char* scene; const char* name; };
  static constexpr Row kNames[] = {{"CountingGamePlay", "Balloons"}, {"CountingGamePlay1", "Number balls"},
                                   {"CountingGamePlay2", "Letter balloons"}, {"CountingGamePlay3", "Letter balls"},
                                   {"matching", "Matching"}, {"KartDrive", "Kart race"},
                                   {"RunRace", "Running race"}, {"FootBallGamePlay", "Football"},
                                   {"BicycleRiding", "Bicycle"}};
  for (const Row& r : kNames)
    if (scene == r.scene) return r.name;
  // A scene missing from the table appears under its own scene name, so a new outdoor game needs a
  // row above.
  return scene;
}
}  // namespace

void ParentsPage::opened() {
  showFigures();
  showSettings();
}

void ParentsPage::showFigures() {
  PlayWatch* w = PlayWatch::instance();
  if (!w) return;
  // Save before asking for the summary, since the summary is read from the store. Without a watch
  // the figures stay as they were.
  w->save();
  showSummary(w->store().summary(w->today, kDays));
}

void ParentsPage::showSummary(const ActivitySummary& a) {
  PreferenceStore& prefs = engine().prefs();
  // An absent key reads 0, so the letter A counts as unlocked from the start.
  const int unlocked = std::clamp(prefs.getInt(keys::kUnlockLevels), 0, kLetters - 1);
  for (int i = 0; i < kLetters; ++i)
    if (GameObject* cell = letterCells[static_cast<std::size_t>(i)].get()) {
      // The binary search needs lettersTraced in ascending order. A traced letter keeps its colour
      // even when it lies beyond the unlocked ones.
      const bool traced = std::ranges::binary_search(a.lettersTraced, i);
      cell->get<Image>()->color = traced ? kTraced : i <= unlocked ? kUnlocked : kLocked;
    }
  setText(lettersTxt, "Letters traced: " + std::to_string(a.lettersTraced.size()) + " of " + std::to_string(kLetters));
  setText(wordsTxt, "Spelling: " + std::to_string(a.wordsSpelled) + (a.wordsSpelled == 1 ? " word" : " words"));
  setText(levelsTxt, "Matching and balloons: level " + std::to_string(prefs.getInt(keys::kLevel)));
  setText(ballsTxt, "Number balls: level " + std::to_string(prefs.getInt(keys::kLevelNo)));
  setText(lettersGameTxt, "Letter balloons: " + letterOf(std::clamp(prefs.getInt(keys::kAlphaLevelNum), 0, kLetters - 1)) +
                              "   Letter balls: " +
                              letterOf(std::clamp(prefs.getInt(keys::kAlphaBallLevelNo), 0, kLetters - 1)));
  std::string jig = "Jigsaws:";
  // Each difficulty is named even when the summary has no entry for it, as in "Jigsaws:  Easy 3
  // Medium 0  Hard 1".
  for (const char* d : {"Easy", "Medium", "Hard"}) {
    auto it = std::ranges::find_if(a.jigsaws, [d](const auto& c) { return c.detail == d; });
    jig += std::string("  ") + d + " " + std::to_string(it == a.jigsaws.end() ? 0 : it->count);
  }
  setText(jigsawTxt, jig);
  // The outdoor games, most played first, as many as the line holds.
  std::vector<ActivitySummary::Count> races = a.races;
  // Sorts a copy, as the summary is const. Games with equal counts may come in either order.
  std::ranges::sort(races, [](const auto& x, const auto& y) { return x.count > y.count; });
  std::string outdoor = races.empty() ? "Outdoor: none played yet" : "Outdoor:";
  for (std::size_t i = 0; i < races.size() && i < 2; ++i)
    outdoor += " " + gameName(races[i].detail) + " " + std::to_string(races[i].count) + " played, " +
               std::to_string(races[i].won) + " won" + (i + 1 < races.size() && i < 1 ? ";" : "");
  setText(outdoorTxt, outdoor);
  setText(coinsTxt, "Coins: " + std::to_string(a.coinsEarned) + " earned, " + std::to_string(a.coinsSpent) + " spent");

  // Bars are measured against the longest day, but never less than 900 seconds: if no day is
  // longer, 5 minutes give 300 / 900 of 200, about 67 units. The floor also rules out a division
  // by zero.
  double longest = 15 * 60;  // a short day still shows a short bar
  for (double s : a.secondsPerDay) longest = std::max(longest, s);
  for (int i = 0; i < kDays && i < static_cast<int>(a.secondsPerDay.size()); ++i)
    if (GameObject* bar = bars[static_cast<std::size_t>(i)].get()) {
      const double s = a.secondsPerDay[static_cast<std::size_t>(i)];
      auto* rt = bar->get<RectTransform>();
      // At least 6 units, so a day without play still shows a stub.
      rt->sizeDelta.y = std::max(6.f, static_cast<float>(s / longest) * barHeight);
      bar->get<Image>()->color = i == kDays - 1 ? kTodayBar : kBar;
    }
  setText(todayTxt, "Today " + minutes(a.secondsPerDay.empty() ? 0 : a.secondsPerDay.back()));
}

// Absent keys read 0 and give the defaults: no limit, right hand, easy tracing, ads on, sound on.
void ParentsPage::showSettings() {
  PreferenceStore& prefs = engine().prefs();
  const int m = prefs.getInt(keys::kDailyMinutes);
  setText(timeBtn, m <= 0 ? "Play time: no limit" : "Play time: " + std::to_string(m) + " min a day");
  setText(handBtn, prefs.getInt(keys::kLeftHanded) == 1 ? "Controls: left hand" : "Controls: right hand");
  setText(tracingBtn, prefs.getInt(keys::kCarefulTracing) == 1 ? "Tracing: careful" : "Tracing: easy");
  setText(adsBtn, prefs.getInt(kNoAdsKey) == 1 ? "Ads: off" : "Ads: on");
  setText(soundBtn, prefs.getInt(keys::kSound) == 1 ? "Sound: off" : "Sound: on");
}

void ParentsPage::Back() {
  // A second tap while the screen is already leaving is ignored.
  if (leaving()) return;
  leave({.scene = scenes::kMainMenu});
}

void ParentsPage::DailyTime() {
  click();
  const int m = engine().prefs().getInt(keys::kDailyMinutes);
  const auto& c = PlayWatch::kChoices;
  auto it = std::ranges::find(c, m);
  // Steps to the next choice; the last one, or a stored value that is not among the choices, leads
  // to the first. The end test must come first, because it + 1 is not valid at the end.
  const int next = it == std::end(c) || it + 1 == std::end(c) ? c[0] : *(it + 1);
  if (PlayWatch* w = PlayWatch::instance())
    w->SetDailyMinutes(next);
  else
    engine().prefs().setInt(keys::kDailyMinutes, next);
  showSettings();
}

void ParentsPage::LeftHanded() {
  click();
  PreferenceStore& prefs = engine().prefs();
  // Anything but 1 counts as off, so the first tap on an absent key stores 1.
  prefs.setInt(keys::kLeftHanded, prefs.getInt(keys::kLeftHanded) == 1 ? 0 : 1);
  showSettings();
}

void ParentsPage::Tracing() {
  click();
  PreferenceStore& prefs = engine().prefs();
  prefs.setInt(keys::kCarefulTracing, prefs.getInt(keys::kCarefulTracing) == 1 ? 0 : 1);
  showSettings();
}

void ParentsPage::AdsSwitch() {
  click();
  PreferenceStore& prefs = engine().prefs();
  // Asks no gate, unlike the menu's own switch, because this page already lies behind it.
  prefs.setInt(kNoAdsKey, prefs.getInt(kNoAdsKey) == 1 ? 0 : 1);
  if (AdManager* ads = AdManager::Instance()) ads->ApplyAdsSetting();
  showSettings();
}

void ParentsPage::SoundSwitch() {
  PreferenceStore& prefs = engine().prefs();
  const int muted = prefs.getInt(keys::kSound) == 1 ? 0 : 1;
  prefs.setInt(keys::kSound, muted);
  engine().setGlobalVolume(muted == 1 ? 0.f : 1.f);
  engine().setMasterMute(muted == 1);
  // The click comes after the change, unlike in the other switches: it is heard when sound has
  // just come on and stays silent when it has just gone off.
  click();
  showSettings();
}

void ParentsPage::ResetProgress() {
  click();
  // Only opens the question; nothing is forgotten until ConfirmReset().
  if (GameObject* p = confirmPanel.get()) p->setActive(true);
}

void ParentsPage::ConfirmReset() {
  click();
  if (PlayWatch* w = PlayWatch::instance()) w->ResetProgress();
  if (GameObject* p = confirmPanel.get()) p->setActive(false);
  engine().log().info("Parents' page: the children's progress was reset");
  // Reads the summary afresh, since the texts and bars still show the figures from before the
  // reset.
  showFigures();
}

void ParentsPage::CancelReset() {
  click();
  if (GameObject* p = confirmPanel.get()) p->setActive(false);
}

void ParentsPage::describeScreen(Fields& f) {
  using P = ParentsPage;
  f.field("loadingImg", &P::loadingImg)
      .field("confirmPanel", &P::confirmPanel)
      .field("lettersTxt", &P::lettersTxt)
      .field("wordsTxt", &P::wordsTxt)
      .field("levelsTxt", &P::levelsTxt)
      .field("ballsTxt", &P::ballsTxt)
      .field("lettersGameTxt", &P::lettersGameTxt)
      .field("jigsawTxt", &P::jigsawTxt)
      .field("outdoorTxt", &P::outdoorTxt)
      .field("coinsTxt", &P::coinsTxt)
      .field("todayTxt", &P::todayTxt)
      .op("Back", &P::Back)
      .op("DailyTime", &P::DailyTime)
      .op("LeftHanded", &P::LeftHanded)
      .op("Tracing", &P::Tracing)
      .op("AdsSwitch", &P::AdsSwitch)
      .op("SoundSwitch", &P::SoundSwitch)
      .op("ResetProgress", &P::ResetProgress)
      .op("ConfirmReset", &P::ConfirmReset)
      .op("CancelReset", &P::CancelReset);
}

}  // namespace kt

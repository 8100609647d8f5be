/*
 * Counts the day's play and decides when it is over. The frame loop adds up seconds, and about
 * once a second a check looks for a new day, a changed coin balance and the limit. Passing the
 * limit only sets timeUp; the redirect hook, asked at scene changes, then turns the requested
 * screen into the goodbye. Time and events go to the activity store, which is opened when the
 * watch wakes and has to exist before anything is recorded or saved.
 */
#include "shell/play_watch.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"
#include "shell/keys.h"
#include "shell/scene_names.h"

namespace kt {

namespace {
// The screens between rounds: the goodbye may come at once there.
constexpr std::string_view kBetweenRounds[] = {scenes::kMainMenu, scenes::kRoomScene};

// The children's progress that a reset forgets: the balance and the games' level counters.
constexpr const char* kProgressKeys[] = {keys::kCoins,          keys::kLevel,          keys::kLevelNo,
                                         keys::kAlphaLevelNum,  keys::kAlphaBallLevelNo, keys::kAnimalLevelNum,
                                         keys::kUnlockLevels,   keys::kItemNumber,     keys::kAlphabetType,
                                         keys::kNumber,         keys::kLevelNumber,    keys::kIsLevelCleared};
}  // namespace

void PlayWatch::note(std::string_view kind, std::string_view detail, int value) {
  if (PlayWatch* w = instance()) w->record(kind, detail, value);
}

// Only the first watch lives on. A second one is removed before it opens the store or sets the
// redirect, so its store_ stays null.
void PlayWatch::awake() {
  Engine& e = engine();
  if (instance_ && instance_.get() != this) {
    scene().remove(gameObject());
    return;
  }
  instance_ = this;
  e.keepAcrossScenes(gameObject());
  const WallClock& clock = e.app().wallClock();
  store_ = ActivityStore::open(e.app().dataDir / kFileName, clock.unixSeconds(),
                               [&e](const std::string& line) { e.log().error(line); });
  // A day never goes back: a clock moved back after midnight does not reopen yesterday.
  startDay(std::max(store_->lastDay(), clock.today()));
  lastCoins_ = e.prefs().getInt(keys::kCoins);
  // The hook holds a handle and not a bare pointer, so a call after the watch is gone gives an
  // empty answer, the same as for no redirect.
  e.setSceneRedirect([self = Handle<PlayWatch>(this)](std::string_view asked) {
    PlayWatch* w = self.get();
    return w ? w->redirect(asked) : std::string();
  });
}

// Starts the counters for a day. Earlier play is read before the new session starts, and extra
// minutes are summed from the day's events, so a restart of the app loses neither.
void PlayWatch::startDay(int day) {
  today = day;
  const WallClock& clock = engine().app().wallClock();
  playedBefore = store_->playedOn(day);
  sessionSeconds = 0;
  extraMinutes_ = static_cast<int>(store_->sumOn("extra", day));
  store_->startSession(day, clock.unixSeconds());
  warned = false;
  timeUp = false;
  resting = false;
  check();
}

void PlayWatch::update() {
  Engine& e = engine();
  if (e.app().minimised()) return;
  // A frame that took 3 seconds counts as half a second.
  const double dt = std::min(e.time().unscaledDeltaTime, kLongestFrame);
  sessionSeconds += dt;
  sinceCheck_ += dt;
  sinceWrite_ += dt;
  if (sinceCheck_ >= kCheckEverySeconds) {
    sinceCheck_ = 0;
    check();
  }
  if (sinceWrite_ >= kWriteEverySeconds) save();
}

void PlayWatch::save() {
  sinceWrite_ = 0;
  store_->setSessionSeconds(sessionSeconds);
  store_->flush();
}

void PlayWatch::check() {
  Engine& e = engine();
  const int wallDay = e.app().wallClock().today();
  // The old day's seconds are saved before startDay sets them to zero. startDay runs this check
  // again for the new day, hence the return.
  if (wallDay > today) {
    save();
    startDay(wallDay);
    return;
  }
  // Coins are earned and spent in many places; their balance says what changed.
  const int coins = e.prefs().getInt(keys::kCoins);
  if (coins != lastCoins_) record("coins", "", coins - lastCoins_);
  lastCoins_ = coins;

  const double allowed = allowance();
  if (allowed < 0) {
    timeUp = resting = false;
    return;
  }
  // With 30 minutes allowed, the warning falls between 1500 and 1800 seconds, once until warned is
  // cleared.
  if (!warned && played() >= allowed - kWarnBeforeSeconds && played() < allowed) {
    warned = true;
    e.speak(kWarning);
  }
  if (played() < allowed) {
    timeUp = resting = false;
    return;
  }
  if (!timeUp) {
    timeUp = true;
    e.log().info("Play time: today's " + std::to_string(dailyMinutes()) + " minutes are over");
  }
  const std::string_view here = e.scene().name();
  const bool betweenRounds = std::ranges::find(kBetweenRounds, here) != std::end(kBetweenRounds);
  // Waits until no finger is down, so the screen does not change in the middle of a touch.
  if (!resting && betweenRounds && e.input().pointers().empty()) e.loadScene(scenes::kRestTime);
}

std::string PlayWatch::redirect(std::string_view asked) {
  save();
  // The parents' page stays open to grown-ups after the time is over, so they can still change the
  // limit.
  if (timeUp && asked != scenes::kParentsPage) {
    resting = true;
    return scenes::kRestTime;
  }
  return {};
}

int PlayWatch::dailyMinutes() const { return engine().prefs().getInt(keys::kDailyMinutes); }

void PlayWatch::SetDailyMinutes(int minutes) {
  if (std::ranges::find(kChoices, minutes) == std::end(kChoices)) return;
  engine().prefs().setInt(keys::kDailyMinutes, minutes);
  warned = false;
  check();
}

double PlayWatch::allowance() const {
  const int m = dailyMinutes();
  // A limit of 30 with 10 extra gives 2400 seconds. Without a limit the extra minutes count for
  // nothing.
  return m <= 0 ? -1 : 60.0 * (m + extraMinutes_);
}

void PlayWatch::AddTenMinutes() {
  record("extra", "", kExtraMinutes);
  extraMinutes_ += kExtraMinutes;
  warned = false;
  save();
  check();
}

void PlayWatch::ResetProgress() {
  PreferenceStore& prefs = engine().prefs();
  for (const char* k : kProgressKeys) prefs.deleteKey(k);
  // Keeps the next check from recording the reset as coins spent.
  lastCoins_ = 0;
  // This also drops the "extra" events, so today's sum is written again as one: two gifts of ten
  // come back as a single 20.
  store_->clearEvents();
  // The day's extra minutes stay given.
  if (extraMinutes_ > 0) record("extra", "", extraMinutes_);
  save();
}

void PlayWatch::record(std::string_view kind, std::string_view detail, int value) {
  const WallClock& clock = engine().app().wallClock();
  // Filed under the day being counted, which can be later than the wall clock's day if the clock
  // was moved back.
  store_->record({clock.unixSeconds(), today, std::string(kind), std::string(detail), value});
}

// A removed second watch has no store to save and must not take away the redirect of the one that
// stays.
void PlayWatch::onDestroy() {
  if (store_) save();
  if (instance_.get() == this) engine().setSceneRedirect({});
}

void PlayWatch::describe(Fields& f) {
  using W = PlayWatch;
  f.field("today", &W::today)
      .field("warned", &W::warned)
      .field("timeUp", &W::timeUp)
      .field("resting", &W::resting)
      .op("AddTenMinutes", &W::AddTenMinutes)
      .op("ResetProgress", &W::ResetProgress)
      .op("SetDailyMinutes", &W::SetDailyMinutes);
}

}  // namespace kt

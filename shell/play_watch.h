#pragma once
// The grown-ups' watch over play, app-wide: it keeps the activity file (what was played, and
// how long each day) and the daily play time. Time counts on the frame loop's own clock while
// the window is seen; the wall clock only says which day it is, and a day never goes back, so
// moving the device's clock neither gives nor takes away play.
//
// When the day's time is over, the round being played ends first: the goodbye comes at the
// next change of screen (or at once on a screen between rounds), and every screen asked for
// after that is the goodbye until the next day or until a grown-up adds ten minutes.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/prefs/activity_store.h"

namespace kt {

class PlayWatch : public Behaviour {
  KT_BEHAVIOUR(PlayWatch)
 public:
  static constexpr double kWarnBeforeSeconds = 5 * 60;
  static constexpr double kWriteEverySeconds = 10;  // a crash loses at most this much
  static constexpr double kCheckEverySeconds = 1;
  static constexpr float kLongestFrame = 0.5f;      // a stall of the process is not play
  static constexpr int kExtraMinutes = 10;
  static constexpr const char* kFileName = "activity.db";
  static constexpr const char* kWarning = "Five more minutes of play, then it is time to rest!";
  // The limits a grown-up picks from, in minutes a day; 0 is none.
  static constexpr int kChoices[] = {0, 15, 20, 30, 45, 60};

  static PlayWatch* instance() { return instance_.get(); }
  // Records an event of the running game, if the watch is there (it is not in some tests).
  static void note(std::string_view kind, std::string_view detail, int value);

  int today = 0;               // the day being counted
  double playedBefore = 0;     // seconds of today from earlier runs
  double sessionSeconds = 0;   // seconds of this run today
  bool warned = false;
  bool timeUp = false;         // over: the goodbye comes at the next safe point
  bool resting = false;        // the goodbye is on

  void awake() override;
  void update() override;
  void onDestroy() override;
  void describe(Fields& f) override;

  double played() const { return playedBefore + sessionSeconds; }
  int dailyMinutes() const;
  void SetDailyMinutes(int minutes);
  // Seconds allowed today (the limit and what grown-ups added); negative without a limit.
  double allowance() const;
  // Ten minutes more today (the grown-up's choice on the goodbye).
  void AddTenMinutes();
  // Forgets the children's progress: the activity's events, coins and levels. Play time and
  // the grown-ups' own choices stay.
  void ResetProgress();
  void record(std::string_view kind, std::string_view detail, int value);
  ActivityStore& store() { return *store_; }
  // Writes what is queued and the time so far.
  void save();

 private:
  void check();
  void startDay(int day);
  std::string redirect(std::string_view asked);
  static inline Handle<PlayWatch> instance_;
  std::unique_ptr<ActivityStore> store_;
  int lastCoins_ = 0;
  int extraMinutes_ = 0;
  double sinceCheck_ = 0;
  double sinceWrite_ = 0;
};

}  // namespace kt

#pragma once
// What the children played, for the grown-ups' page: a table of play sessions and one of game
// events, in an SQLite file of its own. Kept apart from the preferences and the save file so
// that losing it loses nothing else.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kt {

struct ActivityEvent {
  std::int64_t unixTime = 0;
  int day = 0;           // local day number of the event
  std::string kind;      // "letter", "word", "level", "jigsaw", "race", "coins", "extra"
  std::string detail;    // the game or the difficulty
  int value = 0;         // the letter, level, picture, coins (+ earned, - spent), minutes
};

struct ActivitySummary {
  std::vector<int> lettersTraced;                // distinct letters, ascending
  int wordsSpelled = 0;
  struct Count { std::string detail; int count = 0; int won = 0; int best = 0; };
  std::vector<Count> levels;                     // per game: levels completed, highest
  std::vector<Count> jigsaws;                    // per difficulty: distinct pictures finished
  std::vector<Count> races;                      // per outdoor game: played, won, best
  long long coinsEarned = 0;
  long long coinsSpent = 0;
  std::vector<double> secondsPerDay;             // oldest first, the last entry is today
};

// One owner on the main thread. Nothing here throws; trouble goes to the sink as one line.
// Writes are queued and committed by flush() in one transaction that only appends to the
// write-ahead log; a helper thread syncs it (as the preference store does).
class ActivityStore {
 public:
  using ErrorSink = std::function<void(const std::string& line)>;

  // A damaged or foreign file is renamed aside ("<file>.corrupt-<unix time>") and a fresh one
  // started; a file that cannot be used at all gives an in-memory store.
  static std::unique_ptr<ActivityStore> open(const std::filesystem::path& file, std::int64_t unixNow,
                                             ErrorSink errors);
  static std::unique_ptr<ActivityStore> inMemory();
  ~ActivityStore();
  ActivityStore(const ActivityStore&) = delete;
  ActivityStore& operator=(const ActivityStore&) = delete;

  // Queued: costs the frame a push.
  void record(ActivityEvent e);
  // Starts a new play session on `day` (a start of the game, a new day).
  void startSession(int day, std::int64_t unixNow);
  // The seconds of the running session, written at the next flush.
  void setSessionSeconds(double seconds);
  // Commits what is queued.
  void flush();

  // Played seconds on one day, over all sessions, the running one included.
  double playedOn(int day);
  // The sum of events of one kind on one day (the extra minutes a grown-up gave).
  long long sumOn(std::string_view kind, int day);
  // The latest day that has a session or an event; 0 when there is none.
  int lastDay();
  ActivitySummary summary(int today, int days = 14);
  // Every game event gone (a reset of the children's progress); play time stays, so that a
  // reset never gives a day's play time back.
  void clearEvents();
  bool inFile() const;

  struct Impl;

 private:
  explicit ActivityStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace kt

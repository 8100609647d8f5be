#pragma once
// The date and time the device shows: where a day begins and ends. Durations are never taken
// from it (a clock can be moved); they come from the frame loop's own clock.
#include <cstdint>
#include <memory>

namespace kt {

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual std::int64_t unixSeconds() const = 0;
  // Days since 1970-01-01 in local time.
  virtual int localDay(std::int64_t unixSeconds) const = 0;
  int today() const { return localDay(unixSeconds()); }
};

// The system's clock and time zone.
std::shared_ptr<WallClock> systemWallClock();

// A clock the caller sets, on UTC days (tests, tools).
class SetWallClock : public WallClock {
 public:
  explicit SetWallClock(std::int64_t unixSeconds) : now_(unixSeconds) {}
  std::int64_t unixSeconds() const override { return now_; }
  int localDay(std::int64_t t) const override { return static_cast<int>((t >= 0 ? t : t - 86399) / 86400); }
  void set(std::int64_t unixSeconds) { now_ = unixSeconds; }
  void advance(std::int64_t seconds) { now_ += seconds; }

 private:
  std::int64_t now_;
};

}  // namespace kt

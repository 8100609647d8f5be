#include "platform/core/wall_clock.h"

#include <ctime>

namespace kt {

namespace {
class SystemWallClock : public WallClock {
 public:
  std::int64_t unixSeconds() const override { return static_cast<std::int64_t>(std::time(nullptr)); }
  int localDay(std::int64_t t) const override {
    const std::time_t tt = static_cast<std::time_t>(t);
    std::tm local{};
    if (!localtime_r(&tt, &local)) return static_cast<int>(t / 86400);
    // The same instant read as UTC: the offset is what local time adds.
    const std::int64_t shifted = t + local.tm_gmtoff;
    return static_cast<int>((shifted >= 0 ? shifted : shifted - 86399) / 86400);
  }
};
}  // namespace

std::shared_ptr<WallClock> systemWallClock() { return std::make_shared<SystemWallClock>(); }

}  // namespace kt

#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/wall_clock.h"

namespace kt {

// The application's identity and its way out to the rest of the system.
class Application {
 public:
  using Opener = std::function<bool(const std::string& url)>;

  std::filesystem::path dataDir;                    // per-app writable directory
  std::string packageId = "org.kidstown.game";
  std::string platform = "Linux";

  // Opens an external address through the platform's opener (never a shell). Without an
  // opener (headless) the address is only recorded.
  bool openURL(const std::string& url);
  void setOpener(Opener o) { opener_ = std::move(o); }
  const std::vector<std::string>& openedUrls() const { return opened_; }

  // The device's date and time (tests set their own).
  WallClock& wallClock() {
    if (!clock_) clock_ = systemWallClock();
    return *clock_;
  }
  void setWallClock(std::shared_ptr<WallClock> c) { clock_ = std::move(c); }
  // Minimised or hidden: the window is not seen.
  bool minimised() const { return minimised_; }
  void setMinimised(bool on) { minimised_ = on; }

  // XDG data home (or ~/.local/share) plus the package identifier.
  static std::filesystem::path defaultDataDir(const std::string& packageId);

 private:
  Opener opener_;
  std::vector<std::string> opened_;
  std::shared_ptr<WallClock> clock_;
  bool minimised_ = false;
};

}  // namespace kt

#pragma once
// Command-line options of the game executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kt {

struct AppOptions {
  bool headless = false;
  bool fullscreen = false;
  std::string dataDir;      // empty: the per-app data directory
  std::uint64_t seed = 0;   // 0: from the clock
  std::string scene;        // empty: the splash screen
  std::string script;       // a scripted-mode file
  double seconds = 5;       // headless run length when there is no script
  bool noAds = false;       // no ads at all in this run
  bool help = false;
};

// Parses argv[1..]; on a bad argument returns nullopt and sets `error`.
std::optional<AppOptions> parseAppOptions(const std::vector<std::string>& args, std::string& error);
const char* appUsage();

}  // namespace kt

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
  int width = 1280, height = 720;  // the window asked for, and the screen of a headless run
  bool help = false;
};

// Largest window side asked for, in pixels.
inline constexpr int kMaxSide = 16384;

// Longest headless run without a script: a day.
inline constexpr double kMaxSeconds = 24 * 60 * 60;

// Parses argv[1..]; on a bad argument returns nullopt and sets `error`.
std::optional<AppOptions> parseAppOptions(const std::vector<std::string>& args, std::string& error);
const char* appUsage();

// Reads a scripted-mode file whole; only a regular file will do (not a directory, FIFO or
// device). False with `error` set otherwise.
bool readScriptFile(const std::string& path, std::string& text, std::string& error);

}  // namespace kt

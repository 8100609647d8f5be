#include "app/options.h"

#include <cerrno>
#include <cstdlib>

namespace kt {

const char* appUsage() {
  return "Usage: kidstown [options]\n"
         "  --headless         run without a window or sound device\n"
         "  --fullscreen       start in full screen (F11 switches)\n"
         "  --data-dir DIR     where preferences, the save file and the log go\n"
         "  --seed N           seed of the random source (a positive integer)\n"
         "  --scene NAME       start in that scene instead of the splash screen\n"
         "  --script FILE      play a scripted-mode file; the exit code tells whether it passed\n"
         "  --seconds S        headless run length when there is no script (default 5)\n"
         "  --no-ads           show no ads in this run\n"
         "  --help             show this text\n";
}

std::optional<AppOptions> parseAppOptions(const std::vector<std::string>& args, std::string& error) {
  AppOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") o.headless = true;
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--no-ads") o.noAds = true;
    else if (a == "--data-dir") { if (!value(o.dataDir)) return std::nullopt; }
    else if (a == "--scene") { if (!value(o.scene)) return std::nullopt; }
    else if (a == "--script") { if (!value(o.script)) return std::nullopt; }
    else if (a == "--seed" || a == "--seconds") {
      if (!value(v)) return std::nullopt;
      char* end = nullptr;
      errno = 0;
      if (a == "--seed") {
        unsigned long long n = std::strtoull(v.c_str(), &end, 10);
        if (*end || errno || v[0] == '-' || n == 0) { error = "--seed needs a positive integer, not '" + v + "'"; return std::nullopt; }
        o.seed = n;
      } else {
        double s = std::strtod(v.c_str(), &end);
        if (*end || errno || !(s >= 0)) { error = "--seconds needs a number of seconds, not '" + v + "'"; return std::nullopt; }
        o.seconds = s;
      }
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace kt

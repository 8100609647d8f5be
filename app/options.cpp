/*
 * Turns the command line into an AppOptions value and loads script files into memory. Parsing
 * walks the arguments once from left to right and stops at the first bad one, with the reason in
 * the caller's error string. Reading a script is a separate call that takes the path and reports
 * failure the same way.
 */
#include "app/options.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kt {

const char* appUsage() {
  return "Usage: kidstown [options]\n"
         "  --headless         run without a window or sound device\n"
         "  --fullscreen       start in full screen (F11 switches)\n"
         "  --data-dir DIR     where preferences, the save file and the log go\n"
         "  --seed N           seed of the random source (a positive integer)\n"
         "  --scene NAME       start in that scene instead of the splash screen\n"
         "  --script FILE      play a scripted-mode file; the exit code tells whether it passed\n"
         "  --seconds S        headless run length when there is no script (default 5, at most 86400)\n"
         "  --no-ads           show no ads in this run\n"
         "  --size WxH         the window's size (and a headless screen's), e.g. 960x720 (default 1280x720)\n"
         "  --help             show this text\n";
}

std::optional<AppOptions> parseAppOptions(const std::vector<std::string>& args, std::string& error) {
  AppOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the option's value and moves i past it, so the loop doesn't read
    // it as an option. Whatever follows is taken, even a word with dashes: "--scene --help" asks
    // for a scene named "--help".
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    // Help is just a flag here, so a bad argument after it still fails the parse.
    if (a == "--headless") o.headless = true;
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--no-ads") o.noAds = true;
    else if (a == "--data-dir") { if (!value(o.dataDir)) return std::nullopt; }
    else if (a == "--scene") { if (!value(o.scene)) return std::nullopt; }
    else if (a == "--script") { if (!value(o.script)) return std::nullopt; }
    else if (a == "--size") {
      if (!value(v)) return std::nullopt;
      int w = 0, h = 0, used = 0;
      // %n stores how many characters were read and doesn't add to sscanf's result. For
      // "960x720px" the result is 2 but used is 7 against a size of 9, so trailing text is
      // refused.
      if (std::sscanf(v.c_str(), "%dx%d%n", &w, &h, &used) != 2 || used != static_cast<int>(v.size()) || w < 64 ||
          h < 64 || w > kMaxSide || h > kMaxSide) {
        error = "--size needs a width and height in pixels from 64 to " + std::to_string(kMaxSide) + ", like 960x720, not '" +
                v + "'";
        return std::nullopt;
      }
      o.width = w;
      o.height = h;
    }
    else if (a == "--seed" || a == "--seconds") {
      if (!value(v)) return std::nullopt;
      char* end = nullptr;
      // The number parsers set errno on overflow but don't clear it on success, so an old value
      // would look like a failure.
      errno = 0;
      if (a == "--seed") {
        unsigned long long n = std::strtoull(v.c_str(), &end, 10);
        // Zero is refused because a seed of 0 in AppOptions means the clock.
        if (*end || errno || v[0] == '-' || n == 0) { error = "--seed needs a positive integer, not '" + v + "'"; return std::nullopt; }
        o.seed = n;
      } else {
        double s = std::strtod(v.c_str(), &end);
        // The negated test also refuses NaN; the bound keeps the frame count far from overflow.
        if (*end || errno || !(s >= 0 && s <= kMaxSeconds)) {
          error = "--seconds needs a number of seconds from 0 to " + std::to_string(static_cast<int>(kMaxSeconds)) +
                  ", not '" + v + "'";
          return std::nullopt;
        }
        o.seconds = s;
      }
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  return o;
}

bool readScriptFile(const std::string& path, std::string& text, std::string& error) {
  // O_NONBLOCK: a FIFO must not hang the start; it is refused below like a directory.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot read the script " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  // The check uses the open descriptor, so it judges the same file that is read below.
  if (ok && !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = "the script " + path + " is not a regular file";
    return false;
  }
  text.clear();
  char buf[4096];
  // An interrupted read is retried. End of file gives 0 and leaves ok true, while an error leaves
  // it false with any earlier chunks still in text.
  while (ok) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    ok = n >= 0;
    if (n <= 0) break;
    text.append(buf, static_cast<std::size_t>(n));
  }
  // Saved first because close may change errno.
  const int err = errno;
  ::close(fd);
  if (!ok) error = "cannot read the script " + path + ": " + std::strerror(err);
  return ok;
}

}  // namespace kt

#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kt {

// Debug log: plain lines at information or error level, to standard error and to a file.
// Both stay bounded however long the game runs: the file starts over at kRotateBytes, keeping
// the older lines as "<file>.1", and an error line that repeats one of the last few different
// errors is counted instead of written (the count follows when the error gives way to others,
// once a minute while it goes on, and at the end). Every line is kept in memory, but only the
// most recent ones (at least kKeptLines), for tests and the scripted mode.
class Log {
 public:
  enum class Level { Info, Error };
  struct Line {
    Level level;
    std::string text;
  };
  static constexpr std::size_t kKeptLines = 4096;
  static constexpr std::uintmax_t kRotateBytes = 4u << 20;
  static constexpr std::size_t kRecentErrors = 64;
  static constexpr std::chrono::seconds kRepeatReport{60};

  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Appends to `file`, which must be a regular file of its own: a link is not followed and a
  // FIFO, device or folder in its place is refused (an error line; the log goes on without it).
  void openFile(const std::filesystem::path& file);
  void setEcho(bool toStderr) { echo_ = toStderr; }
  void info(std::string_view text) { write(Level::Info, text); }
  void error(std::string_view text) { write(Level::Error, text); }
  void write(Level level, std::string_view text);

  // The lines kept in memory, oldest first.
  const std::vector<Line>& lines() const { return lines_; }
  // How many lines were ever written: a mark for since() and contains().
  std::size_t mark() const { return dropped_ + lines_.size(); }
  // The kept lines written after `mark`.
  std::span<const Line> since(std::size_t mark) const;
  bool contains(std::string_view text, std::size_t fromMark = 0) const;

 private:
  using Clock = std::chrono::steady_clock;
  struct Repeat {
    std::string text;
    std::size_t count = 0;  // not yet written
    Clock::time_point reported;
  };
  void keep(Level level, std::string_view text);
  void note(const std::string& text);
  void output(Level level, std::string_view text);
  void reportRepeats(Repeat& r);
  void appendToFile(std::string_view bytes);
  void startFileOver();
  void closeFile();

  std::vector<Line> lines_;
  std::size_t dropped_ = 0;
  std::vector<Repeat> recentErrors_;  // least recently seen first
  std::filesystem::path path_;
  int fd_ = -1;
  std::uintmax_t fileBytes_ = 0;
  bool fileFailing_ = false;
  bool echo_ = true;
};

}  // namespace kt

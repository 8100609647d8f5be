#pragma once
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kt {

// Debug log: plain lines at information or error level, to standard error and to a file.
class Log {
 public:
  enum class Level { Info, Error };
  struct Line {
    Level level;
    std::string text;
  };

  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void openFile(const std::filesystem::path& file);
  void setEcho(bool toStderr) { echo_ = toStderr; }
  void info(std::string_view text) { write(Level::Info, text); }
  void error(std::string_view text) { write(Level::Error, text); }
  void write(Level level, std::string_view text);

  const std::vector<Line>& lines() const { return lines_; }
  bool contains(std::string_view text, std::size_t fromLine = 0) const;

 private:
  std::vector<Line> lines_;
  std::FILE* file_ = nullptr;
  bool echo_ = true;
};

}  // namespace kt

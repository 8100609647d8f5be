/*
 * Keeps each message in memory and copies it to standard error and to an append-mode file when
 * those are on.
 */
#include "platform/core/log.h"

namespace kt {

Log::~Log() {
  if (file_) std::fclose(file_);
}

void Log::openFile(const std::filesystem::path& file) {
  if (file_) std::fclose(file_);
  file_ = std::fopen(file.c_str(), "a");
  // file_ is null here, so this message reaches only memory and the echo.
  if (!file_) error("Cannot open log file " + file.string());
}

void Log::write(Level level, std::string_view text) {
  lines_.push_back({level, std::string(text)});
  const char* tag = level == Level::Error ? "error: " : "";
  if (echo_) std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
  if (file_) {
    std::fprintf(file_, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
    // Flushed per line so a later crash of the program cannot lose it.
    std::fflush(file_);
  }
}

bool Log::contains(std::string_view text, std::size_t fromLine) const {
  for (std::size_t i = fromLine; i < lines_.size(); ++i)
    if (lines_[i].text.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace kt

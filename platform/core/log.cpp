/*
 * Sends log lines to a bounded list in memory, to standard error when echo is on, and to a file
 * that is renamed aside once it grows too large. A line goes into memory first; an error seen
 * recently is then only counted, and the count comes out later as one summary line. Without an
 * open file, the other two carry on.
 */
#include "platform/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/files/regular_file.h"

namespace kt {

namespace {

std::string formatted(Log::Level level, std::string_view text) {
  std::string line = level == Log::Level::Error ? "error: " : "";
  line += text;
  line += '\n';
  return line;
}

}  // namespace

Log::~Log() { closeFile(); }

void Log::closeFile() {
  // Counts still pending go out while the old descriptor is open. Clearing the list lets the next
  // file get the full text of an error again.
  for (Repeat& r : recentErrors_) reportRepeats(r);
  recentErrors_.clear();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void Log::openFile(const std::filesystem::path& file) {
  closeFile();
  path_ = file;
  const files::OpenedFile opened =
      files::openRegular(file, O_WRONLY | O_APPEND | O_CREAT, 0644, files::Links::Refuse);
  std::string problem;
  struct stat there {};
  if (opened.fd < 0 && opened.error == ELOOP) problem = "it is a link, which is not followed";
  else if (opened.fd < 0 && opened.error == 0) problem = std::string("it is ") + files::kindOf(opened.st.st_mode);
  else if (opened.fd < 0 && ::lstat(file.c_str(), &there) == 0 && !S_ISREG(there.st_mode))
    problem = std::string("it is ") + files::kindOf(there.st_mode);  // a FIFO with no reader, a folder
  else if (opened.fd < 0) problem = std::strerror(opened.error);
  else if (opened.st.st_nlink > 1) problem = "it has other names (hard links), which are not written through";
  if (!problem.empty()) {
    if (opened.fd >= 0) ::close(opened.fd);
    error("Cannot open log file " + file.string() + ": " + problem + "; logging without it");
    return;
  }
  fd_ = opened.fd;
  fileBytes_ = static_cast<std::uintmax_t>(opened.st.st_size);
  fileFailing_ = false;
}

void Log::write(Level level, std::string_view text) {
  keep(level, text);
  if (level == Level::Error) {
    const auto now = Clock::now();
    auto seen = std::find_if(recentErrors_.begin(), recentErrors_.end(), [&](const Repeat& r) { return r.text == text; });
    if (seen != recentErrors_.end()) {
      // The list runs from least to most recently seen, so the front is the one to evict. After
      // the rotation `seen` points at another entry, hence back().
      std::rotate(seen, seen + 1, recentErrors_.end());
      Repeat& r = recentErrors_.back();
      ++r.count;
      // Checked only when the error comes again: after a burst stops, its count waits for another
      // repeat, eviction or closeFile().
      if (now - r.reported >= kRepeatReport) reportRepeats(r);
      return;
    }
    if (recentErrors_.size() == kRecentErrors) {
      reportRepeats(recentErrors_.front());
      recentErrors_.erase(recentErrors_.begin());
    }
    // The count starts at 0 because this first occurrence is written in full below.
    recentErrors_.push_back({std::string(text), 0, now});
  }
  output(level, text);
}

void Log::keep(Level level, std::string_view text) {
  // Dropping half at once spares shifting the whole list for each new line; dropped_ keeps earlier
  // marks meaningful.
  if (lines_.size() >= 2 * kKeptLines) {
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(kKeptLines));
    dropped_ += kKeptLines;
  }
  lines_.push_back({level, std::string(text)});
}

// About the file itself: kept and echoed, never written into the file.
void Log::note(const std::string& text) {
  keep(Level::Error, text);
  if (echo_) std::fprintf(stderr, "error: %s\n", text.c_str());
}

void Log::reportRepeats(Repeat& r) {
  if (r.count == 0) return;
  output(Level::Error, r.text + " (repeated " + std::to_string(r.count) + " more times)");
  r.count = 0;
  r.reported = Clock::now();
}

void Log::output(Level level, std::string_view text) {
  const std::string line = formatted(level, text);
  if (echo_) std::fwrite(line.data(), 1, line.size(), stderr);
  if (fd_ >= 0) appendToFile(line);
}

void Log::appendToFile(std::string_view bytes) {
  // An empty file is never rotated, so a line longer than the bound is still written whole.
  if (fileBytes_ > 0 && fileBytes_ + bytes.size() > kRotateBytes) startFileOver();
  if (fd_ < 0) return;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  fileBytes_ += done;
  const bool failed = done < bytes.size();
  // Said once per run of failures (a full disk fails every line), and not into the file.
  if (failed && !fileFailing_) {
    const std::string why = "Cannot write to log file " + path_.string() + ": " + std::strerror(errno) +
                            "; lines are missing from it until writing works again";
    // Going through output() here would come back to this function and fail again.
    note(why);
  }
  fileFailing_ = failed;
}

// The older lines become "<file>.1" (replacing the one before) and the file starts empty.
void Log::startFileOver() {
  std::filesystem::path older = path_;
  older += ".1";
  const bool kept = ::rename(path_.c_str(), older.c_str()) == 0;
  // Truncation is tried only if the rename failed; after a successful one, fd_ still refers to the
  // older lines and would wipe them.
  if (!kept && ::ftruncate(fd_, 0) != 0) return;  // cannot bound it: keep appending
  ::close(fd_);
  fd_ = -1;
  const files::OpenedFile opened =
      files::openRegular(path_, O_WRONLY | O_APPEND | O_CREAT, 0644, files::Links::Refuse);
  if (opened.fd < 0 || opened.st.st_nlink > 1) {
    if (opened.fd >= 0) ::close(opened.fd);
    note("Cannot start log file " + path_.string() + " over; logging without it");
    return;
  }
  fd_ = opened.fd;
  fileBytes_ = static_cast<std::uintmax_t>(opened.st.st_size);
}

std::span<const Log::Line> Log::since(std::size_t mark) const {
  // Marks count lines since the start. With 1000 dropped and 1500 held, mark 1200 starts at index
  // 200, mark 400 at 0, and mark 3000 gives an empty span. The span is good only until the next
  // line is kept.
  const std::size_t from = mark > dropped_ ? std::min(mark - dropped_, lines_.size()) : 0;
  return std::span<const Line>(lines_).subspan(from);
}

// Lines already dropped from memory no longer match.
bool Log::contains(std::string_view text, std::size_t fromMark) const {
  for (const Line& l : since(fromMark))
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace kt

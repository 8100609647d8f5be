/*
 * Prints a save file as digits, or builds one from digits, through the same reader and writer that
 * the game's loading and saving use. The write command encodes the flags, reads them back and
 * compares them before it touches the target. Results go to `out` and complaints to `err`; the
 * exit code tells bad usage (2) from failure (1).
 */
#include "progress/save_tool.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <span>

#include "progress/nrbf_reader.h"
#include "progress/nrbf_writer.h"
#include "progress/save_file.h"

namespace kt {
namespace {

constexpr const char* kUsage =
    "usage: kidstown-save read FILE\n"
    "       kidstown-save write FILE FLAGS\n"
    "FLAGS is one digit per level (1 unlocked, 0 locked), or 'null' or 'empty'; at most as many\n"
    "digits as the game reads back (a save file of at most 1 MiB). FILE is replaced only if it\n"
    "is a regular file, or made if it is absent; a link, a device or a directory is refused.\n";

// The reverse of parseFlags. A null and an empty list need words of their own, since neither has a
// digit to show.
std::string formatFlags(const SaveRecord& record) {
  if (!record.levels) return "null";
  if (record.levels->empty()) return "empty";
  std::string s;
  for (bool b : *record.levels) s += b ? '1' : '0';
  return s;
}

std::optional<SaveRecord> parseFlags(const std::string& text) {
  if (text == "null") return SaveRecord{};
  if (text == "empty") return SaveRecord{std::vector<bool>{}};
  // An empty argument is refused, so an empty list has to be asked for by name.
  if (text.empty() || text.size() > kMaxSaveLevels) return std::nullopt;
  std::vector<bool> levels;
  for (char c : text) {
    if (c != '0' && c != '1') return std::nullopt;
    levels.push_back(c == '1');
  }
  return SaveRecord{std::move(levels)};
}

int readCommand(const std::string& file, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    err << "kidstown-save: " << file << ": no such file\n";
    return 1;
  }
  if (!std::filesystem::is_regular_file(file, ec)) {
    err << "kidstown-save: " << file << ": not a regular file\n";
    return 1;
  }
  // Reads without moving the file aside: this tool only looks.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    err << "kidstown-save: " << file << ": cannot open\n";
    return 1;
  }
  std::vector<std::uint8_t> bytes;
  char buf[4096];
  // Stops once the limit is passed, by at most one buffer, so a huge file is recognised without
  // being read whole.
  while (bytes.size() <= kMaxSaveFileBytes) {
    in.read(buf, sizeof buf);
    // The last read is usually short and sets the fail bit, so the gcount bytes are kept before
    // the stream is tested.
    bytes.insert(bytes.end(), buf, buf + in.gcount());
    if (!in) break;
  }
  if (in.bad()) {
    err << "kidstown-save: " << file << ": cannot read\n";
    return 1;
  }
  if (bytes.size() > kMaxSaveFileBytes) {
    err << "kidstown-save: " << file << ": too large for a save file\n";
    return 1;
  }
  const ReadResult result = readPlayerData(bytes);
  // "none" means that there is no record at all, while "null" from formatFlags is a record whose
  // list is null.
  if (result.nullRoot) {
    out << "none\n";
    return 0;
  }
  if (!result.record) {
    err << "kidstown-save: " << file << ": " << result.error << "\n";
    return 1;
  }
  out << formatFlags(*result.record) << "\n";
  return 0;
}

std::size_t encodedSize(std::size_t levels) {
  return writePlayerData(SaveRecord{std::vector<bool>(levels, false)}).size();
}

// The most digits whose save file the reader still takes (the size grows with the count).
std::size_t maxReadableDigits() {
  std::size_t low = 1;  // readable
  // 1048576 / 10 gives 104857 as the upper end, far below kMaxSaveLevels.
  std::size_t high = std::min(kMaxSaveLevels, kMaxSaveFileBytes / 10);  // an entry takes more than 10 bytes
  while (low < high) {
    // Rounded up so that `low = mid` makes progress: for 4 and 5, mid is 5. Rounded down it would
    // stay 4 and the loop would not end.
    const std::size_t mid = low + (high - low + 1) / 2;
    if (encodedSize(mid) <= kMaxSaveFileBytes) low = mid;
    else high = mid - 1;
  }
  return low;
}

// Keeps the message short: of 50 digits, the first 40 and "..." are shown.
std::string shown(const std::string& flags) {
  return flags.substr(0, 40) + (flags.size() > 40 ? "..." : "");
}

int writeCommand(const std::string& file, const std::string& flags, std::ostream& err) {
  const std::optional<SaveRecord> record = parseFlags(flags);
  if (!record) {
    err << "kidstown-save: bad FLAGS '" << shown(flags) << "': use digits 0 and 1, 'null' or 'empty'\n";
    return 2;
  }
  // Written only if the game's own reader takes it back unchanged.
  std::vector<std::uint8_t> bytes = writePlayerData(*record);
  // Both sides are optionals, so a failed parse, which gives no record, counts as a difference
  // too. The size goes first, which spares parsing an oversized stream.
  if (bytes.size() > kMaxSaveFileBytes || readPlayerData(bytes).record != record) {
    err << "kidstown-save: bad FLAGS '" << shown(flags) << "': " << flags.size()
        << " digits are more than the game reads; at most " << maxReadableDigits() << "\n";
    return 2;
  }
  // lstat: a link is refused, not followed.
  struct stat st {};
  if (::lstat(file.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) {
      err << "kidstown-save: " << file << ": not a regular file; left as it is\n";
      return 1;
    }
  } else if (errno != ENOENT) {
    err << "kidstown-save: " << file << ": cannot look at it: " << std::strerror(errno) << "\n";
    return 1;
  }
  std::string error;
  if (!writeFileAtomically(file, bytes, error)) {
    err << "kidstown-save: " << error << "\n";
    return 1;
  }
  // A message after success is the warning that the directory was not synced; the file is in
  // place, so the exit code stays 0.
  if (!error.empty()) err << "kidstown-save: " << error << "\n";
  return 0;
}

}  // namespace

int runSaveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
    out << kUsage;
    return 0;
  }
  if (args.size() == 2 && args[0] == "read") return readCommand(args[1], out, err);
  if (args.size() == 3 && args[0] == "write") return writeCommand(args[1], args[2], err);
  err << kUsage;
  return 2;
}

}  // namespace kt

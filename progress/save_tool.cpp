#include "progress/save_tool.h"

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
    "FLAGS is one digit per level (1 unlocked, 0 locked), or 'null' or 'empty'.\n";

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
  while (bytes.size() <= kMaxSaveFileBytes) {
    in.read(buf, sizeof buf);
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

int writeCommand(const std::string& file, const std::string& flags, std::ostream& err) {
  const std::optional<SaveRecord> record = parseFlags(flags);
  if (!record) {
    err << "kidstown-save: bad FLAGS '" << flags.substr(0, 40) << (flags.size() > 40 ? "..." : "")
        << "': use digits 0 and 1, 'null' or 'empty'\n";
    return 2;
  }
  std::string error;
  if (!saveSaveFile(file, *record, error)) {
    err << "kidstown-save: " << error << "\n";
    return 1;
  }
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

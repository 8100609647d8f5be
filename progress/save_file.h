#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "progress/save_record.h"

namespace kt {

// Writes to a temporary file in the same directory, flushes and fsyncs it,
// renames it over `path` and fsyncs the directory, so a reader sees either
// the old file or the new one. On failure the old file is untouched, the
// temporary file is removed and `error` says what failed. If only the final
// directory sync fails, the new file is in place and true is returned (the
// data is written; only the rename's survival of a power cut is not assured),
// with `error` saying so, for the log.
bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string& error);

// writePlayerData + writeFileAtomically.
bool saveSaveFile(const std::filesystem::path& path, const SaveRecord& record, std::string& error);

struct LoadOutcome {
  // NullRoot: a well-formed stream whose root object is null; no record, and the file stays.
  // Unreadable: the bytes are no save file (moved aside when possible). Unavailable: the path
  // cannot be read now (no rights, an I/O error, a directory, FIFO or device in its place);
  // nothing is known against the file, so it stays where it is and must not be saved over.
  enum class State { Missing, Loaded, NullRoot, Unreadable, Unavailable };
  State state = State::Missing;
  SaveRecord record;  // Loaded only
  std::string error;  // Unreadable and Unavailable
  // Unreadable only: where the bad file was moved. Empty if it could not be
  // moved; it is then still at the save path and must not be saved over.
  std::filesystem::path quarantinedPath;
};

// Files larger than this are not save files; they are treated as unreadable.
inline constexpr std::uintmax_t kMaxSaveFileBytes = 1u << 20;

// Reads and parses the save file, never blocking on what is at the path. A file that does
// not parse (or is too large) is renamed to "<name>.corrupt-<unix time>[-n]" next to it
// (never deleted), so the caller can start from startingRecord() and save.
LoadOutcome loadSaveFile(const std::filesystem::path& path);

// Removes the temporary files that interrupted saves of `path` left next to it: only names
// of writeFileAtomically's exact pattern, only regular files (a link is never followed or
// removed), never one of a process still running. Returns how many went; `error` names the
// last one that could not be removed.
std::size_t removeStaleTemporaries(const std::filesystem::path& path, std::string& error);

// The record of a first run: ten levels, all locked.
SaveRecord startingRecord();

}  // namespace kt

/*
 * Keeps one save manager across scenes and stops a save file that could not be read from being
 * overwritten. Load records in unreadableInPlace_ whether such a file is still at the path, and
 * Save checks that flag before it writes. On awake, the starting record is written if no file
 * exists yet.
 */
#include "progress/data_management.h"

#include "platform/core/engine.h"
#include "progress/save_file.h"

namespace kt {

void DataManagement::awake() {
  path = engine().app().dataDir / (engine().app().packageId + ".txt");
  // A later copy asks for its object's removal but still runs on to CreateSave, which is why path
  // is set before this test.
  if (instance_ && instance_.get() != this) {
    scene().remove(gameObject());
  } else {
    instance_ = this;
    engine().keepAcrossScenes(gameObject());
    removeStaleTemporaries();
  }
  CreateSave();
}

void DataManagement::removeStaleTemporaries() {
  std::string error;
  const std::size_t removed = kt::removeStaleTemporaries(path, error);
  if (removed > 0) engine().log().info("Removed " + std::to_string(removed) + " unfinished save files");
  if (!error.empty()) engine().log().error("Unfinished save files are left behind: " + error);
}

void DataManagement::CreateSave() {
  std::error_code ec;
  // A failed check counts as a file being there, so the starting record is never written over
  // something that could not be examined.
  if (std::filesystem::exists(path, ec) || ec) return;
  if (Save(playerData)) engine().log().info("File created");
}

bool DataManagement::Save(const PlayerData& data) {
  std::error_code ec;
  // The block lifts by itself once the file is gone; if its presence cannot be checked, it stays.
  if (unreadableInPlace_ && (std::filesystem::exists(path, ec) || ec)) {
    engine().log().error("Not saving over " + path.string() + ": it could not be read, and it is still there");
    return false;
  }
  unreadableInPlace_ = false;
  std::string error;
  if (saveSaveFile(path, data.toRecord(), error)) {
    // A save can succeed and still carry a message, which is logged as information only.
    if (!error.empty()) engine().log().info("Saved " + path.string() + " (" + error + ")");
    return true;
  }
  engine().log().error("Could not save " + path.string() + ": " + error);
  return false;
}

std::optional<PlayerData> DataManagement::Load() {
  LoadOutcome out = loadSaveFile(path);
  switch (out.state) {
    case LoadOutcome::State::Missing:
      unreadableInPlace_ = false;
      engine().log().info("No file is Saved");
      return std::nullopt;
    case LoadOutcome::State::NullRoot:
      unreadableInPlace_ = false;  // it holds no record: saving over it loses nothing
      engine().log().info("The save file holds no record");
      return std::nullopt;
    case LoadOutcome::State::Unreadable:
      // An empty quarantine path means the damaged file is still in place, so saving is blocked.
      // Once it has been moved aside, the path is free for a new file.
      unreadableInPlace_ = out.quarantinedPath.empty();
      engine().log().error("The save file " + path.string() + " cannot be read (" + out.error + ")" +
                           (out.quarantinedPath.empty() ? "" : "; kept as " + out.quarantinedPath.string()));
      return std::nullopt;
    case LoadOutcome::State::Unavailable:
      unreadableInPlace_ = true;
      engine().log().error("The save file " + path.string() + " cannot be read now (" + out.error +
                           "); it is left as it is, not saved over, and read again next time");
      return std::nullopt;
    case LoadOutcome::State::Loaded:
      break;
  }
  unreadableInPlace_ = false;
  return PlayerData::fromRecord(out.record);
}

void DataManagement::describe(Fields& f) {
  f.op("CreateSave", [this] { CreateSave(); });
}

}  // namespace kt

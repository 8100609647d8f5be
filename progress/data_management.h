#pragma once
// The save manager: the only object that reads or writes the save file. It lives for the
// whole run; a later copy removes its own object.
#include <filesystem>
#include <optional>

#include "platform/core/behaviour.h"
#include "progress/player_data.h"

namespace kt {

class DataManagement : public Behaviour {
  KT_BEHAVIOUR(DataManagement)
 public:
  static DataManagement* instance() { return instance_.get(); }

  PlayerData playerData;  // the starting record, written only when there is no file yet
  std::filesystem::path path;

  void awake() override;
  void CreateSave();
  // Writes the whole record; never leaves a half-written file. False (and a log line) on failure.
  bool Save(const PlayerData& data);
  // The saved record, its list holding at least every coin-locked level (a null or short
  // list reads as locked levels), or none: no file yet ("No file is Saved"), a file whose
  // root object is null (an information line; the file stays), a damaged file, which is
  // logged and kept aside under a new name, or one that cannot be read now (no rights, not a
  // file), which is logged and left in place; Save will not write over it.
  std::optional<PlayerData> Load();
  void describe(Fields& f) override;

 private:
  void removeStaleTemporaries();  // of saves a killed run left behind
  static inline Handle<DataManagement> instance_;
  bool unreadableInPlace_ = false;  // a bad file that could not be moved aside: never save over it
};

}  // namespace kt

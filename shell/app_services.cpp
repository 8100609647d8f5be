#include "shell/app_services.h"

#include "ads/ad_service_setup.h"
#include "platform/core/engine.h"
#include "progress/data_management.h"
#include "shell/play_watch.h"

namespace kt {

namespace {
// The starting record: every coin-locked level locked.
PlayerData startingRecord() {
  PlayerData d;
  d.levels.assign(level::kCount, LevelsData{false});
  return d;
}
}  // namespace

void createAppServices(Engine& e, std::unique_ptr<AdNetwork> network) {
  Scene& s = e.persistentScene();
  // Built as a scene is, so the save manager wakes with its starting record in place.
  s.beginBuild();
  s.create("DataManagement").add<DataManagement>().playerData = startingRecord();
  buildAdService(s, std::move(network));
  s.create("PlayWatch").add<PlayWatch>();
  s.endBuild();
}

}  // namespace kt

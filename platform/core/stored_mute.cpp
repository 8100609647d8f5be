/*
 * Carries the saved sound switch into the engine's master mute, one way only.
 */
#include "platform/core/stored_mute.h"

#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"

namespace kt {

void applyStoredMute(Engine& engine) { engine.setMasterMute(engine.prefs().getInt(kStoredMuteKey) != 0); }

}  // namespace kt

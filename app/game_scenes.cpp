/*
 * Gathers the scene registrations of the game's areas onto one engine, then asks the engine's
 * scene list for names taken more than once. The check follows all the registrations because a
 * clash can lie between two different areas.
 */
#include "app/game_scenes.h"

#include "kit/kit_scenes.h"
#include "kit/props/test_pitch.h"
#include "letters/spelling_scenes.h"
#include "outdoor/football/football_scene.h"
#include "numbers/jigsaw/jigsaw_scenes.h"
#include "numbers/counting_scenes.h"
#include "outdoor/outdoor_scenes.h"
#include "outdoor/bicycle/bicycle_scenes.h"
#include "letters/alpha_lesson_scenes.h"
#include "platform/core/engine.h"
#include "shell/scene_names.h"
#include "shell/shell_scenes.h"
#include "town/town_scene.h"
#include "town/indoor_scenes.h"

namespace kt {

bool registerGameScenes(Engine& engine, std::string* error) {
  registerShellScenes(engine);
  registerWordScenes(engine);
  registerJigsawScenes(engine);
  engine.registerScene(scenes::kDrivingGamePlay, buildDrivingGamePlay);
  registerIndoorScenes(engine);
  registerCountingScenes(engine);
  letters::registerLessonScenes(engine);
  registerKitScenes(engine);
  props::registerPropsScenes(engine);
  registerOutdoorScenes(engine);
  registerFootballScenes(engine);
  registerBicycleScenes(engine);
  const auto& twice = engine.scenes().duplicates();
  if (twice.empty()) return true;
  // Just the first clash is named, even if there are several. The scenes registered so far stay in
  // the engine on failure.
  if (error) *error = "the scene name \"" + twice.front() + "\" is registered twice";
  return false;
}

}  // namespace kt

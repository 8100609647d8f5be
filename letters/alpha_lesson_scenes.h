#pragma once
// The scenes of the letter lesson: the alphabet menu, the introduction, the tracing screen and
// the picture choice, and the pieces their layouts share.
#include "platform/core/template.h"
#include "platform/math/math.h"

namespace kt {
class Engine;
class GameObject;
}  // namespace kt

namespace kt::letters {

void registerLessonScenes(Engine& e);
// The letter screens' sound player with its clips, on `obj`.
void addAlphaSoundController(GameObject& obj);
// A burst of celebration over the user interface: stars, or confetti, at `offset` from the
// centre of its parent (canvas units, y down).
TemplateRef lessonParticles(bool stars, Vec2 offset = {});

}  // namespace kt::letters

#pragma once
// The left-handed layout the grown-ups can choose: the on-screen controls of driving, riding
// and running, and the walking stick, mirrored left for right.
#include <vector>

namespace kt {

class GameObject;
class Scene;
class TouchJoystick;

// When the preference says so, mirrors each object's place across the screen (a group that
// spans the whole width has its children mirrored instead) and each stick's touch area.
// Called by a layout after it has placed them.
void mirrorForLeftHand(Scene& s, const std::vector<GameObject*>& controls, const std::vector<TouchJoystick*>& sticks);

}  // namespace kt

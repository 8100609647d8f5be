#pragma once
// The engine's image fill settings in the renderer's terms. Both number origins as common
// engines do (Horizontal: left 0, right 1; Vertical: bottom 0, top 1; Radial90: bottom-left,
// top-left, top-right, bottom-right; Radial180: bottom, left, top, right; Radial360: bottom,
// right, top, left); the mapping is written out so a change on either side shows in a test.
#include "platform/core/ui.h"
#include "platform/render/frame.h"

namespace kt::desktop {

gfx::FillMethod toGfx(FillMethod m);
// Origin out of range: wrapped into the method's range, as the engine's field is a plain int.
int toGfxOrigin(FillMethod m, int origin);

}  // namespace kt::desktop

#include "platform/desktop/fill_mapping.h"

namespace kt::desktop {

gfx::FillMethod toGfx(FillMethod m) {
  switch (m) {
    case FillMethod::Horizontal: return gfx::FillMethod::Horizontal;
    case FillMethod::Vertical: return gfx::FillMethod::Vertical;
    case FillMethod::Radial90: return gfx::FillMethod::Radial90;
    case FillMethod::Radial180: return gfx::FillMethod::Radial180;
    case FillMethod::Radial360: return gfx::FillMethod::Radial360;
  }
  return gfx::FillMethod::Radial360;
}

int toGfxOrigin(FillMethod m, int origin) {
  int count = (m == FillMethod::Horizontal || m == FillMethod::Vertical) ? 2 : 4;
  int o = origin % count;
  if (o < 0) o += count;
  // Engine: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; radial origins as listed
  // above. The renderer's numbering (frame.h) is the same for each method.
  static constexpr int kLinear[2] = {0, 1};
  static constexpr int kRadial[4] = {0, 1, 2, 3};
  return count == 2 ? kLinear[o] : kRadial[o];
}

}  // namespace kt::desktop

/*
 * Builds one round button per table row and ties it to a control of the given car through a
 * CarPedal and a HoldButton on the same object.
 */
#include "kit/pedals.h"

#include "platform/core/hold_button.h"

namespace kt::kit {

GameObject& buildPedals(Scene& s, GameObject& canvas, const std::string& name, std::span<const PedalRow> rows,
                        GameObject& car, std::vector<Handle<GameObject>>* made) {
  using namespace ui;
  auto& pedals = group(s, canvas, {.name = name});
  for (const PedalRow& r : rows) {
    auto& p = panel(s, pedals, {.name = r.name, .anchor = r.anchor, .offset = r.offset,
                                .size = {kPedalSize, kPedalSize}, .color = r.color, .radius = kPedalSize / 2});
    picture(s, p, {.name = "Picture", .picture = r.picture, .size = {110, 110}});
    auto& pedal = p.add<CarPedal>();
    pedal.car = &car;
    pedal.pedal = r.pedal;
    // The methods are bound by name, so renaming them on CarPedal means changing these strings.
    p.add<HoldButton>().bind(pedal, "Hold", "Let");
    // Handles are appended; earlier entries in the list stay.
    if (made) made->emplace_back(&p);
  }
  return pedals;
}

}  // namespace kt::kit

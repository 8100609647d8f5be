/*
 * Switches one animator through a class-wide handle, so callers need no Area object. Show and Hide
 * do nothing while the handle is empty.
 */
#include "letters/area.h"

#include "platform/core/components.h"
#include "platform/core/engine.h"

namespace kt::letters {

Handle<Animator> Area::AreaAnimator;

void Area::awake() {
  // The first Area to wake supplies the animator; later ones leave it alone while it still
  // resolves.
  if (!AreaAnimator.get()) AreaAnimator = Handle<Animator>(get<Animator>());
}

void Area::Show() {
  if (Animator* a = AreaAnimator.get()) a->setTrigger("Running");
}

void Area::Hide() {
  if (Animator* a = AreaAnimator.get()) a->setBool("Running", false);
}

void Area::describe(Fields& f) {
  f.op("Show", [] { Show(); });
  f.op("Hide", [] { Hide(); });
}

void Area::registerStatics(Engine& e) { e.statics().add("Area", "AreaAnimator", AreaAnimator); }

}  // namespace kt::letters

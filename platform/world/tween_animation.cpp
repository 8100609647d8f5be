/*
 * Plays an object's prepared tweens by name through a player of its own. A play settles the name,
 * records or restores the rest pose, and starts the tween on callbacks that read and write the
 * local transform and the colour's alpha. After that update moves it on by the frame's delta time.
 */
#include "platform/world/tween_animation.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/renderables.h"
#include "platform/core/ui.h"

namespace kt {

namespace {
constexpr motion::OwnerId kOwner = 1;  // one player per behaviour: everything is this object's
}

// Points into the first component found, in the order Graphic, SpriteRenderer, MeshRenderer, or is
// null when there is none. Callers use the pointer at once and do not keep it.
float* TweenAnimation::alpha() {
  if (auto* g = get<Graphic>()) return &g->color.a;
  if (auto* s = get<SpriteRenderer>()) return &s->color.a;
  if (auto* m = get<MeshRenderer>()) return &m->color.a;
  return nullptr;
}

motion::TweenTarget TweenAnimation::target() {
  motion::TweenTarget t;
  Transform* tr = &transform();
  t.getPosition = [tr] { return tr->localPosition; };
  t.setPosition = [tr](Vec3 v) { tr->localPosition = v; };
  t.getScale = [tr] { return tr->localScale; };
  t.setScale = [tr](Vec3 v) { tr->localScale = v; };
  t.getRotation = [tr] { return tr->localEulerAngles(); };
  t.setRotation = [tr](Vec3 v) { tr->setLocalEulerAngles(v); };
  // Tested at each play, as the target is built anew there; without a component that has a colour
  // both alpha callbacks stay unset.
  if (alpha()) {
    // Looked up each time: the renderer may be added after the animation.
    t.getAlpha = [this] { float* a = alpha(); return a ? *a : 1.f; };
    t.setAlpha = [this](float v) {
      if (float* a = alpha()) *a = v;
    };
  }
  return t;
}

bool TweenAnimation::play(const std::string& nameIn) {
  std::string name = nameIn.empty() ? animationName : nameIn;
  // The argument comes first, then animationName, then the first animation; with an empty list the
  // name stays empty and goes to the player like that.
  if (name.empty() && !animations.empty()) name = animations.front().name;
  Transform& tr = transform();
  // Taken at the first play and not refreshed, so later rewinds return to that pose even if other
  // code has moved the object since.
  if (!rest_) {
    float* a = alpha();
    rest_ = Rest{tr.localPosition, tr.localScale, tr.localRotation, a ? *a : 1.f};
  } else if (rewindOnPlay) {
    tr.localPosition = rest_->position;
    tr.localScale = rest_->scale;
    tr.localRotation = rest_->rotation;
    if (float* a = alpha()) *a = rest_->alpha;
  }
  motion::Started s = player_.playPrepared(kOwner, animations, name, target(), [this] {
    if (onComplete) onComplete();
  });
  if (!s.ok()) {
    engine().log().error("TweenAnimation on " + gameObject().path() + ": " + s.error);
    return false;
  }
  current_ = s.id;
  return true;
}

void TweenAnimation::stop(bool complete) { player_.stopOwner(kOwner, complete); }

bool TweenAnimation::isPlaying() const { return player_.isOwnerPlaying(kOwner); }

void TweenAnimation::start() {
  if (playOnStart) play();
}

void TweenAnimation::update() { player_.update(engine().time().deltaTime); }

void TweenAnimation::describe(Fields& f) {
  f.field("animationName", animationName);
  f.field("playOnStart", playOnStart);
  f.field("rewindOnPlay", rewindOnPlay);
  f.op("Play", [this] { play(); });
  f.op("Restart", [this] { play(); });
  f.opWithArg("PlayNamed", [this](const Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) play(*s);
    else engine().log().error("TweenAnimation.PlayNamed needs the animation's name");
  });
  f.op("Stop", [this] { stop(); });
}

}  // namespace kt

#pragma once
// The balloons of the balloon games and the collector zone they are dragged into.
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/renderables.h"
#include "platform/core/ui.h"
#include "platform/core/template.h"

namespace kt {

// Follows the finger while dragged: the world point under it at depth 10 before the camera.
class CountingSprite : public Behaviour {
  KT_BEHAVIOUR(CountingSprite)
 public:
  bool dragging() const { return dragging_; }
  void onPointerDown(const PointerEvent&) override;
  void onDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent&) override { dragging_ = false; }

 private:
  bool dragging_ = false;
};

// Removed 20 s after its first frame.
class Balloon : public Behaviour {
  KT_BEHAVIOUR(Balloon)
 public:
  static constexpr float kLifetime = 20;
  void start() override;
};

// Rises with a gentle sway while nobody holds it.
class BalloonFloat : public Behaviour {
  KT_BEHAVIOUR(BalloonFloat)
 public:
  float speed = 1.0f;
  float sway = 0.35f;
  void update() override;
};

// A balloon that rises and is removed when pressed, without sound.
class BalloonPop : public Behaviour {
  KT_BEHAVIOUR(BalloonPop)
 public:
  float speed = 0.6f;
  void update() override;
  void onPointerUp(const PointerEvent&) override;
  void describe(Fields& f) override;
};

// The zone the balloons are dragged into; reports a right or wrong balloon.
class Collector : public Behaviour {
  KT_BEHAVIOUR(Collector)
 public:
  std::vector<TemplateRef> partcles;  // [0] a right balloon, [1] a wrong one
  TemplateRef star_prefab, stars_prefab;
  int check = 0;                      // 0: the counting game, 1: the letter balloon game

  void onTriggerEnter(GameObject& other) override;
  void GenerateStars();
  void describe(Fields& f) override;
};

// Balloon templates: a coloured balloon with its string and the text it carries, a hit
// shape the collector sees, and the drag, lifetime and float behaviours.
TemplateRef balloonTemplate(const char* name, Vec3 at);
// The text of a spawned balloon or ball.
Text3D* answerText(GameObject& answer);
// The picture of a spawned balloon or ball.
void paintAnswer(GameObject& answer, const Sprite& picture);

// The balloons a balloon game lets go, one at a time.
struct BalloonSource {
  const std::vector<TemplateRef>& templates;  // at least one
  const std::vector<Sprite>& pictures;        // may be empty: the template's own picture
  GameObject* parent;
};
// A balloon from a template other than the one drawn last (`last` is set to it), in one of the
// pictures, numbered with `spawned` so that a script can name the balloon it drags.
GameObject& spawnBalloon(Scene& s, Random& r, const BalloonSource& from, int& last, int& spawned);

// The spoken form of a balloon's text: "2 times 3", "9 minus 3", a letter as it stands.
std::string spokenAnswer(const std::string& shown);

// Speaks the text of its answer when a finger touches it.
class SaysItsText : public Behaviour {
  KT_BEHAVIOUR(SaysItsText)
 public:
  void onPointerDown(const PointerEvent&) override;
};

}  // namespace kt

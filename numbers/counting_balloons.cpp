/*
 * Makes balloons, moves them and judges those that reach the collector. A game calls spawnBalloon,
 * then sets the tag and text; while a finger holds the balloon, CountingSprite places it and
 * BalloonFloat stands still. On contact Collector reads the tag, spawns effects, raises a flag for
 * the sound controller, removes the balloon and moves the slider of the game chosen by `check`.
 * The tag alone decides right or wrong; the text is only shown and spoken.
 */
#include "numbers/counting_balloons.h"

#include <cmath>

#include "numbers/counting_family.h"
#include "numbers/counting_sound_controller.h"
#include "numbers/counting_ui_controller.h"
#include "numbers/letter_balloon_controller.h"
#include "platform/core/engine.h"
#include "platform/core/ui.h"
#include "platform/world/colliders2d.h"

namespace kt {

namespace {
constexpr float kDepth = 10;             // before the camera
constexpr Vec2 kEffectOffset{1.5f, -0.1f};
constexpr Vec2 kBalloonSize{1.5f, 1.8f};
}  // namespace

// An 'x' becomes "times" only straight after a digit, so "2x3" gives "2 times 3" while the letter
// "x" on its own stays a letter.
std::string spokenAnswer(const std::string& shown) {
  std::string out;
  for (char c : shown) {
    if (c == 'x' && shown.size() > 1 && !out.empty() && out.back() >= '0' && out.back() <= '9') out += " times ";
    else if (c == '+') out += " plus ";
    else if (c == '-') out += " minus ";
    else out += c;
  }
  return out;
}

void SaysItsText::onPointerDown(const PointerEvent&) {
  if (Text3D* t = answerText(gameObject()); t && !t->text.empty()) engine().speak(spokenAnswer(t->text));
}

// Set on the press, before any movement, so that BalloonFloat stops at once and the balloon does
// not rise away from a resting finger.
void CountingSprite::onPointerDown(const PointerEvent&) { dragging_ = true; }

// Without a main camera the balloon stays where it is but still counts as held.
void CountingSprite::onDrag(const PointerEvent& e) {
  dragging_ = true;
  Camera* cam = engine().mainCamera();
  if (!cam) return;
  Vec3 p = cam->screenToWorld(e.screen, kDepth, engine().screenSize());
  transform().setPosition(p);
}

// Scheduled once, and dragging does not extend it: a balloon still held after 20 s goes too.
void Balloon::start() { scene().removeAfter(gameObject(), kLifetime); }

void BalloonFloat::update() {
  if (auto* drag = get<CountingSprite>(); drag && drag->dragging()) return;
  float dt = engine().time().deltaTime;
  Vec3 p = transform().position();
  p.y += speed * dt;
  // The sway is a sideways speed of at most `sway` units per second. Height is part of the phase,
  // so balloons at different heights swing out of step.
  p.x += sway * dt * static_cast<float>(std::sin(engine().time().time * 1.3 + p.y));
  transform().setPosition(p);
}

void BalloonPop::update() {
  Vec3 p = transform().position();
  p.y += speed * engine().time().deltaTime;
  transform().setPosition(p);
}

// The removal comes when the finger lifts, not when it goes down.
void BalloonPop::onPointerUp(const PointerEvent&) { scene().remove(gameObject()); }

void BalloonPop::describe(Fields& f) { f.field("speed", speed); }

// Objects with neither balloon tag are ignored, which includes a balloon already handled, since
// its tag is changed below.
void Collector::onTriggerEnter(GameObject& other) {
  bool right = other.tag == "correctBalloon";
  if (!right && other.tag != "wrongBalloon") return;
  Vec3 here = transform().position();
  // A zone at (0, -3) puts the effects at (1.5, -3.1). The 0 for z is replaced in spawnEffect by
  // the template's own depth.
  Vec3 at{here.x + kEffectOffset.x, here.y + kEffectOffset.y, 0};
  Scene& s = scene();
  if (right) {
    if (!partcles.empty()) spawnEffect(s, partcles[0], at, 1);
    spawnEffect(s, star_prefab, at, 2);
    // A second burst follows 2 s later, called by the name registered in describe; keep the two
    // strings the same.
    invoke("GenerateStars", 2);
    CountingSoundController::isPerfectPop = true;
  } else {
    if (partcles.size() > 1) spawnEffect(s, partcles[1], at, 1);
    CountingSoundController::isWrongPop = true;
  }
  // Gone before a second fixed step can report it again.
  other.tag = "Untagged";
  s.remove(other);
  // With any other value of `check` the effects and sounds still happen, but no slider moves. Each
  // controller may be absent, hence the null tests.
  if (check == 0) {
    if (CountingUIController* ui = CountingUIController::instance.get())
      right ? ui->AddSliderValue() : ui->SubtractSliderValue();
  } else if (check == 1) {
    if (AlphabetGameController* game = AlphabetGameController::instance.get())
      right ? game->AddSliderValue() : game->SubtractSliderValue();
  }
}

// The zone's position is read again here, so the late stars appear where the zone is now, not
// where the balloon went in.
void Collector::GenerateStars() {
  Vec3 here = transform().position();
  spawnEffect(scene(), stars_prefab, {here.x + kEffectOffset.x, here.y + kEffectOffset.y, 0}, 1.5f);
}

void Collector::describe(Fields& f) {
  f.field("partcles", partcles)
      .field("star_prefab", star_prefab)
      .field("stars_prefab", stars_prefab)
      .field("check", check)
      .op("GenerateStars", [this] { GenerateStars(); });
}

// The root carries the hit circle and the behaviours, the children only what is seen. "Body" and
// "Text" are looked up by name in paintAnswer and answerText, so renaming a child here means
// changing it there.
TemplateRef balloonTemplate(const char* name, Vec3 at) {
  return makeTemplate({.name = name, .position = at, .build = [](GameObject& root) {
                         Scene& s = root.scene();
                         GameObject& body = s.create("Body", &root);
                         auto& pic = body.add<SpriteRenderer>();
                         pic.sprite.emoji = "🟣";
                         pic.size = kBalloonSize;
                         pic.sortingOrder = 1;
                         GameObject& string = s.create("String", &root);
                         auto& line = string.add<SpriteRenderer>();
                         line.color = Color::rgb(0xffffff);
                         line.size = {0.04f, 1.3f};
                         // Half the body's height plus 0.6 puts the string at y -1.5, under the
                         // body.
                         string.transform().localPosition = {0, -kBalloonSize.y * 0.5f - 0.6f, 0.1f};
                         GameObject& label = s.create("Text", &root);
                         label.transform().localPosition = {0, 0.05f, -1};
                         auto& t = label.add<Text3D>();
                         t.color = Color::rgb(0x35405a);
                         t.characterSize = 0.55f;
                         auto& hit = root.add<CircleCollider2D>();
                         hit.radius = 0.85f;
                         root.add<CountingSprite>();
                         root.add<Balloon>();
                         root.add<BalloonFloat>();
                         root.add<SaysItsText>();
                       }});
}

// Null when the object has no "Text" child or that child has no Text3D; callers have to test it.
Text3D* answerText(GameObject& answer) {
  GameObject* t = answer.find("Text");
  return t ? t->get<Text3D>() : nullptr;
}

namespace {
// A template index other than `last` (with one template, that one).
int drawTemplate(Random& r, int n, int last) {
  // Leaves early because the loop below would never end with a single template. With three
  // templates and `last` 1, it draws until it gets 0 or 2.
  if (n < 2) return 0;
  int k = r.range(0, n);
  while (k == last) k = r.range(0, n);
  return k;
}
}  // namespace

// `from.templates` must not be empty, as its entry is used unchecked. The caller keeps `last` and
// `spawned` between calls: the first prevents the same template twice running, the second gives
// the names "Balloon0", "Balloon1" and so on.
GameObject& spawnBalloon(Scene& s, Random& r, const BalloonSource& from, int& last, int& spawned) {
  last = drawTemplate(r, static_cast<int>(from.templates.size()), last);
  const Template& t = *from.templates[static_cast<std::size_t>(last)];
  GameObject& b = s.spawn(t, t.position, t.rotation, from.parent);
  if (!from.pictures.empty())
    paintAnswer(b, from.pictures[static_cast<std::size_t>(r.range(0, static_cast<int>(from.pictures.size())))]);
  b.name = "Balloon" + std::to_string(spawned++);
  return b;
}

// Only the sprite changes; the size and sorting order set by the template stay.
void paintAnswer(GameObject& answer, const Sprite& picture) {
  if (GameObject* b = answer.find("Body"))
    if (auto* sr = b->get<SpriteRenderer>()) sr->sprite = picture;
}

}  // namespace kt

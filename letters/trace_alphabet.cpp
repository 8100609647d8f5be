/*
 * Runs one letter's tracing from spawn to reward. CreateShape picks a template from the stage
 * preference and levelNum, then update turns the pointer into progress: a press on a "Start"
 * collider takes hold of a stroke, a fill method per stroke type measures it, and
 * CheckPathComplete closes it. The handles path and pathFillImage are set and cleared together,
 * and an empty path means no stroke is held. When the last stroke closes, OnShapeComplete moves to
 * the next figure or stores the next stage and queues the scene change through invoke.
 */
#include "letters/trace_alphabet.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ads/ad_manager.h"
#include "letters/alpha_sound_controller.h"
#include "letters/area.h"
#include "letters/common_util.h"
#include "letters/compound_shape.h"
#include "letters/path.h"
#include "letters/shape.h"
#include "letters/stroke_fill.h"
#include "letters/ui_place.h"
#include "platform/core/engine.h"
#include "platform/core/renderables.h"
#include "platform/prefs/preference_store.h"
#include "progress/progress_service.h"
#include "shell/keys.h"
#include "shell/scene_names.h"

namespace kt::letters {

namespace {
// The first three delays go to invoke on this screen, the hand delays to invoke on a Shape, and
// kHomeWait to leave.
constexpr float kStageDelay = 1.3f, kLevelUpDelay = 1, kBackDelay = 4;
constexpr float kHandAfterRelease = 1, kHandAfterStart = 2;
constexpr float kHomeWait = 1;
constexpr Color kTracingColour{0.78039217f, 1, 0, 1};

// Colliders may sit on children of a stroke, so the search climbs from the hit object, itself
// included, to the nearest Path. A null object gives null.
Path* pathOf(GameObject* obj) {
  for (GameObject* o = obj; o; o = o->parent())
    if (auto* p = o->get<Path>()) return p;
  return nullptr;
}

// Every Path below an object (its own included), in child order.
void pathsBelow(GameObject& obj, std::vector<Path*>& out) {
  if (auto* p = obj.get<Path>()) out.push_back(p);
  for (GameObject* c : obj.children()) pathsBelow(*c, out);
}
}  // namespace

// The base class is constructed before loadingImg and audioSrc exist, so Screen's constructor may
// keep these addresses but must not read through them.
GameManager1::GameManager1()
    : Screen({.click = ClickSound::OwnSource, .overlay = &loadingImg, .clickSource = &audioSrc}) {}

CompoundShape* GameManager1::compoundShape() { return compoundShape_.get(); }

// Removal, spawn and lookup must stay in this order: the findBehaviour calls after the spawn take
// whatever letter is in the scene, so the old one has to be gone by then.
void GameManager1::CreateShape() {
  Area::Hide();
  if (auto* old = scene().findBehaviour<CompoundShape>()) {
    scene().removeNow(old->gameObject());
  } else if (auto* oldShape = scene().findBehaviour<Shape>()) {
    scene().removeNow(oldShape->gameObject());
  }
  // The handle is static and outlives a screen. Emptied here, it stays empty for a letter of one
  // figure, which is how the other methods tell the two kinds apart.
  compoundShape_ = {};
  try {
    int stage = engine().prefs().getInt(keys::kAlphabetType);
    // Stages 0 and 2 trace the capital; other values trace the small letter.
    bool capital = stage == 0 || stage == 2;
    const auto& prefabs = capital ? shapePrefabCapital : shapePrefabSmall;
    // The negative test comes first because the cast would turn -1 into a huge index. The throw
    // lands in the catch below, so a bad index is logged and the screen stays open.
    if (levelNum < 0 || static_cast<std::size_t>(levelNum) >= prefabs.size() || !prefabs[static_cast<std::size_t>(levelNum)])
      throw std::out_of_range("no letter template at index " + std::to_string(levelNum));
    const Template& t = *prefabs[static_cast<std::size_t>(levelNum)];
    // Only the first character of the template's name is spoken and shown; an empty name gives an
    // empty letter, not an exception.
    std::string letter = t.name.substr(0, 1);
    if (capital) {
      engine().speak("Write capital letter " + letter);
      if (headerText) headerText->text = "Write capital letter \"" + letter + "\"";
    } else {
      engine().speak("Write small letter  " + letter);
      if (headerText) headerText->text = "Write small letter \"" + letter + "\"";
    }
    GameObject& copy = scene().spawn(t, shapeParent.get());
    placeUi(copy, {t.position.x, t.position.y});  // both views: what is traced is where it is drawn
    copy.transform().localScale = t.scale;
    copy.name = t.name;
    shapeGameObject = &copy;
    if (auto* c = scene().findBehaviour<CompoundShape>()) {
      compoundShape_ = c;
      // Figures are traced in list order from the front; an empty list leaves no shape, which
      // StartAutoTracing accepts.
      shape = c->shapes.empty() ? nullptr : c->shapes.front().get();
      StartAutoTracing(shape.get());
    } else {
      shape = scene().findBehaviour<Shape>();
    }
  } catch (const std::exception& e) {
    engine().log().error(std::string("The letter could not be made: ") + e.what());
  }
  if (Shape* s = shape.get()) {
    s->Spell();
    isRunning = true;
  }
}

Vec3 GameManager1::pointerWorld() const {
  Camera* cam = engine().mainCamera();
  Vec2 screen = engine().input().pointerPosition();
  if (!cam) return {screen.x, screen.y, 0};
  // The second argument is the distance from the camera to the plane z = 0: a camera at z = -10
  // gives 10. With no camera, raw screen coordinates are returned above.
  Vec3 w = cam->screenToWorld(screen, -cam->transform().position().z, engine().screenSize());
  w.z = 0;
  return w;
}

// Only the image is switched, not the object, so update keeps moving the hidden hand and it
// appears already under the finger.
void GameManager1::showHand(bool on) {
  if (GameObject* h = hand.get())
    if (auto* img = h->get<Image>()) img->setEnabled(on);
}

void GameManager1::update() {
  Vec3 p = pointerWorld();
  // Placed before the early return, so the hand follows the pointer even with no shape or a
  // finished one.
  if (GameObject* h = hand.get()) placeUi(*h, {p.x, p.y});
  Shape* s = shape.get();
  if (!s || s->completed) return;
  const Input& in = engine().input();
  if (in.pointerPressedThisFrame()) {
    hit2d = Physics2D::of(scene()).hitTest({p.x, p.y});
    if (hit2d && hit2d->object) {
      if (hit2d->object->tag == "Start") {
        OnStartHitCollider(*hit2d);
        // The handle is read again because OnStartHitCollider may have switched shape to the
        // figure that owns the stroke.
        if (Shape* cur = shape.get()) {
          // Drops a queued EnableTracingHand, which would otherwise bring the showing hand back in
          // the middle of the stroke.
          cur->cancelInvoke();
          cur->DisableTracingHand();
        }
        showHand(true);
      } else if (hit2d->object->tag == "Collider") {
        if (Shape* cur = shape.get()) cur->DisableTracingHand();
        showHand(true);
      }
    }
  } else if (in.pointerReleasedThisFrame()) {
    showHand(false);
    if (Shape* cur = shape.get()) cur->invoke("EnableTracingHand", kHandAfterRelease);
    ResetPath();
  }
  // Read after the press is handled, so a stroke grabbed in this frame is also filled in it; a dot
  // is finished by the press itself.
  Path* pa = path.get();
  if (isRunning && pa && pathFillImage && !pa->completed) {
    switch (pa->fillMethod) {
      case FillMethod::Radial: radialFill(); break;
      case FillMethod::Linear: linearFill(); break;
      case FillMethod::Point: pointFill(); break;
    }
  }
}

void GameManager1::OnStartHitCollider(const PointHit2D& hit) {
  path = pathOf(hit.object);
  pathFillImage = path ? path->fillImage() : nullptr;
  Shape* s = shape.get();
  // A stroke is taken only if it is unfinished and the shape names it as current. Otherwise both
  // handles are emptied, so update has nothing to fill.
  if (!path || path->completed || !s || !s->IsCurrentPath(path.get())) {
    path = nullptr;
    pathFillImage = nullptr;
    return;
  }
  // Any routine still running on the stroke is stopped before the finger takes over its fill.
  path->stopAllRoutines();
  if (pathFillImage) pathFillImage->color = kTracingColour;
  // Without a priority order the stroke may belong to another figure, so the current shape follows
  // the stroke.
  if (!s->enablePriorityOrder && path->shape) shape = path->shape.get();
}

void GameManager1::ResetPath() {
  // Wipes a stroke let go too early. A finished one is not touched, since CheckPathComplete has
  // already emptied the handle by the time the finger lifts.
  if (Path* p = path.get()) p->Reset();
  path = nullptr;
  pathFillImage = nullptr;
  targetQuarter = 90;
}

void GameManager1::radialFill() {
  Image& img = *pathFillImage.get();
  clickPostion = pointerWorld();
  RadialReading r = radialFillAt(*path.get(), img, {clickPostion.x, clickPostion.y}, targetQuarter);
  direction = r.direction;
  clockWiseSign = r.clockWiseSign;
  angleOffset = r.angleOffset;
  angle = r.angle;
  // No reading means the pointer gives no valid fill: the picture is emptied and the completion
  // check skipped, so an older fillAmount cannot finish the stroke.
  if (!r.fill) {
    img.fillAmount = 0;
    return;
  }
  fillAmount = *r.fill;
  img.fillAmount = fillAmount;
  CheckPathComplete();
}

void GameManager1::linearFill() {
  clickPostion = pointerWorld();
  LinearReading r = linearFillAt(*path.get(), {clickPostion.x, clickPostion.y});
  // The pointer position is replaced by the point on the stroke that the reading found; depth
  // stays 0.
  clickPostion.x = r.onStroke.x;
  clickPostion.y = r.onStroke.y;
  fillAmount = r.fill;
  pathFillImage->fillAmount = fillAmount;
  CheckPathComplete();
}

void GameManager1::pointFill() {
  // A dot is judged by its own touch, never by a value another stroke left behind.
  pathFillImage->fillAmount = 1;
  // CheckPathComplete judges this member and not the image, so both have to be set.
  fillAmount = 1;
  CheckPathComplete();
}

void GameManager1::CheckPathComplete() {
  Path* pa = path.get();
  Shape* s = shape.get();
  // With a completeOffset of 0.9, a fill of 0.85 keeps the stroke open and 0.9 closes it.
  if (!pa || !s || fillAmount < pa->completeOffset) return;
  // Set before CheckShapeComplete, which counts these flags.
  pa->completed = true;
  pa->AutoFill();
  pa->SetNumbersVisibility(false);
  path = nullptr;
  pathFillImage = nullptr;
  if (CheckShapeComplete()) {
    // Must come before OnShapeComplete, which asks the compound whether figures are left.
    s->completed = true;
    OnShapeComplete();
  } else {
    PlayCorrectSFX();
  }
  // OnShapeComplete may have moved shape to the next figure or emptied it, so s is no longer used.
  Shape* cur = shape.get();
  if (!cur) return;
  cur->ShowPathNumbers(cur->GetCurrentPathIndex());
  Vec3 p = pointerWorld();
  // A finger already resting on the next stroke's start takes hold of it at once, so joined
  // strokes need no lift.
  hit2d = Physics2D::of(scene()).hitTest({p.x, p.y});
  if (hit2d && hit2d->object && hit2d->object->tag == "Start") {
    Path* next = pathOf(hit2d->object);
    if (next && cur->IsCurrentPath(next)) OnStartHitCollider(*hit2d);
  }
}

// Walks the object tree instead of the shape's own list. A shape with no strokes counts as
// complete.
bool GameManager1::CheckShapeComplete() const {
  Shape* s = shape.get();
  if (!s) return false;
  std::vector<Path*> all;
  pathsBelow(s->gameObject(), all);
  return std::all_of(all.begin(), all.end(), [](const Path* p) { return p->completed; });
}

void GameManager1::OnShapeComplete() {
  CompoundShape* c = compoundShape_.get();
  if (c && !c->IsCompleted()) {
    int i = c->GetCurrentShapeIndex();
    // A negative index means no current figure; shape is then empty and StartAutoTracing does
    // nothing.
    shape = i >= 0 ? c->shapes[static_cast<std::size_t>(i)].get() : nullptr;
    StartAutoTracing(shape.get());
    PlayCorrectSFX();
    return;
  }
  std::vector<Shape*> done;
  if (c) {
    for (auto& h : c->shapes)
      if (h) done.push_back(h.get());
  } else if (shape) {
    done.push_back(shape.get());
  }
  PlayCorrectSFX();
  showHand(false);
  for (Shape* s : done)
    if (auto* anim = s->get<Animator>()) {
      // TracingAnimation reads both: clearing the flag named after the figure puts its showing
      // hand away, and the trigger starts the finishing jump.
      anim->setBool(s->gameObject().name, false);
      anim->setTrigger("Completed");
    }
  Area::Show();
  // The lesson moves on once per visit: a letter traced again after a reset pays nothing more.
  if (stageDone_) return;
  stageDone_ = true;
  auto& prefs = engine().prefs();
  int stage = prefs.getInt(keys::kAlphabetType);
  // Stage 0 stores 1 and reloads this scene, 1 stores 2 and opens the picture choice, 2 stores 3
  // and reloads. Any other stage, such as 3, falls through to the level-up panel.
  if (stage >= 0 && stage <= 2) {
    prefs.setInt(keys::kAlphabetType, stage + 1);
    invoke(stage == 1 ? "LoadChooseGamePlay" : "LoadTraceAlphabet", kStageDelay);
    return;
  }
  if (headerText) headerText->text = "";
  invoke("ShowLevelUpPanel", kLevelUpDelay);
}

void GameManager1::ShowLevelUpPanel() {
  if (AlphaSoundController* snd = AlphaSoundController::instance()) snd->LevelCmpSound();
  if (levelUpPartcles_prefab) {
    GameObject& burst = scene().spawn(*levelUpPartcles_prefab, &gameObject());
    if (auto* fx = burst.get<ParticleEffect>()) fx->burst(80);
  }
  auto& prefs = engine().prefs();
  int u = prefs.getInt(keys::kUnlockLevels);
  // Only the newest unlocked letter opens another; replaying an earlier one leaves the count
  // alone.
  if (u == levelNum) {
    u += 1;
    prefs.setInt(keys::kUnlockLevels, u);
  }
  // Uses the count after the unlock: finishing index 25 makes it 26, and 26 % 26 == 0 pays
  // coinsOnGameCmp, while a count of 5 pays coinsEarnedPerLvl.
  reward = u % 26 == 0 ? coinsOnGameCmp : coinsEarnedPerLvl;
  ProgressService(engine()).earn(reward);
  if (GameObject* panel = levelCmpPanel.get()) {
    panel->setActive(true);
    if (GameObject* first = panel->child(0))
      if (auto* t = first->get<Text>()) t->text = "REAWRD: " + std::to_string(reward) + " COINS";
  }
  invoke("GoToMain", kBackDelay);
}

void GameManager1::GoToMain() {
  // An ad is asked for when the unlock count is a multiple of three: at 6 yes, at 7 no.
  bool ad = engine().prefs().getInt(keys::kUnlockLevels) % 3 == 0;
  leaveFor(scenes::kAlphaMainMenu, ad ? Interstitial::Always : Interstitial::Never);
}

void GameManager1::LoadTraceAlphabet() { leaveFor(scenes::kTraceAlphabet); }
void GameManager1::LoadChooseGamePlay() { leaveFor(scenes::kChooseGamePlay); }

// Leaves at once, with an empty click in place of the default that Home keeps. Once a departure is
// under way, further calls are ignored.
void GameManager1::leaveFor(const char* scene, Interstitial ad) {
  if (leaving()) return;
  leave({.scene = scene, .wait = 0, .interstitial = ad, .click = [] {}});
}

void GameManager1::StartAutoTracing(Shape* s) {
  if (!s) return;
  if (CompoundShape* c = compoundShape_.get())
    for (auto& h : c->shapes)
      if (h && h.get() != s) h->ShowPathNumbers(-1);
  // Other figures get -1, which is no stroke's index; only the given figure gets its current
  // stroke's number and a delayed showing hand.
  s->invoke("EnableTracingHand", kHandAfterStart);
  s->ShowPathNumbers(s->GetCurrentPathIndex());
}

void GameManager1::PlayCorrectSFX() {
  if (AlphaSoundController* snd = AlphaSoundController::instance()) snd->LineCompleteSound();
}

void GameManager1::Home() {
  if (leaving()) return;
  // Drops a queued stage change or return to the menu, which could otherwise fire during the wait
  // below.
  cancelInvoke();
  leave({.scene = scenes::kAlphaMainMenu, .wait = kHomeWait});
}

void GameManager1::ResetShape() {
  click();
  std::vector<Shape*> toReset;
  CompoundShape* c = compoundShape_.get();
  if (c) {
    for (auto& h : c->shapes) toReset.push_back(h.get());
  } else {
    toReset.push_back(shape.get());
  }
  if (GameObject* next = scene().find("NextButton"))
    if (auto* anim = next->get<Animator>()) anim->setBool("Select", false);
  Area::Hide();
  for (Shape* s : toReset) {
    if (!s) continue;
    s->completed = false;
    // Also cuts short a finishing jump, since TracingAnimation returns the scale to 1 once this
    // flag is false.
    if (auto* anim = s->get<Animator>()) anim->setBool("Completed", false);
    // Clears an older queued hand first, so that only the one StartAutoTracing queues remains.
    s->cancelInvoke();
    s->DisableTracingHand();
    std::vector<Path*> all;
    pathsBelow(s->gameObject(), all);
    for (Path* p : all) p->Reset();
    if (!c) {
      StartAutoTracing(s);
    } else if (!c->shapes.empty() && c->shapes.front().get() == s) {
      shape = s;
      StartAutoTracing(s);
    }
    s->Spell();
  }
}

void GameManager1::describeScreen(Fields& f) {
  using G = GameManager1;
  // The method names this class hands to invoke on itself also appear here as ops, so a rename has
  // to reach both places.
  f.field("isRunning", &G::isRunning)
      .field("coinsEarnedPerLvl", &G::coinsEarnedPerLvl)
      .field("coinsOnGameCmp", &G::coinsOnGameCmp)
      .field("levelCmpPanel", &G::levelCmpPanel)
      .field("headerText", &G::headerText)
      .field("path", &G::path)
      .field("shapeParent", &G::shapeParent)
      .field("shape", &G::shape)
      .field("pathFillImage", &G::pathFillImage)
      .field("angle", &G::angle)
      .field("angleOffset", &G::angleOffset)
      .field("fillAmount", &G::fillAmount)
      .field("clockWiseSign", &G::clockWiseSign)
      .field("hand", &G::hand)
      .field("targetQuarter", &G::targetQuarter)
      .field("shapeGameObject", &G::shapeGameObject)
      .field("reward", &G::reward)
      .field("loadingImg", &G::loadingImg)
      .field("audioSrc", &G::audioSrc)
      .op("Home", &G::Home)
      .op("ResetShape", &G::ResetShape)
      .op("EnableGameManager", &G::EnableGameManager)
      .op("DisableGameManager", &G::DisableGameManager)
      .op("EnableHand", &G::EnableHand)
      .op("DisableHand", &G::DisableHand)
      .op("LoadTraceAlphabet", &G::LoadTraceAlphabet)
      .op("LoadChooseGamePlay", &G::LoadChooseGamePlay)
      .op("ShowLevelUpPanel", &G::ShowLevelUpPanel)
      .op("GoToMain", &G::GoToMain);
}

}  // namespace kt::letters

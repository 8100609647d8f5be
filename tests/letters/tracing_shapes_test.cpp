// What a stroke, a figure, a group of figures and the backdrop show and report, on small
// hand-made figures driven through the engine's frames.
#include <gtest/gtest.h>

#include "letters/area.h"
#include "letters/common_util.h"
#include "letters/compound_shape.h"
#include "letters/path.h"
#include "letters/shape.h"
#include "letters_fixture.h"
#include "platform/world/colliders2d.h"

namespace kt::letters {
namespace {

// Builds small figures by hand and calls the methods of Path, Shape, CompoundShape, Area and
// CommonUtil on them directly, without a pointer. figure() makes the object tree that a stroke
// searches: a "Fill" image, a "Start" collider and tagged markers. stroke() then gathers the parts
// of one stroke so that a test can set and read them. Many tests let a frame pass after building,
// so that start-up work is done before they change a state and check what a call makes of it.
class TracingShapesTest : public test::LettersTest {
 protected:
  // Plain pointers into the scene, gathered at the time of the call. They must not be used after
  // the figure has been removed.
  struct Stroke {
    Path* path;
    Image* fill;
    Collider2D* start;
    std::vector<GameObject*> markers;
  };

  // A figure named `name` with `strokes` strokes, each with `markers` number markers.
  Shape& figure(const std::string& name, int strokes, int markers = 2, bool priority = true) {
    // Shape is added before its strokes exist and its list of paths is filled one by one; the
    // build bracket keeps the half-made figure together until endBuild().
    scene().beginBuild();
    GameObject& root = scene().create(name);
    root.add<Animator>();
    auto& shape = root.add<Shape>();
    shape.enablePriorityOrder = priority;
    for (int i = 1; i <= strokes; ++i) {
      GameObject& s = scene().create("Path" + std::to_string(i), &root);
      auto& p = s.add<Path>();
      GameObject& fill = scene().create("Fill", &s);
      fill.tag = "Fill";
      auto& img = fill.add<Image>();
      img.type = ImageType::Filled;
      img.fillAmount = 0;
      GameObject& start = scene().create("Start", &s);
      start.tag = "Start";
      start.add<CircleCollider2D>();
      GameObject& numbers = scene().create("Numbers", &s);
      for (int m = 0; m < markers; ++m) {
        GameObject& mk = scene().create("Marker", &numbers);
        mk.tag = "Number";
        mk.add<Image>();
        mk.add<Animator>();
      }
      // An image beside the markers but without the "Number" tag, which the search for markers has
      // to pass over.
      scene().create("NotAMarker", &numbers).add<Image>();
      // The list order is the tracing order, so Path1 is at index 0.
      shape.paths.emplace_back(&p);
    }
    scene().endBuild();
    return shape;
  }
  Stroke stroke(Shape& s, int i) {
    Path* p = s.paths[static_cast<std::size_t>(i)].get();
    return {p, p->fillImage(), p->gameObject().find("Start")->get<Collider2D>(), p->numberMarkers()};
  }
  static bool select(GameObject* marker) { return marker->get<Animator>()->getBool("Select"); }
  static float alpha(GameObject* marker) { return marker->get<Image>()->color.a; }
};

TEST_F(TracingShapesTest, AStrokeBelongsToTheNearestFigureAboveIt) {
  Shape& outer = figure("O-Shape", 1);
  scene().beginBuild();
  GameObject& own = scene().create("Own", &outer.gameObject());
  auto& ownShape = own.add<Shape>();
  GameObject& deeper = scene().create("Group", &own);
  // Its parent, Group, has no Shape, so the search must climb one step further and stop at Own
  // without going on to O-Shape.
  auto& p = scene().create("Path9", &deeper).add<Path>();
  // Placed on the same object as a Shape, which shows that the search begins at the stroke's own
  // object and not at its parent.
  auto& self = own.add<Path>();
  scene().endBuild();
  tick();
  EXPECT_EQ(stroke(outer, 0).path->shape.get(), &outer);
  EXPECT_EQ(p.shape.get(), &ownShape);
  EXPECT_EQ(self.shape.get(), &ownShape);
}

TEST_F(TracingShapesTest, AutoFillDrawsTheRestAndADrainEmptiesIt) {
  Shape& s = figure("A-Shape", 1);
  tick();
  Stroke k = stroke(s, 0);
  k.fill->fillAmount = 0.5f;
  k.path->AutoFill();
  EXPECT_NEAR(k.fill->fillAmount, 0.52f, 1e-5f);  // the first step at once, then one a frame
  tick(10);
  // Ten frames at 0.02 add 0.2 to the 0.52 reached by the first step.
  EXPECT_NEAR(k.fill->fillAmount, 0.72f, 1e-4f);
  tick(30);
  EXPECT_GE(k.fill->fillAmount, 1.f);
  // Filling stops after the step that reaches 1, which may overshoot by less than one step.
  // Without a stop the 40 frames would have led to about 1.32.
  EXPECT_LT(k.fill->fillAmount, 1.02f);

  k.path->completed = true;
  k.path->SetNumbersVisibility(false);
  k.path->Reset();
  EXPECT_FALSE(k.path->completed);
  for (GameObject* m : k.markers) EXPECT_TRUE(m->activeSelf());
  // The flag and the markers were restored at once, but the fill runs back over many frames and
  // may end slightly below 0.
  tick(60);
  EXPECT_LE(k.fill->fillAmount, 0.f);
  EXPECT_GT(k.fill->fillAmount, -0.02f);
}

TEST_F(TracingShapesTest, AutoFillOnAFullStrokeAndResetOnAnEmptyOneChangeNoFill) {
  Shape& s = figure("A-Shape", 1, 2, /*priority=*/false);
  tick();
  Stroke k = stroke(s, 0);
  k.fill->fillAmount = 1;
  k.path->AutoFill();
  tick(3);
  // Compared exactly, because a single step too many would show as 1.02.
  EXPECT_EQ(k.fill->fillAmount, 1.f);

  k.fill->fillAmount = 0;
  // The collider and the marker are switched off first, so the checks below can tell that Reset()
  // turned them on again.
  k.start->setEnabled(false);
  k.markers[0]->get<Animator>()->setBool("Select", false);
  k.path->Reset();
  tick(3);
  EXPECT_EQ(k.fill->fillAmount, 0.f);
  // Only the markers change: shown, selected, opaque, and the start point open again.
  EXPECT_TRUE(select(k.markers[0]));
  EXPECT_TRUE(k.start->enabled());
}

TEST_F(TracingShapesTest, NumberStatusFollowsPriorityOrderAndCompletion) {
  // The first three values are the setup and the argument, the rest what must follow. With
  // priority order, status decides the collider, the selection and the opacity together. Without
  // it the markers end selected and opaque whatever the status, and the collider is off only for a
  // completed stroke.
  struct Case {
    bool priority, completed, status;
    bool colliderAfter, selectAfter;
    float alphaAfter;
  };
  // The start collider begins switched on and "Select" begins true.
  const Case cases[] = {
      {true, false, true, true, true, 1.f},    {true, false, false, false, false, 0.3f},
      {true, true, false, false, false, 0.3f}, {false, false, false, true, true, 1.f},
      {false, true, false, false, true, 1.f},  {false, false, true, true, true, 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "priority " << c.priority << " completed " << c.completed << " status " << c.status);
    Shape& s = figure("P-Shape", 1, 2, c.priority);
    tick();
    Stroke k = stroke(s, 0);
    // Start-up may already have changed these, so each case is put back to the same known state.
    k.start->setEnabled(true);
    for (GameObject* m : k.markers) m->get<Animator>()->setBool("Select", true);
    k.path->completed = c.completed;
    k.path->SetNumbersStatus(c.status);
    EXPECT_EQ(k.start->enabled(), c.colliderAfter);
    for (GameObject* m : k.markers) {
      EXPECT_EQ(select(m), c.selectAfter);
      EXPECT_FLOAT_EQ(alpha(m), c.alphaAfter);
      Color col = m->get<Image>()->color;
      // Dimming lowers the alpha alone: the three colour parts stay at 1 and add up to 3.
      EXPECT_EQ(col.r + col.g + col.b, 3.f);  // white
    }
    scene().removeNow(s.gameObject());
  }
}

TEST_F(TracingShapesTest, AStrokeWithoutMarkersKeepsItsStartColliderAsSet) {
  Shape& s = figure("P-Shape", 1, /*markers=*/0);
  tick();
  Stroke k = stroke(s, 0);
  k.start->setEnabled(false);
  // With no marker to change, the call leaves the collider alone in both directions: true does not
  // open a closed one, and false does not close that of a completed stroke.
  k.path->SetNumbersStatus(true);
  EXPECT_FALSE(k.start->enabled());
  k.start->setEnabled(true);
  k.path->completed = true;
  k.path->SetNumbersStatus(false);
  EXPECT_TRUE(k.start->enabled());
  k.path->SetNumbersVisibility(false);  // nothing to hide, nothing breaks
}

TEST_F(TracingShapesTest, TheFigureStartsWithTheFirstStrokeLitAndItsHandSoonAfter) {
  Shape& s = figure("B-Shape", 3);
  auto* anim = s.get<Animator>();
  tick();
  EXPECT_TRUE(select(stroke(s, 0).markers[0]));
  EXPECT_TRUE(stroke(s, 0).start->enabled());
  for (int i = 1; i < 3; ++i) {
    EXPECT_FALSE(select(stroke(s, i).markers[0]));
    EXPECT_FLOAT_EQ(alpha(stroke(s, i).markers[1]), 0.3f);
    EXPECT_FALSE(stroke(s, i).start->enabled());
  }
  // One frame has passed here. Six more make about 0.12 s and a further twelve about 0.32 s, so
  // the delay of 0.2 s falls between the two checks below.
  EXPECT_FALSE(anim->isTriggerSet("B-Shape"));
  tick(6);  // 0.1 s
  EXPECT_FALSE(anim->isTriggerSet("B1"));
  tick(12);  // past 0.2 s
  EXPECT_TRUE(anim->isTriggerSet("B-Shape"));
  EXPECT_TRUE(anim->isTriggerSet("B1"));

  // No stroke has index -1, so all of them go dark. It is also the index a finished figure
  // reports.
  s.ShowPathNumbers(-1);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(select(stroke(s, i).markers[0]));
}

TEST_F(TracingShapesTest, CurrentStrokeAndTheHandParameter) {
  Shape& s = figure("B-Shape", 3);
  tick();
  auto* anim = s.get<Animator>();
  Path* p[3] = {stroke(s, 0).path, stroke(s, 1).path, stroke(s, 2).path};
  EXPECT_EQ(s.GetCurrentPathIndex(), 0);
  EXPECT_EQ(s.tracingHandParameter(*p[1]), "B2");

  p[0]->completed = true;
  EXPECT_EQ(s.GetCurrentPathIndex(), 1);
  // Wider than GetCurrentPathIndex(): a stroke passes when those before it are done, even if it is
  // completed itself. A stroke of another figure passes as well, so the caller must make sure that
  // it asks the right figure.
  EXPECT_TRUE(s.IsCurrentPath(p[0]));
  EXPECT_TRUE(s.IsCurrentPath(p[1]));
  EXPECT_FALSE(s.IsCurrentPath(p[2]));  // the second is not done, though the first is
  EXPECT_FALSE(s.IsCurrentPath(nullptr));
  Shape& other = figure("X-Shape", 1);
  EXPECT_TRUE(s.IsCurrentPath(stroke(other, 0).path));  // not one of its strokes
  // Without priority order there is no stroke to wait for, and even null passes.
  s.enablePriorityOrder = false;
  EXPECT_TRUE(s.IsCurrentPath(p[2]));
  EXPECT_TRUE(s.IsCurrentPath(nullptr));
  s.enablePriorityOrder = true;

  // Cleared first, so the triggers found below can only come from EnableTracingHand().
  anim->resetTrigger("B-Shape");
  anim->resetTrigger("B1");
  s.EnableTracingHand();
  EXPECT_TRUE(anim->isTriggerSet("B-Shape"));
  EXPECT_TRUE(anim->isTriggerSet("B2"));
  // The hand's parameter is used both as a bool and as a trigger, and switching the hand off must
  // clear both.
  anim->setBool("B2", true);
  s.DisableTracingHand();
  EXPECT_FALSE(anim->getBool("B2"));
  EXPECT_FALSE(anim->isTriggerSet("B2"));

  for (Path* q : p) q->completed = true;
  EXPECT_EQ(s.GetCurrentPathIndex(), -1);
  // With all strokes completed there is no current one and both calls do nothing: the figure's
  // trigger stays unset and B3 keeps its value.
  anim->resetTrigger("B-Shape");
  anim->setBool("B3", true);
  s.EnableTracingHand();
  s.DisableTracingHand();
  EXPECT_FALSE(anim->isTriggerSet("B-Shape"));
  EXPECT_TRUE(anim->getBool("B3"));
}

TEST_F(TracingShapesTest, HandParameterNames) {
  struct Case {
    const char *shape, *stroke, *param;
  };
  // The part of the figure's name before its first dash replaces "Path" in the stroke's name. A
  // name without a dash is used whole, "PathPath" is replaced twice, an empty part leaves just the
  // number, and a stroke without "Path" keeps its name.
  const Case cases[] = {{"B-Shape", "Path2", "B2"}, {"C", "Path1", "C1"}, {"i-Dot-2", "Path2", "i2"},
                        {"Q-Shape", "PathPath", "QQ"}, {"-Odd", "Path3", "3"}, {"W-Shape", "Stroke", "Stroke"}};
  for (const Case& c : cases) {
    Shape& s = figure(c.shape, 1);
    stroke(s, 0).path->gameObject().name = c.stroke;
    EXPECT_EQ(s.tracingHandParameter(*stroke(s, 0).path), c.param) << c.shape << " " << c.stroke;
  }
}

TEST_F(TracingShapesTest, AGroupOfFiguresIsTracedInListOrder) {
  Shape& a = figure("i-Stem", 1);
  Shape& b = figure("i-Dot", 1);
  auto& group = scene().create("i-Shape").add<CompoundShape>();
  // An empty group counts as completed, so its index of -1 means the same as for a group whose
  // figures are all done.
  EXPECT_TRUE(group.IsCompleted());  // an empty group
  EXPECT_EQ(group.GetCurrentShapeIndex(), -1);
  group.shapes = {Handle<Shape>(&a), Handle<Shape>(&b)};
  EXPECT_EQ(group.GetCurrentShapeIndex(), 0);
  EXPECT_FALSE(group.IsCompleted());
  a.completed = true;
  EXPECT_EQ(group.GetCurrentShapeIndex(), 1);
  EXPECT_EQ(group.GetShapeIndexByInstanceID(b.gameObject().instanceId()), 1);
  EXPECT_EQ(group.GetShapeIndexByInstanceID(a.gameObject().instanceId()), 0);
  // The ids looked up are those of the figures' objects; the group's own id is not among them.
  EXPECT_EQ(group.GetShapeIndexByInstanceID(group.gameObject().instanceId()), -1);
  EXPECT_NE(a.gameObject().instanceId(), b.gameObject().instanceId());
  b.completed = true;
  EXPECT_TRUE(group.IsCompleted());
  EXPECT_EQ(group.GetCurrentShapeIndex(), -1);
}

TEST_F(TracingShapesTest, TheBackdropAnimatorIsSharedAndForgottenWithItsObject) {
  // The handle is static and outlasts a single test, so it is cleared before the case without a
  // backdrop is tried.
  Area::AreaAnimator = {};
  Area::Show();  // none yet: nothing happens
  GameObject& first = scene().create("Backdrop");
  auto& anim = first.add<Animator>();
  first.add<Area>();
  tick();
  ASSERT_EQ(Area::AreaAnimator.get(), &anim);
  anim.setBool("Running", true);
  GameObject& second = scene().create("Second");
  second.add<Animator>();
  auto& area2 = second.add<Area>();
  tick();
  EXPECT_EQ(Area::AreaAnimator.get(), &anim);  // the first one stays
  EXPECT_FALSE(anim.getBool("Running"));       // enabling an Area hides the backdrop
  Area::Show();
  EXPECT_TRUE(anim.isTriggerSet("Running"));
  // Show() has set only the trigger, so the bool is set by hand to give the next hide something to
  // clear.
  anim.setBool("Running", true);
  // Switching the object off and on enables its Area once more, which hides the backdrop each time
  // and not just at the start.
  second.setActive(false);
  second.setActive(true);
  EXPECT_FALSE(anim.getBool("Running"));
  (void)area2;
  scene().removeNow(first);
  // The shared handle turns null with its object and does not pass to the second animator, which
  // is still in the scene.
  EXPECT_EQ(Area::AreaAnimator.get(), nullptr);
  Area::Show();
  Area::Hide();
}

TEST_F(TracingShapesTest, ChildrenByTagAreDirectChildrenOnly) {
  GameObject& parent = scene().create("P");
  GameObject& untagged = scene().create("U", &parent);
  // A child with an empty tag, so that a plain comparison with "" would find it; the lookups must
  // refuse an empty tag instead.
  untagged.tag = "";
  GameObject& a = scene().create("A", &parent);
  a.tag = "Fill";
  GameObject& grand = scene().create("G", &untagged);
  // Sits one level deeper, where a search through all descendants would find it.
  grand.tag = "Number";
  GameObject& b = scene().create("B", &parent);
  b.tag = "Fill";
  EXPECT_EQ(CommonUtil::FindChildByTag(&parent, "Fill"), &a);
  EXPECT_EQ(CommonUtil::FindChildByTag(&parent, ""), nullptr);
  EXPECT_EQ(CommonUtil::FindChildByTag(nullptr, "Fill"), nullptr);
  EXPECT_EQ(CommonUtil::FindChildByTag(&parent, "Number"), nullptr);
  // Matches come in the order of the children, with the untagged one between them left out.
  EXPECT_EQ(CommonUtil::FindChildrenByTag(&parent, "Fill"), (std::vector<GameObject*>{&a, &b}));
  EXPECT_TRUE(CommonUtil::FindChildrenByTag(&parent, "").empty());
  EXPECT_TRUE(CommonUtil::FindChildrenByTag(nullptr, "Fill").empty());
  EXPECT_TRUE(CommonUtil::FindChildrenByTag(&parent, "Start").empty());
}

TEST_F(TracingShapesTest, ARectangleOnScreenIsItsWorldPlaceAndItsScaledSize) {
  GameObject& canvas = scene().create("Canvas");
  canvas.add<Canvas>();
  GameObject& holder = scene().create("Holder", &canvas);
  holder.transform().localScale = {2, 0.5f, 1};
  GameObject& r = scene().create("R", &holder);
  auto& rt = addUiRect(r, {30, 40}, {200, 100});
  // Moved after the rectangle was placed, so the result must follow the parent's position as well
  // as its scale.
  holder.transform().localPosition = {5, -10, 0};
  Rect got = CommonUtil::RectTransformToScreenSpace(rt);
  Vec3 world = r.transform().position();
  EXPECT_FLOAT_EQ(got.x, world.x);
  // World y grows upwards and screen y downwards, so y is taken from the screen height of 720.
  EXPECT_FLOAT_EQ(got.y, 720 - world.y);
  // The parent's scale of 2 by 0.5 turns 200 by 100 into 400 by 50.
  EXPECT_FLOAT_EQ(got.w, 400);
  EXPECT_FLOAT_EQ(got.h, 50);
}

}  // namespace
}  // namespace kt::letters

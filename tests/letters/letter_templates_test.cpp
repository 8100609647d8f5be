// One table over all 52 letter templates: the layout the tracing screen relies on, and every
// stroke, in order, begun on its start point and traced by following its own line (steadily,
// and with a wobble) to completion, with the fill drawn behind the finger.
#include <gtest/gtest.h>

#include <cmath>

#include "letters/compound_shape.h"
#include "letters/letter_templates.h"
#include "letters/path.h"
#include "letters/shape.h"
#include "letters/stroke_fill.h"
#include "letters/tracing_animation.h"
#include "letters_fixture.h"
#include "platform/desktop/fill_mapping.h"
#include "platform/render/fill.h"
#include "platform/world/colliders2d.h"
#include "platform/world/physics2d.h"

namespace kt::letters {
namespace {

// Takes the templates through the stages of a real tracing session. A template is spawned under
// one parent, a frame passes, and its figures and strokes are then visited in order. For a stroke,
// trace() plays the finger: it samples the StrokeGuide, asks radialFillAt or linearFillAt for the
// fill and reports where completeOffset is reached. The test then marks the stroke completed and
// calls ShowPathNumbers, which opens the next start point, so the collider checks hold only in
// this order. A second test feeds in strokes that cannot be drawn and a letter with none.
constexpr int kSteps = 80;
// Peak sideways swing of the wobbly finger. trace() multiplies it by a sine, so the finger leaves
// the line by no more than this on either side.
constexpr float kWobble = 0.25f * LetterLayout::kThickness;

// A root without a CompoundShape gives a list of one, and that entry is null if the root has no
// Shape either, so the caller asserts each entry before using it.
std::vector<Shape*> figuresOf(GameObject& root) {
  if (auto* c = root.get<CompoundShape>()) {
    std::vector<Shape*> out;
    for (auto& h : c->shapes) out.push_back(h.get());
    return out;
  }
  return {root.get<Shape>()};
}

// Adds the position alone, so the result is right only while the stroke is neither rotated nor
// scaled.
Vec2 world(const Path& p, Vec2 local) {
  Vec3 s = p.gameObject().transform().position();
  return {s.x + local.x, s.y + local.y};
}

class LetterTemplatesTest : public test::LettersTest {
 protected:
  // Where the pointer first reaches the stroke's completeOffset, as a share of the way; -1 never.
  float trace(Path& p, float wobble, bool checkDrawnBehind) {
    const auto& guide = *p.get<StrokeGuide>();
    // A dot has no line to follow. It counts as traced at share 0 when its completeOffset is 0,
    // and any larger offset reports -1.
    if (p.fillMethod == FillMethod::Point) return p.completeOffset <= 0 ? 0.f : -1.f;
    float len = 0;
    for (std::size_t i = 1; i < guide.points.size(); ++i) len += (guide.points[i] - guide.points[i - 1]).length();
    float targetQuarter = 90;
    const Image& img = *p.fillImage();
    Vec2 fillSize = img.get<RectTransform>()->sizeDelta;
    for (int i = 0; i <= kSteps; ++i) {
      float share = static_cast<float>(i) / kSteps;
      // The direction comes from two samples 0.01 to either side. They are clamped, so at share 0
      // it is taken from 0 to 0.01.
      Vec2 on = guide.at(share), ahead = guide.at(std::min(1.f, share + 0.01f)), back = guide.at(std::max(0.f, share - 0.01f));
      Vec2 tangent = ahead - back;
      float tl = tangent.length();
      // The tangent turned by 90 degrees and scaled to length 1: (3, 4) becomes (-0.8, 0.6). Where
      // both samples coincide the normal stays zero, which avoids dividing by zero.
      Vec2 normal = tl > 0 ? Vec2{-tangent.y / tl, tangent.x / tl} : Vec2{};
      // The sine runs from 0 to 9 radians, almost one and a half swings, and is 0 at the start, so
      // even the wobbly finger sets out exactly on the line.
      Vec2 finger = world(p, on + normal * (wobble * std::sin(share * 9.f)));
      std::optional<float> fill = p.fillMethod == FillMethod::Radial ? radialFillAt(p, img, finger, targetQuarter).fill
                                                                     : linearFillAt(p, finger).fill;
      // Recorded without stopping, so the remaining samples are still tried; an ASSERT could not
      // be used here because the function returns a value.
      if (!fill) {
        ADD_FAILURE() << p.gameObject().name << " emptied at " << share << " by the quarter restriction";
        continue;
      }
      if (checkDrawnBehind) {
        // Looks 0.6 of a thickness behind the finger. On a line ten thicknesses long that is a
        // share of 0.06, so the samples from 0 to 0.05 have nothing behind them and are skipped.
        float behindShare = share - 0.6f * LetterLayout::kThickness / len;
        if (behindShare > 0) {
          Vec2 q = guide.at(behindShare);
          auto mask = gfx::fillMask(true, desktop::toGfx(img.fillMethod), *fill, desktop::toGfxOrigin(img.fillMethod, img.fillOrigin),
                                    img.fillClockwise);
          // Guide points are measured from the image's centre, the mask from 0 to 1: x at minus
          // half the width becomes 0, and x at 0 becomes 0.5.
          Vec2 uv{q.x / fillSize.x + 0.5f, q.y / fillSize.y + 0.5f};
          EXPECT_TRUE(gfx::fillCovers(mask, uv)) << p.gameObject().name << " not drawn behind the finger at " << share;
        }
      }
      if (*fill >= p.completeOffset) return share;
    }
    return -1;
  }
};

TEST_F(LetterTemplatesTest, EveryStrokeOfEveryLetterIsBegunOnItsStartAndTracedInOrder) {
  // Both lists are read with the same index, so entry li must be the same letter in each.
  struct Set {
    std::vector<TemplateRef> templates;
    const std::vector<LetterData>& tables;
  };
  Set sets[] = {{capitalLetterTemplates(), capitalLetters()}, {smallLetterTemplates(), smallLetters()}};
  GameObject& parent = stage();
  for (const Set& set : sets) {
    ASSERT_EQ(set.templates.size(), 26u);
    for (std::size_t li = 0; li < 26; ++li) {
      const Template& t = *set.templates[li];
      char letter = set.tables[li].letter;
      SCOPED_TRACE(std::string("letter ") + letter);
      EXPECT_EQ(t.name, std::string(1, letter) + "-Shape");
      GameObject& root = scene().spawn(t, &parent);
      tick();
      ASSERT_NE(root.find("Body"), nullptr);
      EXPECT_EQ(root.find("Body")->tag, "Collider");
      EXPECT_EQ(root.get<CompoundShape>() != nullptr, letter == 'i' || letter == 'j');
      auto& physics = Physics2D::of(scene());
      // Runs on across the figures of a letter, so the dot of i, the first stroke of its own
      // figure, is still Path2.
      int number = 0;
      for (Shape* shape : figuresOf(root)) {
        ASSERT_NE(shape, nullptr);
        ASSERT_NE(shape->get<Animator>(), nullptr);
        ASSERT_FALSE(shape->paths.empty());
        EXPECT_TRUE(shape->enablePriorityOrder);
        EXPECT_EQ(shape->gameObject().name.substr(0, 2), std::string(1, letter) + "-");
        for (std::size_t k = 0; k < shape->paths.size(); ++k) {
          Path& p = *shape->paths[k].get();
          SCOPED_TRACE(p.gameObject().name);
          EXPECT_EQ(p.gameObject().name, "Path" + std::to_string(++number));
          EXPECT_EQ(p.shape.get(), shape);
          Image* fill = p.fillImage();
          ASSERT_NE(fill, nullptr);
          EXPECT_EQ(fill->type, ImageType::Filled);
          if (p.fillMethod == FillMethod::Radial) {
            EXPECT_EQ(fill->fillMethod, kt::FillMethod::Radial360);
          } else if (p.fillMethod == FillMethod::Linear) {
            EXPECT_TRUE(fill->fillMethod == kt::FillMethod::Horizontal || fill->fillMethod == kt::FillMethod::Vertical);
          }
          EXPECT_GE(p.completeOffset, 0.f);
          EXPECT_LE(p.completeOffset, 1.f);
          EXPECT_NE(p.firstNumber.get(), nullptr);
          auto markers = p.numberMarkers();
          ASSERT_FALSE(markers.empty());
          for (GameObject* m : markers) EXPECT_NE(m->get<Animator>(), nullptr);

          // Only the stroke to trace now opens its start point, and a finger near it finds it.
          GameObject* start = p.gameObject().find("Start");
          ASSERT_NE(start, nullptr);
          EXPECT_EQ(start->tag, "Start");
          auto* col = start->get<CircleCollider2D>();
          ASSERT_NE(col, nullptr);
          EXPECT_TRUE(col->enabled());
          EXPECT_GE(col->radius, 0.9f * LetterLayout::kThickness);
          for (std::size_t j = k + 1; j < shape->paths.size(); ++j)
            EXPECT_FALSE(shape->paths[j]->gameObject().find("Start")->get<Collider2D>()->enabled());
          Vec2 s = world(p, p.get<StrokeGuide>()->points.front());
          // Offsets in units of the radius. The two off-centre ones are about 0.76 and 0.71 long,
          // so they stay inside the circle.
          for (Vec2 off : {Vec2{0, 0}, Vec2{0.7f, 0.3f}, Vec2{-0.5f, -0.5f}}) {
            auto hit = physics.hitTest(s + off * col->radius);
            ASSERT_TRUE(hit.has_value());
            EXPECT_EQ(hit->object, start);
          }

          float steady = trace(p, 0, true);
          float wobbly = trace(p, kWobble, false);
          // A trace that never completes returns -1 and fails here too. A dot completes at 0, so
          // the half-way minimum cannot apply to it.
          EXPECT_GE(steady, p.fillMethod == FillMethod::Point ? 0.f : 0.5f) << "completes too early or never";
          EXPECT_GE(wobbly, 0.f) << "a wobbly line never completes";
          // Must come before GetCurrentPathIndex, which would otherwise return this stroke again
          // and leave the next start point closed. After the last stroke the index is -1.
          p.completed = true;
          p.SetNumbersVisibility(false);
          shape->ShowPathNumbers(shape->GetCurrentPathIndex());
          tick();
          // Where the next stroke begins at this one's end, the finger that just completed it
          // rests on the next start point and goes on without lifting.
          if (k + 1 < shape->paths.size() && steady >= 0) {
            Path& next = *shape->paths[k + 1].get();
            Vec2 end = world(p, p.get<StrokeGuide>()->points.back());
            Vec2 nextStart = world(next, next.get<StrokeGuide>()->points.front());
            if ((end - nextStart).length() < LetterLayout::kStartRadius) {
              // Tests the point where completion was reached, which can lie short of the end used
              // for the distance above.
              auto hit = physics.hitTest(world(p, p.get<StrokeGuide>()->at(steady)));
              ASSERT_TRUE(hit.has_value());
              EXPECT_EQ(hit->object, next.gameObject().find("Start")) << "cannot go on into " << next.gameObject().name;
            }
          }
        }
        shape->completed = true;
      }
      // Removed at once, so that this letter's colliders cannot answer the hit tests of the next
      // one, spawned on the same parent.
      scene().removeNow(root);
    }
  }
}

}  // namespace
}  // namespace kt::letters

namespace kt::letters {
namespace {

TEST_F(LetterTemplatesTest, AStrokeThatCannotBeDrawnIsLeftOutAndSaidInTheLog) {
  GameObject& parent = stage();
  // Strokes 1 and 5 can be drawn. Stroke 2 has no length, stroke 3 is a curve with a single point
  // and stroke 4 is a dot without a point.
  LetterData bad{'E', {{"Shape", {line(120, 663, 120, 50), line(10, 10, 10, 10), {StrokeKind::Curve, {{1, 1}}, {0, 0}},
                                  {StrokeKind::Dot, {}, {}}, line(120, 42, 470, 42)}}}};
  GameObject& e = scene().spawn(*letterTemplate(bad), &parent);
  tick(20);
  auto& shape = *e.get<Shape>();
  ASSERT_EQ(shape.paths.size(), 2u);
  // Names count the strokes that are kept, while the log counts those given: the fifth stroke
  // becomes Path2, yet the log speaks of strokes 2 and 4.
  EXPECT_EQ(shape.paths[1]->gameObject().name, "Path2");
  EXPECT_TRUE(engine->log().contains("letter E: stroke 2 of Shape has too few or unusable points and is left out"));
  EXPECT_TRUE(engine->log().contains("stroke 4 of Shape"));

  LetterData empty{'Q', {}};
  GameObject& q = scene().spawn(*letterTemplate(empty), &parent);
  tick(20);
  EXPECT_TRUE(engine->log().contains("letter Q has no strokes to trace"));
  ASSERT_NE(q.get<Shape>(), nullptr);
  // The letter still gets a Shape, whose index of -1 is the same answer a fully traced figure
  // gives.
  EXPECT_EQ(q.get<Shape>()->GetCurrentPathIndex(), -1);
}

}  // namespace
}  // namespace kt::letters

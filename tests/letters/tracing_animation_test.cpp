// What the letter's animators show: the hand along the current stroke, only on the figure
// being traced, the finished letter's jump, breathing markers and the backdrop's cheer.
#include <gtest/gtest.h>

#include "letters/area.h"
#include "letters/letter_templates.h"
#include "letters/path.h"
#include "letters/shape.h"
#include "letters/tracing_animation.h"
#include "letters_fixture.h"
#include "platform/core/renderables.h"

namespace kt::letters {
namespace {

class TracingAnimationTest : public test::LettersTest {
 protected:
  GameObject& spawn(char letter) {
    const auto& tables = std::isupper(static_cast<unsigned char>(letter)) ? capitalLetters() : smallLetters();
    for (const auto& s : tables)
      if (s.letter == letter) return scene().spawn(*letterTemplate(s), &stage());
    throw std::runtime_error("no such letter");
  }
  static Vec2 at(const GameObject& o) { return {o.transform().localPosition.x, o.transform().localPosition.y}; }
};

TEST_F(TracingAnimationTest, TheHandFollowsTheCurrentStrokeUntilSwitchedOff) {
  GameObject& b = spawn('B');
  auto& shape = *b.get<Shape>();
  GameObject& hand = *b.find("Hand");
  tick();
  EXPECT_FALSE(hand.activeSelf());
  tick(15);  // past 0.2 s: the hand waits at the start of the first stroke
  ASSERT_TRUE(hand.activeSelf());
  Path& first = *shape.paths[0].get();
  Vec2 start = Vec2{first.gameObject().transform().localPosition.x, first.gameObject().transform().localPosition.y} +
               first.get<StrokeGuide>()->points.front();
  Vec2 waiting = at(hand);
  tick(60);  // along the stroke: the stem goes down
  EXPECT_LT(at(hand).y, waiting.y - 100);
  EXPECT_NEAR(at(hand).x, waiting.x, 1);
  EXPECT_NEAR((waiting - start).length(), 37, 15);  // the fingertip, not the picture's centre, on the start
  // The rectangle that is drawn follows the transform.
  EXPECT_FLOAT_EQ(hand.get<RectTransform>()->anchoredPosition.y, -at(hand).y);

  shape.DisableTracingHand();
  tick();
  EXPECT_FALSE(hand.activeSelf());
  first.completed = true;
  shape.EnableTracingHand();
  tick();
  ASSERT_TRUE(hand.activeSelf());
  EXPECT_EQ(b.get<TracingAnimation>()->playingStroke(), 1);
  // The finished letter: the shape's bool off stops the hand, "Completed" makes it jump.
  b.get<Animator>()->setBool(b.name, false);
  b.get<Animator>()->setTrigger("Completed");
  tick(10);
  EXPECT_FALSE(hand.activeSelf());
  EXPECT_GT(b.transform().localScale.x, 1.02f);
  tick(60);
  EXPECT_FLOAT_EQ(b.transform().localScale.x, 1);
}

TEST_F(TracingAnimationTest, InALetterOfTwoFiguresOnlyTheOneBeingTracedShowsItsHand) {
  GameObject& i = spawn('i');
  GameObject& stemHand = *i.find("i-Stem/Hand");
  GameObject& dotHand = *i.find("i-Dot/Hand");
  tick(20);
  EXPECT_TRUE(stemHand.activeSelf());
  EXPECT_FALSE(dotHand.activeSelf());
  Shape& stem = *i.find("i-Stem")->get<Shape>();
  Shape& dot = *i.find("i-Dot")->get<Shape>();
  stem.paths[0]->completed = true;
  stem.completed = true;
  stem.DisableTracingHand();
  dot.EnableTracingHand();
  tick();
  EXPECT_FALSE(stemHand.activeSelf());
  EXPECT_TRUE(dotHand.activeSelf());
  EXPECT_EQ(dot.tracingHandParameter(*dot.paths[0].get()), "i2");
}

TEST_F(TracingAnimationTest, SelectedMarkersBreatheAndOthersRest) {
  GameObject& a = spawn('A');
  tick(20);
  Shape& shape = *a.get<Shape>();
  GameObject* lit = shape.paths[0]->numberMarkers()[0];
  GameObject* dim = shape.paths[1]->numberMarkers()[0];
  float lo = 2, hi = 0;
  for (int f = 0; f < 40; ++f) {
    tick();
    lo = std::min(lo, lit->transform().localScale.x);
    hi = std::max(hi, lit->transform().localScale.x);
    EXPECT_FLOAT_EQ(dim->transform().localScale.x, 1);
  }
  EXPECT_GT(hi - lo, 0.1f);
}

TEST_F(TracingAnimationTest, TheBackdropCheersWhileShown) {
  Area::AreaAnimator = {};
  stage();
  GameObject& backdrop = scene().spawn(*backdropTemplate(), scene().find("Canvas"));
  tick();
  auto* fx = backdrop.getInChildren<ParticleEffect>(true);
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(Area::AreaAnimator.get(), backdrop.get<Animator>());
  EXPECT_FALSE(fx->streaming());
  Area::Show();
  tick();
  EXPECT_TRUE(fx->streaming());
  EXPECT_TRUE(backdrop.get<Animator>()->getBool("Running"));
  Area::Hide();
  tick();
  EXPECT_FALSE(fx->streaming());
}

}  // namespace
}  // namespace kt::letters

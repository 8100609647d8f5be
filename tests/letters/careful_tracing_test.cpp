// Careful tracing, the grown-ups' choice: a finger that strays more than one and a half stroke
// widths from the stroke's line lets go of it, and the stroke drains as on a release; easy
// tracing (the default) keeps today's rules.
#include <gtest/gtest.h>

#include "letters/alpha_lesson_scenes.h"
#include "letters/compound_shape.h"
#include "letters/letter_templates.h"
#include "letters/path.h"
#include "letters/shape.h"
#include "letters/trace_alphabet.h"
#include "letters/tracing_animation.h"
#include "platform/prefs/preference_store.h"
#include "shell/keys.h"
#include "tests/shell/shell_fixture.h"

namespace kt::letters {
namespace {

using test::kFrame;

TEST(CarefulTracing, AFingerOffTheLineLetsGoOnlyWhenCareful) {
  struct Case { bool careful; float off; bool completes; };  // `off`: stroke widths from the line
  for (const Case& c : {Case{false, 3, true}, Case{true, 3, false}, Case{true, 1, true}}) {
    SCOPED_TRACE(std::string(c.careful ? "careful" : "easy") + ", " + std::to_string(c.off) + " widths off");
    test::ShellGame g;
    Engine& e = *g.e;
    registerLessonScenes(e);
    e.prefs().setInt(keys::kCarefulTracing, c.careful ? 1 : 0);
    e.prefs().setInt(keys::kAlphabetType, 0);
    GameManager1::levelNum = 0;
    ASSERT_TRUE(e.loadSceneNow("TraceAlphabet"));
    test::runSeconds(e, 0.5);
    auto& gm = *e.scene().findBehaviour<GameManager1>();
    EXPECT_EQ(gm.carefulTracing, c.careful);
    Path& stroke = *gm.shape->paths[0];
    const auto& guide = *stroke.get<StrokeGuide>();
    const Vec3 o = stroke.gameObject().transform().position();
    const Vec2 dir = (guide.at(1) - guide.at(0)) * (1 / (guide.at(1) - guide.at(0)).length());
    const Vec2 side{-dir.y, dir.x};
    auto at = [&](float share, float widths) {
      const Vec2 p = guide.at(share) + side * (widths * LetterLayout::kThickness);
      return e.mainCamera()->worldToScreen({o.x + p.x, o.y + p.y, 0}, e.screenSize());
    };
    e.input().pointerDown(at(0, 0));
    e.tick(kFrame);
    for (int i = 1; i <= 40; ++i) {
      const float share = static_cast<float>(i) / 40;
      // Half way, the finger wanders off to the side for a few frames, then comes back.
      const float widths = share > 0.4f && share < 0.55f ? c.off : 0;
      e.input().pointerMove(at(share, widths));
      e.tick(kFrame);
    }
    e.input().pointerUp(at(1, 0));
    e.tick(kFrame);
    EXPECT_EQ(stroke.completed, c.completes);
    if (!c.completes) {
      test::runSeconds(e, 0.5);
      EXPECT_LE(stroke.fillImage()->fillAmount, 0) << "drained";
    }
  }
}

// A finger that follows each line, curves and dots included, still finishes every letter.
TEST(CarefulTracing, EveryLetterCanStillBeTracedAlongItsLines) {
  test::ShellGame g;
  Engine& e = *g.e;
  registerLessonScenes(e);
  e.prefs().setInt(keys::kCarefulTracing, 1);
  auto along = [&](Path& p, float share) {
    const Vec2 local = p.get<StrokeGuide>()->at(share);
    const Vec3 o = p.gameObject().transform().position();
    return e.mainCamera()->worldToScreen({o.x + local.x, o.y + local.y, 0}, e.screenSize());
  };
  for (int stage : {0, 1})
    for (int letter = 0; letter < 26; ++letter) {
      SCOPED_TRACE(std::string(1, static_cast<char>((stage ? 'a' : 'A') + letter)));
      GameManager1::levelNum = letter;
      e.prefs().setInt(keys::kAlphabetType, stage);
      ASSERT_TRUE(e.loadSceneNow("TraceAlphabet"));
      test::runSeconds(e, 0.5);
      auto& gm = *e.scene().findBehaviour<GameManager1>();
      std::vector<Shape*> figures;
      if (auto* c = GameManager1::compoundShape())
        for (auto& h : c->shapes) figures.push_back(h.get());
      else
        figures.push_back(gm.shape.get());
      for (Shape* f : figures)
        for (auto& p : f->paths) {
          e.input().pointerDown(along(*p, 0));
          e.tick(kFrame);
          for (int i = 1; i <= 40; ++i) {
            e.input().pointerMove(along(*p, static_cast<float>(i) / 40));
            e.tick(kFrame);
          }
          e.input().pointerUp(along(*p, 1));
          e.tick(kFrame);
        }
      EXPECT_TRUE(gm.stageDone());
    }
}

}  // namespace
}  // namespace kt::letters

// Strokes that begin at one point put their number badges on one spot: the number the child
// sees there, as the screen layer draws it, is the current stroke's.
#include <gtest/gtest.h>

#include <cctype>

#include "letters/alpha_lesson_scenes.h"
#include "letters/compound_shape.h"
#include "letters/path.h"
#include "letters/shape.h"
#include "letters/tracing_animation.h"
#include "letters/trace_alphabet.h"
#include "platform/core/ui.h"
#include "platform/desktop/ui_collector.h"
#include "platform/prefs/preference_store.h"
#include "shell/keys.h"
#include "tests/shell/shell_fixture.h"

namespace kt::letters {
namespace {

struct StrokeNumbers : ::testing::Test {
  test::ShellGame g;
  StrokeNumbers() { registerLessonScenes(*g.e); }
  Engine& e() { return *g.e; }

  Shape& firstFigure() {
    if (CompoundShape* c = GameManager1::compoundShape()) return *c->shapes.front().get();
    return *e().scene().findBehaviour<GameManager1>()->shape.get();
  }
  Vec2 badgeCentre(Path& p) { return p.firstNumber->get<RectTransform>()->screenRect().center(); }
  // Every number drawn over `at`, in drawing order.
  std::vector<std::string> numbersAt(Vec2 at) {
    std::vector<gfx::UiItem> items;
    std::vector<gfx::ParticleQuad> particles;
    desktop::collectUi({&e().scene(), &e().persistentScene()}, e().screenSize(), {}, nullptr, test::kFrame,
                       {items, particles});
    std::vector<std::string> out;
    for (const auto& i : items) {
      const gfx::UiRect& r = i.text.rect;
      if (i.kind == gfx::UiItem::Kind::Text && !i.text.text.empty() && std::isdigit(static_cast<unsigned char>(i.text.text[0])) &&
          at.x >= r.x && at.x <= r.x + r.w && at.y >= r.y && at.y <= r.y + r.h)
        out.push_back(i.text.text);
    }
    return out;
  }
  Vec2 along(Path& p, float share) {
    Vec2 local = p.get<StrokeGuide>()->at(share);
    Vec3 s = p.gameObject().transform().position();
    return e().mainCamera()->worldToScreen({s.x + local.x, s.y + local.y, 0}, e().screenSize());
  }
  void trace(Path& p) {
    e().input().pointerDown(along(p, 0));
    e().tick(test::kFrame);
    for (int i = 1; i <= 40; ++i) {
      e().input().pointerMove(along(p, static_cast<float>(i) / 40));
      e().tick(test::kFrame);
    }
    e().input().pointerUp(along(p, 1));
    e().tick(test::kFrame);
  }
};

TEST_F(StrokeNumbers, TheCurrentStrokesNumberIsTheOneSeenWhereStrokesShareAStart) {
  for (char letter : std::string("ABDEFMNPR")) {
    SCOPED_TRACE(std::string(1, letter));
    GameManager1::levelNum = letter - 'A';
    e().prefs().setInt(keys::kAlphabetType, 0);
    ASSERT_TRUE(e().loadSceneNow("TraceAlphabet"));
    test::runSeconds(e(), 0.5);
    Shape& shape = firstFigure();
    ASSERT_GE(shape.paths.size(), 2u);
    Path& first = *shape.paths[0].get();
    auto seen = numbersAt(badgeCentre(first));
    ASSERT_GE(seen.size(), 2u) << "another stroke's number lies on the first one's";
    EXPECT_EQ(seen.back(), "1");

    trace(first);
    ASSERT_TRUE(first.completed);
    Path& second = *shape.paths[1].get();
    seen = numbersAt(badgeCentre(second));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "2") << "then the next stroke's number";
  }
}

}  // namespace
}  // namespace kt::letters

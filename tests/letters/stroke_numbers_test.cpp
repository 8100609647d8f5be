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
  // The number the child reads at `at`: the last text drawn there, or "covered" when a picture
  // larger than a badge (a stroke's fill) is drawn over it. Badges, arrows and the hand that
  // shows the stroke are small and leave it readable.
  std::string seenAt(Vec2 at, Vec2 badge) {
    std::vector<gfx::UiItem> items;
    std::vector<gfx::ParticleQuad> particles;
    desktop::collectUi({&e().scene(), &e().persistentScene()}, e().screenSize(), {}, nullptr, test::kFrame,
                       {items, particles});
    std::string seen = "nothing";
    auto covers = [&](const gfx::UiRect& r) { return at.x >= r.x && at.x <= r.x + r.w && at.y >= r.y && at.y <= r.y + r.h; };
    for (const auto& i : items) {
      if (i.kind == gfx::UiItem::Kind::Text && covers(i.text.rect)) seen = i.text.text;
      else if (i.kind == gfx::UiItem::Kind::Image && covers(i.image.rect) && i.image.rect.w * i.image.rect.h > 4 * badge.x * badge.y)
        seen = "covered";
    }
    return seen;
  }
  bool overlaps(Path& a, Path& b) {
    return a.firstNumber->get<RectTransform>()->screenRect().contains(badgeCentre(b));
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

// Before each stroke: the current stroke's number is seen on its start, over any other that
// begins there, and every stroke still to come shows its own number elsewhere, not hidden
// under a traced stroke.
TEST_F(StrokeNumbers, TheCurrentStrokesNumberIsTheOneSeenWhereStrokesShareAStart) {
  for (char letter : std::string("ABDEFMNPR")) {
    SCOPED_TRACE(std::string(1, letter));
    GameManager1::levelNum = letter - 'A';
    e().prefs().setInt(keys::kAlphabetType, 0);
    ASSERT_TRUE(e().loadSceneNow("TraceAlphabet"));
    test::runSeconds(e(), 0.5);
    Shape& shape = firstFigure();
    ASSERT_GE(shape.paths.size(), 2u);
    EXPECT_TRUE(overlaps(*shape.paths[0], *shape.paths[1]) || overlaps(*shape.paths[1], *shape.paths[0]) ||
                (shape.paths.size() > 2 && overlaps(*shape.paths[0], *shape.paths[2])))
        << "two strokes begin at one point";
    for (std::size_t now = 0; now < shape.paths.size(); ++now) {
      SCOPED_TRACE("before stroke " + std::to_string(now + 1));
      Path& current = *shape.paths[now].get();
      ASSERT_FALSE(current.completed);
      for (std::size_t j = now; j < shape.paths.size(); ++j) {
        Path& p = *shape.paths[j].get();
        std::size_t shown = j != now && overlaps(current, p) ? now : j;
        Rect badge = p.firstNumber->get<RectTransform>()->screenRect();
        EXPECT_EQ(seenAt(badgeCentre(p), {badge.w, badge.h}), std::to_string(shown + 1)) << "at stroke " << j + 1 << "'s number";
      }
      trace(current);
      ASSERT_TRUE(current.completed);
    }
  }
}

}  // namespace
}  // namespace kt::letters

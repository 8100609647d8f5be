// What a child sees on each shell screen, at 4:3, 16:9 and 20:9: no two of the things shown
// (pictures, texts, buttons, figures, and the cards and bubbles that carry them) overlap,
// unless one sits inside the other. A modal card is checked on its own.
#include <gtest/gtest.h>

#include <functional>

#include "shell/child_figure.h"
#include "shell/final_main_menu.h"
#include "shell/parental_gate.h"
#include "shell/room_scene_controller.h"
#include "shell/toy_car.h"
#include "tests/shell/shell_fixture.h"

namespace kt {
namespace {

// Panels that carry content, by the start of their name.
bool isContentPanel(const std::string& name) {
  for (const char* p : {"CoinsPanel", "Card", "Bubble", "IndoorAnswer", "OutdoorAnswer", "Notice"})
    if (name.rfind(p, 0) == 0) return true;
  return false;
}

// The things shown under `root` that must keep apart.
void collect(GameObject& o, std::vector<GameObject*>& out) {
  if (!o.activeInHierarchy()) return;
  if (o.get<Button>() || o.get<ChildFigure>() || o.get<ToyCar>()) {
    out.push_back(&o);
    return;  // one thing, with its label, picture or parts
  }
  auto* t = o.get<Text>();
  auto* img = o.get<Image>();
  if ((t && !t->text.empty()) || (img && !img->sprite.name.empty()) || (img && isContentPanel(o.name)))
    out.push_back(&o);
  for (GameObject* c : o.children()) collect(*c, out);
}

bool inside(const GameObject* a, const GameObject* b) {
  for (const GameObject* p = a->parent(); p; p = p->parent())
    if (p == b) return true;
  return false;
}

bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(ShellLayout, NothingShownOverlapsAtEveryScreenShape) {
  test::ShellGame g;
  struct State {
    const char* name;
    const char* scene;
    std::function<void(test::ShellGame&)> bringUp;
    const char* root;  // the part checked: the screen, or the modal card on top
  };
  auto roomAfter = [](double s) { return [s](test::ShellGame& game) { test::runSeconds(*game.e, s); }; };
  const State states[] = {
      {"splash", "Splash", roomAfter(1), "Canvas"},
      {"menu", "MainMenu", roomAfter(0.5), "Canvas"},
      {"gate", "MainMenu", [](test::ShellGame& game) {
         game.e->scene().findBehaviour<FinalMainMenu>()->gate->Ask([] { return true; });
         test::runSeconds(*game.e, 0.2);
       }, "Canvas/ParentalGate/Shade/Card"},
      {"gate notice", "MainMenu", [](test::ShellGame& game) {
         game.e->scene().findBehaviour<FinalMainMenu>()->gate->notice->setActive(true);
       }, "Canvas"},
      {"first bubble", "RoomScene", roomAfter(0.5), "Canvas"},
      {"second bubble", "RoomScene", roomAfter(2.5), "Canvas"},
      {"third bubble", "RoomScene", roomAfter(4.5), "Canvas"},
      {"question", "RoomScene", roomAfter(6.6), "Canvas"},
      {"question after a skip", "RoomScene", [](test::ShellGame& game) {
         test::runSeconds(*game.e, 2.2);
         game.tap("Canvas/SkipButton");
         test::runSeconds(*game.e, 0.6);
       }, "Canvas"},
      {"answer", "RoomScene", [](test::ShellGame& game) {
         test::runSeconds(*game.e, 6.6);
         game.tap("Canvas/AskDialogue/Card/IndoorButton");
         test::runSeconds(*game.e, 0.5);
       }, "Canvas"},
  };
  for (const State& st : states)
    for (Vec2 screen : {Vec2{960, 720}, Vec2{1280, 720}, Vec2{1600, 720}}) {
      g.e->setScreenSize(screen);
      g.e->loadSceneNow(st.scene);
      g.e->tick(test::kFrame);
      st.bringUp(g);
      std::string where = std::string(st.name) + " at " + std::to_string(static_cast<int>(screen.x)) + " wide: ";
      GameObject* root = g.e->find(st.root);
      ASSERT_NE(root, nullptr) << where << st.root;
      std::vector<GameObject*> items;
      collect(*root, items);
      ASSERT_GE(items.size(), 2u) << where;
      for (std::size_t i = 0; i < items.size(); ++i) {
        Rect a = items[i]->get<RectTransform>()->screenRect();
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= screen.x + 0.5f && a.y + a.h <= screen.y + 0.5f)
            << where << items[i]->path() << " is off the screen";
        for (std::size_t j = 0; j < i; ++j) {
          if (inside(items[i], items[j]) || inside(items[j], items[i])) continue;
          EXPECT_FALSE(overlap(a, items[j]->get<RectTransform>()->screenRect()))
              << where << items[i]->path() << " overlaps " << items[j]->path();
        }
      }
    }
}

}  // namespace
}  // namespace kt

// Every registered scene, freshly loaded at three screen shapes and run headless for 3 s of game
// time: no error in the log, every button a child can reach is bound to something, big enough,
// on the screen and clear of the other buttons, every text's drawn lines (in the game's own font)
// stay in their box and off the buttons, and the banner (at the top, then at the bottom as
// after a game) meets no button and no text. A scene added to the game is covered here without
// a line of test code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "ads/ad_manager.h"
#include "app/game_scenes.h"
#include "shell/app_services.h"
#include "platform/core/engine.h"
#include "platform/core/ui.h"
#include "platform/desktop/text_fit.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/text_raster.h"
#include "shell/keys.h"
#include "tests/app/registered_scenes.h"
#include "tests/platform/core/test_engine.h"

namespace kt {
namespace {

constexpr double kRunSeconds = 3;
constexpr int kCheckEveryFrames = 30;  // twice a second, and on the first frame
constexpr float kMinButtonUnits = 64;  // in units of a 720-high canvas
constexpr float kReferenceHeight = 720;
constexpr float kSlackPixels = 0.5f;   // rounding of the layout
constexpr float kTextSlackUnits = 2;   // a line's box holds some air above and below its letters
constexpr double kBottomBannerAt = 1.5;  // seconds: the game-play banner, as a game leaves it
const char* const kBannerPath = "AdManager/AdCanvas/Banner";

struct Shape {
  const char* name;
  Vec2 size;
};
const Shape kShapes[] = {{"4x3", {960, 720}}, {"16x9", {1280, 720}}, {"20x9", {1600, 720}}};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

const Canvas* canvasOf(const GameObject& obj) {
  for (const GameObject* o = &obj; o; o = o->parent())
    if (auto* c = o->get<Canvas>()) return c;
  return nullptr;
}

bool isInside(const GameObject* obj, const GameObject& ancestor) {
  for (; obj; obj = obj->parent())
    if (obj == &ancestor) return true;
  return false;
}

std::string units(float pixels, float screenHeight) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(pixels * kReferenceHeight / screenHeight));
  return buf;
}

// The game's font, as the window draws it; one for the whole run.
desktop::TextFitter& fitter() {
  static gfx::TextRasterizer raster;
  static desktop::TextFitter f([](const std::string& t, const gfx::TextStyle& st, float wrap) {
    return raster.measure(t, st, wrap);
  });
  return f;
}

bool meets(const Rect& a, const Rect& b, float slack) {
  float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > slack && h > slack;
}

std::string inQuotes(const std::string& t) {
  std::string one = t;
  for (char& c : one)
    if (c == '\n') c = ' ';
  return "\"" + one + "\"";
}

struct Finding {
  std::string object;
  std::string check;
  std::string text;
};

// Runs one scene and gathers what is wrong with it, once per object and check.
class SmokeRun {
 public:
  explicit SmokeRun(Engine& e) : e_(e) {}

  std::vector<Finding> run(const std::string& scene) {
    if (!e_.loadSceneNow(scene)) return {{"registry", "load", "cannot load " + scene}};
    const std::uint64_t loads = e_.sceneLoads();
    collectErrors("load");
    const int frames = static_cast<int>(kRunSeconds / test::kFrame + 0.5);
    for (int i = 1; i <= frames; ++i) {
      e_.tick(test::kFrame);
      char when[32];
      std::snprintf(when, sizeof when, "%.2f s", static_cast<double>(i) * test::kFrame);
      if (e_.sceneLoads() != loads) {
        // It left by itself: what it logged on the way out is still its own.
        collectErrors(std::string(when) + " (leaving for " + e_.scene().name() + ")");
        break;
      }
      collectErrors(when);
      if (i == static_cast<int>(kBottomBannerAt / test::kFrame))
        if (AdManager* ads = AdManager::Instance()) ads->RequestBannerAdGamePlay();
      if (i == 1 || i % kCheckEveryFrames == 0) {
        moment_ = when;
        auto placed = checkButtons();
        auto texts = checkTexts(placed);
        checkBanner(placed, texts);
      }
    }
    return findings_;
  }

 private:
  void note(const std::string& object, const std::string& check, const std::string& text) {
    if (!seen_.insert(object + "|" + check).second) return;
    findings_.push_back({object, check, "at " + moment_ + ": " + object + " " + text});
  }

  void collectErrors(const std::string& when) {
    const auto& lines = e_.log().lines();
    for (; logRead_ < lines.size(); ++logRead_)
      if (lines[logRead_].level == Log::Level::Error)
        findings_.push_back({"log", "error", "at " + when + ": error in the log: " + lines[logRead_].text});
  }

  // The buttons shown and interactable now, on this scene and on what survives scene loads.
  std::vector<Button*> liveButtons() const {
    std::vector<Button*> out;
    for (Scene* s : {&e_.persistentScene(), &e_.scene()})
      for (Behaviour* b : s->behaviours())
        if (s->belongsHere(b))
          if (auto* btn = dynamic_cast<Button*>(b); btn && btn->isActiveAndEnabled() && btn->interactable)
            out.push_back(btn);
    return out;
  }

  struct Placed {
    Button* button;
    Rect rect;
  };
  struct Shown {
    const GameObject* object;
    Rect drawn;  // where its lines are drawn
  };

  std::vector<Placed> checkButtons() {
    const Vec2 screen = e_.screenSize();
    auto buttons = liveButtons();
    for (Button* b : buttons)
      if (!b->resolves())
        note(b->gameObject().path(), "resolves",
             "is bound to \"" + b->operation + "\", which " +
                 (b->target ? std::string(b->target->className()) + " does not have" : "has no live target"));

    // Buttons on a shown canvas that a finger reaches at their centre, or that another button
    // covers there; those under a panel or an overlay wait until it goes.
    std::vector<Placed> placed;
    for (Button* b : buttons) {
      auto* rt = b->get<RectTransform>();
      const Canvas* c = canvasOf(b->gameObject());
      if (!rt || !c || !c->isActiveAndEnabled()) continue;
      Rect r = rt->screenRect();
      GameObject* top = e_.hitTest(r.center());
      bool reached = isInside(top, b->gameObject());
      bool underButton = false;
      for (Button* other : buttons)
        if (other != b && isInside(top, other->gameObject())) underButton = true;
      if (!reached && !underButton) {
        if (!top) note(b->gameObject().path(), "reachable", "cannot be pressed at its centre: nothing there takes a press");
        continue;
      }
      placed.push_back({b, r});
    }

    const float minPixels = kMinButtonUnits * screen.y / kReferenceHeight;
    auto u = [&](float pixels) { return units(pixels, screen.y); };
    for (const Placed& p : placed) {
      const std::string path = p.button->gameObject().path();
      const Rect& r = p.rect;
      if (r.w < minPixels - kSlackPixels || r.h < minPixels - kSlackPixels)
        note(path, "size", "is " + u(r.w) + " x " + u(r.h) + " units, under " + u(minPixels) + " on a side");
      if (r.x < -kSlackPixels || r.x + r.w > screen.x + kSlackPixels)
        note(path, "outside", "reaches outside the screen across: " + u(r.x) + " to " + u(r.x + r.w) + " of " +
                                  u(screen.x) + " units");
      if (r.y < -kSlackPixels || r.y + r.h > screen.y + kSlackPixels)
        note(path, "outside", "reaches outside the screen down: " + u(r.y) + " to " + u(r.y + r.h) + " of " +
                                  u(screen.y) + " units");
    }
    for (std::size_t i = 0; i < placed.size(); ++i)
      for (std::size_t j = i + 1; j < placed.size(); ++j) {
        const Rect &a = placed[i].rect, &b = placed[j].rect;
        float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
        float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
        const std::string other = placed[j].button->gameObject().path();
        if (w > kSlackPixels && h > kSlackPixels)
          note(placed[i].button->gameObject().path(), "overlap:" + other,
               "overlaps " + other + " by " + u(w) + " x " + u(h) + " units");
      }
    return placed;
  }

  // Texts on a shown canvas and not under another widget: their lines, wrapped and shrunk as
  // the window draws them, fit their box and meet no button but their own.
  std::vector<Shown> checkTexts(const std::vector<Placed>& placed) {
    const Vec2 screen = e_.screenSize();
    auto u = [&](float pixels) { return units(pixels, screen.y); };
    const float slack = kTextSlackUnits * screen.y / kReferenceHeight;
    std::vector<Shown> shown;
    for (Scene* sc : {&e_.persistentScene(), &e_.scene()})
      for (Behaviour* b : sc->behaviours()) {
        auto* t = sc->belongsHere(b) ? dynamic_cast<Text*>(b) : nullptr;
        if (!t || !t->isActiveAndEnabled() || t->text.empty() || !(t->color.a > 0)) continue;
        auto* rt = t->get<RectTransform>();
        const Canvas* c = canvasOf(t->gameObject());
        if (!rt || !c || !c->isActiveAndEnabled()) continue;
        const Rect box = rt->screenRect();
        if (!(box.w > 0) || !(box.h > 0)) continue;
        GameObject* top = uiHitTest({&e_.scene(), &e_.persistentScene()}, box.center());
        if (top && !isInside(&t->gameObject(), *top)) continue;  // under a card or a dim
        gfx::TextStyle st;
        const float scale = c->scale(screen);
        st.size = std::max(1.f, t->fontSize * scale);
        st.bold = t->bold;
        if (t->outline.a > 0) {
          st.effect = gfx::TextEffect::Outline;
          st.effectSize = std::max(1, static_cast<int>(std::lround(3 * scale)));
        }
        st.align = t->align == TextAlign::Left    ? gfx::TextAlign::Left
                   : t->align == TextAlign::Right ? gfx::TextAlign::Right
                                                  : gfx::TextAlign::Center;
        desktop::FittedText fit = fitter().fit(t->text, st, {box.w, box.h});
        const Rect drawn = desktop::drawnRect(fit, box, st.align);
        const std::string path = t->gameObject().path();
        if (fit.extent.x > box.w + slack || fit.extent.y > box.h + slack)
          note(path, "text-box", "spills out of its box: " + inQuotes(t->text) + " needs " + u(fit.extent.x) + " x " +
                                     u(fit.extent.y) + " units, the box is " + u(box.w) + " x " + u(box.h));
        for (const Placed& p : placed)
          if (!isInside(&t->gameObject(), p.button->gameObject()) && meets(drawn, p.rect, slack)) {
            const std::string other = p.button->gameObject().path();
            note(path, "text-button:" + other, "has lines " + inQuotes(t->text) + " under or over the button " + other);
          }
        shown.push_back({&t->gameObject(), drawn});
      }
    return shown;
  }

  // The banner covers nothing a child must touch or read.
  void checkBanner(const std::vector<Placed>& placed, const std::vector<Shown>& texts) {
    GameObject* banner = e_.persistentScene().find(kBannerPath);
    auto* rt = banner && banner->activeInHierarchy() ? banner->get<RectTransform>() : nullptr;
    if (!rt) return;
    const Rect r = rt->screenRect();
    for (const Placed& p : placed)
      if (meets(r, p.rect, kSlackPixels))
        note(p.button->gameObject().path(), "banner", "lies under the banner");
    for (const Shown& t : texts)
      if (!isInside(t.object, *banner) && meets(r, t.drawn, kSlackPixels))
        note(t.object->path(), "banner", "lies under the banner");
  }

  Engine& e_;
  std::vector<Finding> findings_;
  std::set<std::string> seen_;
  std::size_t logRead_ = 0;
  std::string moment_ = "load";
};

// A fresh engine on a fresh data directory, with the game's scenes.
struct GameEngine {
  std::filesystem::path dir = test::freshDir();
  std::unique_ptr<Engine> e = test::makeEngine(dir);
  explicit GameEngine(Vec2 screen) {
    e->setScreenSize(screen);
    registerGameScenes(*e);
    createAppServices(*e);  // as the game does before its first scene
#ifdef KT_SMOKE_LEFT_HANDED
    e->prefs().setInt(keys::kLeftHanded, 1);  // the same checks over the mirrored controls
#endif
  }
  ~GameEngine() {
    e.reset();
    std::filesystem::remove_all(dir);
  }
};

class SceneSmoke : public ::testing::TestWithParam<std::tuple<std::string, Shape>> {};

TEST_P(SceneSmoke, RunsThreeSecondsWithHonestButtons) {
  const auto& [scene, shape] = GetParam();
  GameEngine game(shape.size);
  auto findings = SmokeRun(*game.e).run(scene);
  const std::string name = game.e->scenes().find(scene)->name;
  for (const Finding& f : findings) ADD_FAILURE() << name << " at " << shape.name << ", " << f.text;
}

// The checks themselves, on a screen that breaks each rule once.
class PlantedController : public Behaviour {
  KT_BEHAVIOUR(PlantedController)
 public:
  void describe(Fields& f) override { f.op("Go", [] {}); }
  void start() override { engine().log().error("Something broke"); }
};

// Shows a button bound to nothing after 1 s, and leaves for the planted screen after 2 s.
class PlantedTimeline : public Behaviour {
  KT_BEHAVIOUR(PlantedTimeline)
 public:
  Handle<GameObject> late;
  void update() override {
    double t = engine().time().time;
    if (t >= 1 && late && !late->activeSelf()) late->setActive(true);
    if (t >= 2 && !left_) left_ = engine().loadScene("Planted");
  }

 private:
  bool left_ = false;
};

TEST(SceneSmokeChecks, FindEachFaultOfAPlantedScreen) {
  GameEngine game({960, 720});
  game.e->registerScene("Planted", [](Scene& s) {
    auto& canvas = s.create("Canvas");
    canvas.add<Canvas>();
    auto& ctl = canvas.add<PlantedController>();
    auto button = [&](const char* name, Vec2 at, Vec2 size, const char* op) -> GameObject& {
      auto& b = s.create(name, &canvas);
      auto& rt = b.add<RectTransform>();
      rt.anchoredPosition = at;
      rt.sizeDelta = size;
      b.add<Image>();
      b.add<Button>().bind(ctl, op);
      return b;
    };
    button("Fine", {-300, -200}, {120, 120}, "Go");
    button("Typo", {-100, -200}, {120, 120}, "Og");
    button("Tiny", {100, -200}, {40, 120}, "Go");
    button("Edge", {460, 0}, {120, 120}, "Go");
    button("Left", {-300, 150}, {200, 100}, "Go");
    button("Right", {-150, 150}, {200, 100}, "Go");
    // Hidden, or under a panel: none of their faults count until they can be pressed.
    button("Hidden", {0, 0}, {10, 10}, "Og").setActive(false);
    button("Covered", {0, 0}, {10, 10}, "Go");
    auto& shade = s.create("Shade", &canvas);
    shade.add<RectTransform>().sizeDelta = {200, 200};
    shade.add<Image>();
  });
  auto findings = SmokeRun(*game.e).run("Planted");
  std::map<std::string, std::string> got;
  for (const Finding& f : findings) got[f.object + " " + f.check] = f.text;
  std::string all;
  for (const auto& [k, v] : got) all += v + "\n";
  EXPECT_EQ(got.size(), 5u) << all;
  EXPECT_TRUE(got.count("log error")) << all;
  EXPECT_TRUE(got.count("Canvas/Typo resolves")) << all;
  EXPECT_TRUE(got.count("Canvas/Tiny size")) << all;
  EXPECT_TRUE(got.count("Canvas/Edge outside")) << all;
  EXPECT_TRUE(got.count("Canvas/Left overlap:Canvas/Right")) << all;
  EXPECT_NE(all.find("Canvas/Typo is bound to \"Og\", which PlantedController does not have"), std::string::npos) << all;
  EXPECT_NE(all.find("Canvas/Tiny is 40 x 120 units, under 64 on a side"), std::string::npos) << all;
  EXPECT_NE(all.find("Canvas/Left overlaps Canvas/Right by 50 x 100 units"), std::string::npos) << all;

  // A fault that shows up later is seen; the screen it leaves for is not its own.
  GameEngine later({960, 720});
  later.e->registerScene("Planted", [](Scene& s) { s.create("Canvas").add<PlantedController>(); });
  later.e->registerScene("Timeline", [](Scene& s) {
    auto& canvas = s.create("Canvas");
    canvas.add<Canvas>();
    auto& late = s.create("Late", &canvas);
    late.add<RectTransform>().sizeDelta = {120, 120};
    late.add<Image>();
    late.add<Button>();
    late.setActive(false);
    canvas.add<PlantedTimeline>().late = &late;
  });
  findings = SmokeRun(*later.e).run("Timeline");
  ASSERT_EQ(findings.size(), 1u) << findings.back().text;
  EXPECT_EQ(findings[0].text, "at 1.00 s: Canvas/Late is bound to \"\", which has no live target");
}

std::string caseName(const ::testing::TestParamInfo<SceneSmoke::ParamType>& info) {
  std::string s = std::get<0>(info.param);
  for (char& c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return s + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SceneSmoke,
                         ::testing::Combine(::testing::ValuesIn(test::registeredSceneNames()), ::testing::ValuesIn(kShapes)),
                         caseName);

}  // namespace
}  // namespace kt

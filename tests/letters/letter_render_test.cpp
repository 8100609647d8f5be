// Every letter template drawn with its strokes full, against the same letter drawn by the
// game's font in the same place: the strokes must cover the letter and stay on it. The
// pictures go to letters/ under the test's working folder, strokes in green, the font's
// letter darkened over them.
#include <filesystem>
#include <vector>

#include "letters/letter_templates.h"
#include "letters/path.h"
#include "letters_fixture.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/screenshot.h"
#include "platform/render/window.h"

namespace kt::letters {
namespace {

// The font's strokes are about 0.085 em wide, the traced ones 0.11 em: a traced pixel counts
// as on the letter within half the difference and a little edge softness.
constexpr float kCoverNeeded = 0.85f;  // share of the letter's pixels under a full stroke
constexpr float kOnLetterNeeded = 0.85f;  // share of stroke pixels on (or just beside) the letter
constexpr int kSize = 720;
// The font is drawn at most 512 pixels to the em: the letters are shown at 0.8 of their size.
constexpr float kShown = 0.8f;

struct Mask {
  int w = 0, h = 0;
  std::vector<char> on;
  int count() const {
    int n = 0;
    for (char c : on) n += c;
    return n;
  }
  bool at(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && on[static_cast<std::size_t>(y * w + x)]; }
  void bounds(int& x0, int& y0, int& x1, int& y1) const {
    x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (at(x, y)) {
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
  }
  Mask shifted(int dx, int dy) const {
    Mask m{w, h, std::vector<char>(on.size(), 0)};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (at(x - dx, y - dy)) m.on[static_cast<std::size_t>(y * w + x)] = 1;
    return m;
  }
  Mask dilated(int r) const {
    Mask m{w, h, std::vector<char>(on.size(), 0)};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (!at(x, y)) continue;
        for (int dy = -r; dy <= r; ++dy)
          for (int dx = -r; dx <= r; ++dx)
            if (dx * dx + dy * dy <= r * r && x + dx >= 0 && y + dy >= 0 && x + dx < w && y + dy < h)
              m.on[static_cast<std::size_t>((y + dy) * w + x + dx)] = 1;
      }
    return m;
  }
};

Mask maskOf(const gfx::RgbaImage& img, bool (*test)(const std::uint8_t*)) {
  Mask m{img.width, img.height, std::vector<char>(static_cast<std::size_t>(img.width * img.height), 0)};
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) m.on[static_cast<std::size_t>(y * img.width + x)] = test(img.at(x, y)) ? 1 : 0;
  return m;
}

class LetterRenderTest : public test::LettersTest {
 protected:
  void SetUp() override {
    test::LettersTest::SetUp();
    std::string error;
    gfx::WindowOptions o;
    o.width = kSize;
    o.height = kSize;
    o.hidden = true;
    o.vsync = false;
    window = gfx::Window::open(o, error);
    if (!window) GTEST_SKIP() << "no GL 3.3 context here: " << error;
    renderer = gfx::Renderer::create(error);
    ASSERT_TRUE(renderer) << error;
    sceneRenderer = std::make_unique<desktop::SceneRenderer>(*renderer, engine->log());
    engine->setScreenSize({static_cast<float>(window->pixelWidth()), static_cast<float>(window->pixelHeight())});
    engine->setRenderer(sceneRenderer.get());
  }
  void TearDown() override {
    if (engine) engine->setRenderer(nullptr);
    sceneRenderer.reset();
    renderer.reset();
    window.reset();
    test::LettersTest::TearDown();
  }
  gfx::RgbaImage shot() {
    tick();
    return gfx::readPixels(window->pixelWidth(), window->pixelHeight());
  }

  struct Overlap {
    float cover = 0, onLetter = 0;
    gfx::RgbaImage picture;
  };

  // Draws the template's full strokes and the font's letter, and compares them.
  Overlap measure(const LetterData& table, const TemplateRef& t) {
    Overlap result;
    GameObject& parent = stage();
    parent.transform().localScale = {kShown, kShown, 1};
    GameObject& letter = scene().spawn(*t, &parent);
    tick();
    // Strokes only, full: no tracks, markers or hand.
    for (GameObject* o : scene().findAll("Canvas/ShapeParent/" + letter.name + "/Tracks")) o->setActive(false);
    std::vector<Path*> paths;
    for (Behaviour* b : scene().behaviours())
      if (auto* p = dynamic_cast<Path*>(b); p && scene().belongsHere(b)) paths.push_back(p);
    EXPECT_FALSE(paths.empty());
    for (Path* p : paths) {
      p->fillImage()->fillAmount = 1;
      p->SetNumbersVisibility(false);
    }
    gfx::RgbaImage strokes = shot();
    scene().removeNow(letter);

    // The font's letter, as the game draws text.
    float em = 1000 * LetterLayout::kScale * kShown;
    GameObject& glyph = scene().create("Glyph", parent.parent());
    addUiRect(glyph, {0, 0}, {em * 2, em * 2});
    auto& text = glyph.add<Text>();
    text.text = std::string(1, table.letter);
    text.fontSize = em;
    text.color = {0, 0, 0, 1};
    gfx::RgbaImage font = shot();
    scene().removeNow(glyph);
    scene().removeNow(parent.parent() ? *parent.parent() : parent);
    scene().removeNow(*scene().find("Main Camera"));

    Mask s = maskOf(strokes, [](const std::uint8_t* p) { return p[2] < 128 && p[1] > 128; });
    Mask g = maskOf(font, [](const std::uint8_t* p) { return p[0] + p[1] + p[2] < 384; });
    // The font places its letter by its own metrics; the two are lined up by their centres.
    int sx0, sy0, sx1, sy1, gx0, gy0, gx1, gy1;
    s.bounds(sx0, sy0, sx1, sy1);
    g.bounds(gx0, gy0, gx1, gy1);
    if (g.count() == 0 || s.count() == 0) {
      ADD_FAILURE() << "nothing drawn for " << table.letter;
      return result;
    }
    g = g.shifted((sx0 + sx1 - gx0 - gx1) / 2, (sy0 + sy1 - gy0 - gy1) / 2);
    float strokePx = LetterLayout::kThickness * kShown, stemPx = 0.085f * em;
    Mask near = g.dilated(static_cast<int>((strokePx - stemPx) * 0.5f) + 3);
    int both = 0, onLetter = 0;
    for (std::size_t i = 0; i < s.on.size(); ++i) {
      both += s.on[i] && g.on[i];
      onLetter += s.on[i] && near.on[i];
    }
    result.cover = static_cast<float>(both) / static_cast<float>(g.count());
    result.onLetter = static_cast<float>(onLetter) / static_cast<float>(s.count());
    gfx::RgbaImage& out = result.picture;
    out = strokes;
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x)
        if (g.at(x, y)) {
          auto* p = const_cast<std::uint8_t*>(out.at(x, y));
          for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(p[c] * 0.45f);
        }
    return result;
  }

  // The letter as the child first sees it: tracks, numbers and arrows, the first stroke lit.
  gfx::RgbaImage fresh(const TemplateRef& t) {
    GameObject& parent = stage(Color::rgb(0x8fd0ff));
    parent.transform().localScale = {kShown, kShown, 1};
    GameObject& letter = scene().spawn(*t, &parent);
    tick(30);
    gfx::RgbaImage img = shot();
    scene().removeNow(letter);
    scene().removeNow(*parent.parent());
    scene().removeNow(*scene().find("Main Camera"));
    return img;
  }

  void check(const LetterData& table, const TemplateRef& t, const std::filesystem::path& outDir) {
    SCOPED_TRACE(std::string("letter ") + table.letter);
    gfx::RgbaImage untraced = fresh(t);
    addToSheet(startSheet, untraced, sheetIndex_);
    Overlap o = measure(table, t);
    std::printf("%c: %.3f of the letter covered, %.3f of the strokes on it\n", table.letter, o.cover, o.onLetter);
    EXPECT_GE(o.cover, kCoverNeeded);
    EXPECT_GE(o.onLetter, kOnLetterNeeded);
    const gfx::RgbaImage& out = o.picture;
    addToSheet(sheet, out, sheetIndex_++);
    std::string error;
    std::string name = std::string(std::isupper(static_cast<unsigned char>(table.letter)) ? "capital_" : "small_") + table.letter;
    EXPECT_TRUE(gfx::savePng(out, (outDir / (name + ".png")).string(), error)) << error;
    EXPECT_TRUE(gfx::savePng(untraced, (outDir / (name + "_untraced.png")).string(), error)) << error;
  }

  // All letters on one page, a quarter of their size, 13 to a row.
  static void addToSheet(gfx::RgbaImage& sheet, const gfx::RgbaImage& img, int index) {
    constexpr int k = 4, cell = kSize / k;
    if (sheet.pixels.empty()) {
      sheet.width = cell * 13;
      sheet.height = cell * 4;
      sheet.pixels.assign(static_cast<std::size_t>(sheet.width * sheet.height * 4), 255);
    }
    int ox = (index % 13) * cell, oy = (index / 13) * cell;
    for (int y = 0; y < cell && oy + y < sheet.height; ++y)
      for (int x = 0; x < cell; ++x) {
        auto* d = const_cast<std::uint8_t*>(sheet.at(ox + x, oy + y));
        for (int c = 0; c < 4; ++c) {
          int sum = 0;
          for (int j = 0; j < k; ++j)
            for (int i = 0; i < k; ++i) sum += img.at(x * k + i, y * k + j)[c];
          d[c] = static_cast<std::uint8_t>(sum / (k * k));
        }
      }
  }

  std::unique_ptr<gfx::Window> window;
  std::unique_ptr<gfx::Renderer> renderer;
  std::unique_ptr<desktop::SceneRenderer> sceneRenderer;
  gfx::RgbaImage sheet, startSheet;
  int sheetIndex_ = 0;
};

TEST_F(LetterRenderTest, EveryLetterTemplateCoversItsOwnLetterInTheGamesFont) {
  std::filesystem::path outDir = std::filesystem::current_path() / "letters";
  std::filesystem::create_directories(outDir);
  auto caps = capitalLetterTemplates();
  auto smalls = smallLetterTemplates();
  ASSERT_EQ(caps.size(), 26u);
  ASSERT_EQ(smalls.size(), 26u);
  for (std::size_t i = 0; i < 26; ++i) check(capitalLetters()[i], caps[i], outDir);
  for (std::size_t i = 0; i < 26; ++i) check(smallLetters()[i], smalls[i], outDir);
  std::string error;
  EXPECT_TRUE(gfx::savePng(sheet, (outDir / "all.png").string(), error)) << error;
  EXPECT_TRUE(gfx::savePng(startSheet, (outDir / "all_untraced.png").string(), error)) << error;
}

// The check itself: a letter missing a stroke, or with a stroke on the wrong side, fails it.
TEST_F(LetterRenderTest, AMissingOrMisplacedStrokeFailsTheCheck) {
  auto without = [](const LetterData& s, std::size_t figure, std::size_t stroke) {
    LetterData out = s;
    auto& list = out.figures[figure].strokes;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(stroke));
    if (list.empty()) out.figures.erase(out.figures.begin() + static_cast<std::ptrdiff_t>(figure));
    return out;
  };
  const auto& caps = capitalLetters();
  const auto& smalls = smallLetters();
  LetterData bAsD = smalls['d' - 'a'];
  bAsD.letter = 'b';
  std::vector<LetterData> faulty{without(caps['E' - 'A'], 0, 2), without(caps['A' - 'A'], 0, 2),
                                 without(smalls['t' - 'a'], 0, 1), without(smalls['i' - 'a'], 1, 0),
                                 without(caps['K' - 'A'], 0, 2), bAsD};
  for (const auto& table : faulty) {
    SCOPED_TRACE(std::string("faulty ") + table.letter);
    Overlap o = measure(table, letterTemplate(table));
    EXPECT_TRUE(o.cover < kCoverNeeded || o.onLetter < kOnLetterNeeded) << o.cover << " " << o.onLetter;
  }
}

}  // namespace
}  // namespace kt::letters

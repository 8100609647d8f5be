/*
 * Checks how the fonts are located through fontconfig, first on the system as installed and then
 * against a private configuration that knows a single unrelated font. The second test changes
 * state shared by the whole process, the FONTCONFIG_FILE variable and fontconfig's loaded setup,
 * and puts both back before it checks the results.
 */
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/render/font_files.h"
#include "platform/render/text_raster.h"

namespace kt::gfx {
namespace {

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(FontFiles, FindsTheGameFontsWhereverTheSystemKeepsThem) {
  FontFiles f = locateFonts();
  EXPECT_TRUE(f.missing.empty()) << f.missing.front();
  EXPECT_TRUE(endsWith(f.regular, "Andika-Regular.ttf")) << f.regular;
  EXPECT_TRUE(endsWith(f.bold, "Andika-Bold.ttf")) << f.bold;
  EXPECT_TRUE(endsWith(f.emoji, "NotoColorEmoji.ttf")) << f.emoji;
  EXPECT_NE(f.found.find(f.regular), std::string::npos);
}

// A system whose only fonts are elsewhere: the game names what is missing and which
// package brings it, and draws its text in what there is.
TEST(FontFiles, MissingFontsAreNamedAndAStandInDrawsTheText) {
  namespace fs = std::filesystem;
  // The process id keeps test runs that happen at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("kt_fonts_" + std::to_string(::getpid()));
  fs::create_directories(dir / "fonts");
  // Any one font that is neither of the game's: the first other TrueType file installed.
  fs::path other;
  for (auto& e : fs::recursive_directory_iterator("/usr/share/fonts")) {
    std::string p = e.path().string();
    // Leaving out the first letter matches the name with a capital or a small A.
    if (e.is_regular_file() && endsWith(p, ".ttf") && p.find("ndika") == std::string::npos &&
        p.find("Emoji") == std::string::npos) {
      other = e.path();
      break;
    }
  }
  if (other.empty()) GTEST_SKIP() << "no other font installed to stand in";
  fs::copy_file(other, dir / "fonts" / other.filename());
  // Lists only the private font folder, so the installed fonts disappear from view, and keeps the
  // cache in the same scratch folder.
  std::ofstream(dir / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << (dir / "fonts").string()
                                    << "</dir><cachedir>" << (dir / "cache").string() << "</cachedir></fontconfig>\n";
  setenv("FONTCONFIG_FILE", (dir / "fonts.conf").c_str(), 1);
  // The variable is read when the configuration loads, so changing it has no effect until
  // fontconfig is initialised again. The same goes for restoring it below.
  ASSERT_TRUE(FcInitReinitialize());
  FontFiles f = locateFonts();
  unsetenv("FONTCONFIG_FILE");
  FcInitReinitialize();

  // Regular and bold come from one package and count as one missing entry. The check is fatal
  // because both entries are indexed next.
  ASSERT_EQ(f.missing.size(), 2u);
  EXPECT_NE(f.missing[0].find("Andika is not installed (Debian: fonts-sil-andika)"), std::string::npos) << f.missing[0];
  EXPECT_NE(f.missing[1].find("Noto Color Emoji is not installed (Debian: fonts-noto-color-emoji)"), std::string::npos)
      << f.missing[1];
  EXPECT_TRUE(f.emoji.empty()) << "a font without colour pictures draws no emoji";
  EXPECT_EQ(fs::path(f.regular).filename(), other.filename());

  TextRasterizer t(f);
  TextRaster r;
  std::string err;
  TextStyle st;
  st.size = 40;
  EXPECT_TRUE(t.rasterize("Hello", st, 0, r, err)) << err;
  EXPECT_GT(r.width, 0);
  // Comes last because the located paths point to the font copied into this folder.
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kt::gfx

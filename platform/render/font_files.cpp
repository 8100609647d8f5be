/*
 * Asks fontconfig for a regular, a bold and a colour emoji font and gathers the file paths with
 * readable messages about what is missing. Each request goes through match, which also notes
 * whether the answer really has the family asked for and whether it has colour. locateFonts uses
 * those two flags to decide what to accept and what to report.
 */
#include "platform/render/font_files.h"

#include <fontconfig/fontconfig.h>

namespace kt::gfx {
namespace {

constexpr const char* kTextFamily = "Andika";
constexpr const char* kTextPackage = "fonts-sil-andika";
constexpr const char* kEmojiFamily = "Noto Color Emoji";
constexpr const char* kEmojiPackage = "fonts-noto-color-emoji";

struct Match {
  std::string file, family;
  bool exact = false;  // the family asked for, not a stand-in
  bool color = false;
};

std::string text(const FcChar8* s) { return s ? reinterpret_cast<const char*>(s) : ""; }

// FcFontMatch always answers with the closest font it knows, so the family is checked.
Match match(const char* family, bool bold, bool color) {
  Match m;
  FcPattern* p = FcPatternCreate();
  if (!p) return m;
  FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(p, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  if (color) FcPatternAddBool(p, FC_COLOR, FcTrue);
  // Matching expects a pattern that has been through the configuration's rules first and then the
  // defaults for whatever is still unset.
  FcConfigSubstitute(nullptr, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, p, &result);
  FcPatternDestroy(p);
  if (!found) return m;
  FcChar8* s = nullptr;
  // The string belongs to the found pattern, so it is copied before that pattern is destroyed.
  if (FcPatternGetString(found, FC_FILE, 0, &s) == FcResultMatch) m.file = text(s);
  // A font can carry several family names. One that equals the request, ignoring case, makes the
  // match exact; the first is kept for messages.
  for (int i = 0; FcPatternGetString(found, FC_FAMILY, i, &s) == FcResultMatch; ++i) {
    if (i == 0) m.family = text(s);
    if (FcStrCmpIgnoreCase(s, reinterpret_cast<const FcChar8*>(family)) == 0) m.exact = true;
  }
  FcBool c = FcFalse;
  m.color = FcPatternGetBool(found, FC_COLOR, 0, &c) == FcResultMatch && c;
  FcPatternDestroy(found);
  return m;
}

std::string standIn(const Match& m) {
  return m.file.empty() ? "no font at all" : m.family + " (" + m.file + ")";
}

}  // namespace

FontFiles locateFonts() {
  FontFiles f;
  if (!FcInit()) {
    f.missing.push_back("fontconfig could not read its configuration: no fonts for text or pictures");
    return f;
  }
  Match regular = match(kTextFamily, false, false);
  Match bold = match(kTextFamily, true, false);
  f.regular = regular.file;
  f.bold = bold.file;
  if (!regular.exact)
    f.missing.push_back(std::string("the text font ") + kTextFamily + " is not installed (Debian: " + kTextPackage +
                        "); using " + standIn(regular));
  Match emoji = match(kEmojiFamily, false, true);
  if (emoji.exact || emoji.color) f.emoji = emoji.file;
  if (!emoji.exact)
    f.missing.push_back(std::string("the picture font ") + kEmojiFamily + " is not installed (Debian: " +
                        kEmojiPackage + "); " +
                        (f.emoji.empty() ? "word pictures will not show" : "using " + standIn(emoji)));
  f.found = "fonts: text " + f.regular + ", bold " + f.bold + ", pictures " + (f.emoji.empty() ? "none" : f.emoji);
  return f;
}

}  // namespace kt::gfx

/*
 * Finds the folder of made pictures and adds each whole picture and each piece to the engine's
 * resources under a path key. ensurePictures looks up the first whole picture and calls
 * registerPictures when that finds nothing, so later scene builds cost one lookup.
 */
#include "numbers/jigsaw/jigsaw_library.h"

#include "numbers/jigsaw/jigsaw_pictures.h"
#include "platform/core/log.h"

namespace kt::jigsaw {

std::filesystem::path pictureDir() {
  for (const char* dir : {KT_JIGSAW_BUILD_DIR, KT_JIGSAW_INSTALL_DIR}) {
    std::error_code ec;
    // One file stands for the whole set. The error_code overload turns a failing lookup into "not
    // there" instead of an exception.
    if (std::filesystem::exists(std::filesystem::path(dir) / "Original" / "0.png", ec)) return dir;
  }
  return {};
}

void ensurePictures(Engine& e) {
  if (!e.resources().load("Animals/Original/0")) registerPictures(e);
}

void registerPictures(Engine& e) {
  std::filesystem::path dir = pictureDir();
  if (dir.empty()) {
    e.log().error(std::string("jigsaw: no pictures in ") + KT_JIGSAW_BUILD_DIR + " or " + KT_JIGSAW_INSTALL_DIR +
                  " (they are made from openclipart-svg in the build); the pieces are plain");
    return;
  }
  Resources& r = e.resources();
  for (std::size_t n = 0; n < kPictures.size(); ++n) {
    std::string number = std::to_string(n);
    r.add("Animals/Original/" + number, {.name = kPictures[n].animal, .emoji = {}, .file = (dir / "Original" / (number + ".png")).string(), .color = {}});
    // A picture adds 9 + 16 + 25 = 50 piece paths beside its own.
    for (const Difficulty& d : kDifficulties)
      for (int k = 0; k < d.grid * d.grid; ++k) {
        std::string piece = std::to_string(k);
        r.add("Animals/" + std::string(d.name) + "/" + number + "/" + piece,
              {.name = piece, .emoji = {}, .file = (dir / d.name / number / (piece + ".png")).string(), .color = {}});
      }
  }
}

}  // namespace kt::jigsaw

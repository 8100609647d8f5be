#pragma once
// Where the made jigsaw pictures are, and their registration by path: "Animals/" + difficulty
// + "/" + number (the pieces, in order) and "Animals/Original/" + number.
#include <filesystem>

#include "platform/core/engine.h"

namespace kt::jigsaw {

// The build tree's pictures, else the installed ones; empty when neither is there.
std::filesystem::path pictureDir();
// Registers every picture; a missing folder is one clear error line.
void registerPictures(Engine& e);
// Registers them the first time a jigsaw scene is built, so start-up does not pay for 1,500 paths.
void ensurePictures(Engine& e);

}  // namespace kt::jigsaw

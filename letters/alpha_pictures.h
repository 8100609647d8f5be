#pragma once
// The pictures of the letter lessons: three per letter in alphabet order (letter i at 3i,
// 3i+1, 3i+2), each named by the word that is spoken, drawn from the emoji font.
#include <string>
#include <vector>

#include "platform/core/resources.h"

namespace kt::letters {

struct LessonPicture {
  std::string name;   // the spoken word; its first character is the letter
  std::string emoji;
};

const std::vector<LessonPicture>& lessonPictures();
// The picture as a sprite for an image.
Sprite spriteOf(const LessonPicture& p);

}  // namespace kt::letters

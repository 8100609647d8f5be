#pragma once
// Gives each piece of a piece set its picture, loaded by path: "Animals/" + difficulty + "/" +
// picture number, in the loader's order.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/resources.h"

namespace kt {

class AssignSprite : public Behaviour {
  KT_BEHAVIOUR(AssignSprite)
 public:
  static inline std::string difficultyType = "Easy";
  static inline std::string levelNumber = "0";
  std::string path;
  std::vector<Sprite> sprites;

  void start() override;
  void describe(Fields& f) override;
};

}  // namespace kt

#pragma once
// The jigsaw's ten pictures (clip art of openclipart-svg, public domain) and its three
// difficulties: what the build step makes and the board loads by path.
#include <array>
#include <cstdint>
#include <string>

namespace kt::jigsaw {

struct Picture {
  const char* animal;
  const char* svg;  // under /usr/share/openclipart/svg/
  unsigned top, bottom;  // background, top to bottom
  int boxW, boxH;        // the drawing is fitted into this box
};

inline constexpr std::array<Picture, 10> kPictures{{
    {"Cat", "animals/mammals/housecats/le_mie_tigri_preferite_a_01.svg", 0xFFF6DC, 0xFBE6C2, 560, 560},
    {"Dog", "animals/mammals/dog_on_leash_gerald_g._01.svg", 0xE3F4FF, 0xE6F6D8, 600, 560},
    {"Fish", "unsorted/pescetto.svg", 0xE4F6FF, 0xBFE3F7, 560, 560},
    {"Duck", "unsorted/Anatra.svg", 0xE3F4FF, 0xD9F0CF, 560, 560},
    {"Rabbit", "animals/mammals/coniglio_architetto_fran_01.svg", 0xE3F4FF, 0xD4EDC6, 560, 560},
    {"Cow", "animals/mammals/vacca_pezzata_rossa_val_01.svg", 0xDDF0FF, 0xD4EDC6, 580, 580},
    {"Lion", "animals/mammals/big_cats/leone_01_architetto_fran_01.svg", 0xFFF6DC, 0xF6E2B8, 560, 560},
    {"Elephant", "unsorted/elefante_in_corsa.svg", 0xE3F4FF, 0xF3E6CC, 580, 580},
    {"Bird", "animals/birds/bird_of_peace_mauro_oliv_01.svg", 0xE8F5FF, 0xD6ECFA, 560, 560},
    {"Horse", "animals/mammals/horses/horse_1_konstantin_r._01.svg", 0xE3F4FF, 0xDCF0D0, 560, 560},
}};

inline constexpr int kPictureSize = 600;  // pixels a side

struct Difficulty {
  const char* name;  // the board scene is "GamePlay" + name, the pieces "Animals/" + name + "/" + n
  int grid;          // pieces a side
};

inline constexpr std::array<Difficulty, 3> kDifficulties{{{"Easy", 3}, {"Medium", 4}, {"Hard", 5}}};

// Each picture and difficulty is cut its own way, the same on every build.
inline std::uint32_t cutSeed(const Difficulty& d, int number) {
  return 0x9e3779b9u * static_cast<std::uint32_t>(number + 1) + static_cast<std::uint32_t>(d.grid) * 7919u;
}

// A piece's image shows its cell and the reach of its tabs.
inline int pieceImageSize(int grid) { return static_cast<int>((kPictureSize / grid) * 1.6f + 0.5f); }

}  // namespace kt::jigsaw

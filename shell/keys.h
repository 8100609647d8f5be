#pragma once
// Every preference key of the game, spelled once. Each holds an integer; an absent key reads 0.
namespace kt::keys {

inline constexpr const char* kCoins = "coins";
inline constexpr const char* kSound = "Sound";  // 1: all sound off
inline constexpr const char* kIsGoingToGameCentre = "isGoingToGameCentre";
inline constexpr const char* kIsGoingToGround = "isGoingToGround";
inline constexpr const char* kLevel = "Level";
inline constexpr const char* kLevelNo = "LevelNo";
inline constexpr const char* kAlphaLevelNum = "AlphaLevelNum";
inline constexpr const char* kAlphaBallLevelNo = "AlphaBallLevelNo";
inline constexpr const char* kAnimalLevelNum = "AnimalLevelNum";
inline constexpr const char* kUnlockLevels = "unlockLevels";
inline constexpr const char* kItemNumber = "ItemNumber";
inline constexpr const char* kAlphabetType = "alphabetType";
inline constexpr const char* kNumber = "Number";
inline constexpr const char* kLevelNumber = "LevelNumber";
inline constexpr const char* kIsLevelCleared = "isLevelCleared";
inline constexpr const char* kMusic = "Music";
// The grown-ups' choices of the parents' page.
inline constexpr const char* kDailyMinutes = "dailyMinutes";      // 0: no daily limit
inline constexpr const char* kLeftHanded = "leftHanded";          // 1: the controls mirrored
inline constexpr const char* kCarefulTracing = "carefulTracing";  // 1: the finger must keep to the stroke

}  // namespace kt::keys

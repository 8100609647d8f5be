#pragma once
// The names under which the screens are loaded.
#include <string>
#include <string_view>

namespace kt::scenes {

inline constexpr const char* kSplash = "Splash";
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kRoomScene = "RoomScene";
inline constexpr const char* kDrivingGamePlay = "DrivingGamePlay";
inline constexpr const char* kDrivingGameplay = "DrivingGameplay";  // how the outdoor games spell it
inline constexpr const char* kVideoGameCentre = "VideoGameCentre";
inline constexpr const char* kGames2D = "Games2D";
inline constexpr const char* kBicycleRiding = "BicycleRiding";
inline constexpr const char* kKartDrive = "KartDrive";
inline constexpr const char* kRunRace = "RunRace";
inline constexpr const char* kFootBallGamePlay = "FootBallGamePlay";
inline constexpr const char* kAlphaMainMenu = "AlphaMainMenu";
inline constexpr const char* kSpelling = "GamePlay 1";
inline constexpr const char* kPictureMatching = "GamePlay";
inline constexpr const char* kCountingGamePlay = "CountingGamePlay";
inline constexpr const char* kCountingGamePlay1 = "CountingGamePlay1";
inline constexpr const char* kCountingGamePlay2 = "CountingGamePlay2";
inline constexpr const char* kCountingGamePlay3 = "CountingGamePlay3";
inline constexpr const char* kJigsawMainMenu = "JigsawMainMenu";
inline constexpr const char* kTestTrack = "TestTrack";  // the outdoor kit's courses, for development
inline constexpr const char* kTestPitch = "TestPitch";  // the sports props, for development
inline constexpr const char* kParentsPage = "ParentsPage";
inline constexpr const char* kRestTime = "RestTime";

// Inside the letter lesson.
inline constexpr const char* kAlphaGamePlay = "AlphaGamePlay";
inline constexpr const char* kTraceAlphabet = "TraceAlphabet";
inline constexpr const char* kChooseGamePlay = "ChooseGamePlay";

// A jigsaw board: "GamePlay" and its difficulty ("GamePlayEasy", "GamePlayMedium", "GamePlayHard").
inline std::string jigsawBoard(std::string_view difficulty) { return "GamePlay" + std::string(difficulty); }

}  // namespace kt::scenes

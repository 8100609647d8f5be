#pragma once
// The town as data: where the roads, houses, trees, parking spots, checkpoints, marks and the
// sports ground are. Ground coordinates (x, z); y is up. Home is in the west, the video
// centre in the north-east, the sports ground in the south-east.
#include "kit/course.h"
#include "kit/scenery.h"

namespace kt::town {

using kit::at;
using kit::House;
using kit::P2;
using kit::Tree;

inline constexpr float kRoadWidth = 8;
// The world's edge: a hedge just beyond the houses, the video centre and the sports ground.
inline constexpr P2 kWorldMin{-74, -40}, kWorldMax{96, 44};

// The roads as courses: the street from home that bends north to the video centre, and the
// one that forks from it south to the sports ground. Their walls open where they meet.
inline constexpr kit::CoursePoint kNorthRoad[] = {
    {-58, 0, kRoadWidth}, {-30, 0, kRoadWidth}, {-4, 0, kRoadWidth},  {6, -1, kRoadWidth},
    {14, -7, kRoadWidth}, {24, -12, kRoadWidth}, {50, -12, kRoadWidth},
};
inline constexpr kit::CoursePoint kSouthRoad[] = {
    {-2, 0, kRoadWidth}, {6, 1, kRoadWidth}, {14, 7, kRoadWidth}, {24, 12, kRoadWidth}, {50, 12, kRoadWidth},
};

// Spots.
inline constexpr P2 kHomeCar{-46, 0};
inline constexpr P2 kVideoParking{42, -12};
inline constexpr P2 kGroundParking{42, 12};
inline constexpr P2 kVideoMark{38, -12};
inline constexpr P2 kGroundMark{38, 12};
inline constexpr P2 kHomeMark{-44, 0};

// Checkpoints in driving order, one row per destination group (group 2 is on no route).
inline constexpr int kCheckpointsPerGroup = 5;
inline constexpr P2 kCheckpoints[5][kCheckpointsPerGroup] = {
    {{-30, 0}, {-12, 0}, {6, 0}, {15, -8}, {28, -12}},   // home → video centre
    {{-30, 0}, {-12, 0}, {6, 0}, {15, 8}, {28, 12}},     // home → sports ground
    {{-20, 30}, {-5, 30}, {10, 30}, {25, 30}, {40, 30}},  // not used by any route
    {{28, -12}, {15, -8}, {4, 0}, {-14, 0}, {-32, 0}},   // video centre → home
    {{28, 12}, {15, 8}, {4, 0}, {-14, 0}, {-32, 0}},     // sports ground → home
};

inline constexpr House kHouses[] = {
    {{-30, -14}, 0, 0xffd1dc, 0xe85d75, 6},  {{-14, -14}, 0, 0xfff1a8, 0x4d9de0, 5.5f},
    {{2, -14}, 0, 0xc8f2c2, 0xff8c42, 5},    {{-30, 14}, 180, 0xcfe8ff, 0xe85d75, 5.5f},
    {{-14, 14}, 180, 0xffe0b3, 0x7b5cd6, 6}, {{2, 14}, 180, 0xf7c6ff, 0x2fb67c, 5},
    {{30, -28}, 0, 0xfff1a8, 0xe85d75, 6},   {{-6, 30}, 180, 0xc8f2c2, 0x4d9de0, 5},
};
// The family's home, bigger, by the car.
inline constexpr House kHome{{-52, -10}, 0, 0xfff7e6, 0xff6f91, 8};

inline constexpr Tree kTrees[] = {
    {{-40, -8}, 1.2f}, {{-22, -8}, 1},   {{-6, -8}, 1.1f},  {{-40, 8}, 1},    {{-22, 8}, 1.2f},
    {{-6, 8}, 1},      {{24, 0}, 1.4f},  {{30, -4}, 1},     {{30, 4}, 1.1f},  {{8, -24}, 1.3f},
    {{-46, 18}, 1.2f}, {{-60, 10}, 1},   {{-62, -20}, 1.3f}, {{36, -22}, 1},  {{36, 24}, 1.1f},
    {{12, 24}, 1},
};

// The video centre and its door.
inline constexpr P2 kVideoCentre{54, -20};
inline constexpr P2 kVideoDoor{48.5f, -15};

// The sports ground: its field and where the walking figure starts (the games' entry zones
// are rows of town/outdoor_games.h).
inline constexpr P2 kFieldMin{50, 4}, kFieldMax{88, 36};
inline constexpr P2 kWalkerStart{69, 12};
inline constexpr P2 kJumpHurdle{82, 16};
inline constexpr float kZoneSize = 5;

// Figure groups: where the three children start and the marks they walk to.
struct WalkGroup {
  P2 from[3];
  P2 to[3];
};
inline constexpr WalkGroup kWalkGroups[3] = {
    {{{-49.5f, -3.8f}, {-50.5f, -4.2f}, {-48.5f, -4.4f}}, {{-47.6f, -2.2f}, {-48.6f, -2.4f}, {-46.6f, -2.4f}}},  // home → car
    {{{42, -9.5f}, {41, -9}, {43, -9}}, {{44.5f, -10}, {43.8f, -9.2f}, {45.2f, -9.2f}}},         // car → door
    {{{42, 9.5f}, {41, 9}, {43, 9}}, {{44.5f, 10}, {43.8f, 9.2f}, {45.2f, 9.2f}}},               // car → ground
};

}  // namespace kt::town

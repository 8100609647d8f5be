// The shared figure states as data. Angles in degrees: +x on an arm or leg swings it back,
// −x forward; +z raises the right arm (+X side) sideways, −z the left; +x on the body leans
// it forward, +z rolls it to its left; +x on the head looks down.
#include <initializer_list>
#include <utility>

#include "platform/world/figure_pose.h"

namespace kt {
namespace {

using J = Joint;

// Joints not listed stay at zero, which means limbs hanging straight down. If a joint is listed
// twice, the last entry wins.
Pose pose(std::initializer_list<std::pair<J, Vec3>> angles, Vec3 lift = {}) {
  Pose p;
  for (auto& [j, a] : angles) p[j] = a;
  p.lift = lift;
  return p;
}

// Arms a little away from the body, elbows soft: how every figure stands.
Pose standing() {
  // The arms take opposite signs because each side is raised by its own sign of z; -10 on x bends
  // the forearms slightly forward.
  return pose({{J::ArmL, {0, 0, -8}}, {J::ArmR, {0, 0, 8}}, {J::ElbowL, {-10, 0, 0}}, {J::ElbowR, {-10, 0, 0}}});
}

// Replaces and does not add: a listed joint loses all three old angles, and the lift is
// overwritten even when the argument is left out. A pose derived from a raised or lowered one must
// therefore give its lift again, or it returns to zero.
Pose with(Pose p, std::initializer_list<std::pair<J, Vec3>> angles, Vec3 lift = {}) {
  for (auto& [j, a] : angles) p[j] = a;
  p.lift = lift;
  return p;
}

// Leaves the kind at Bool and looping on, the defaults of FigureState, so the state lasts while
// its flag holds and its last key stays. Other kinds and one shots change these fields afterwards.
FigureState boolState(std::string name, std::string parameter, std::vector<PoseKey> keys) {
  FigureState s;
  s.name = name;
  s.parameter = std::move(parameter);
  s.keys = std::move(keys);
  return s;
}

FigureState idleState() {
  FigureState s = boolState("idle", "", {{0, standing()}});
  s.cycleSeconds = 3.2f;  // slow breathing
  s.idleLife = true;
  s.swings = {{J::Body, {1, 0, 0}, 0, 1, {0, 0.008f, 0}}, {J::Head, {0, 0, 2.5f}, 0.25f},
              {J::ArmL, {0, 0, -2}, 0}, {J::ArmR, {0, 0, 2}, 0}};
  s.blendSeconds = 0.3f;
  return s;
}

// Serves both walk rows. The threshold matters only to the FloatAbove one, while both read their
// pace from "Forward".
FigureState walkState(std::string name, std::string parameter, ParamKind kind, float minPace) {
  FigureState s = boolState(std::move(name), std::move(parameter),
                            {{0, with(standing(), {{J::Body, {4, 0, 0}}, {J::KneeL, {18, 0, 0}}, {J::KneeR, {18, 0, 0}},
                                                   {J::ElbowL, {-25, 0, 0}}, {J::ElbowR, {-25, 0, 0}}})}});
  s.kind = kind;
  s.threshold = 0.05f;
  s.cycleSeconds = 0.7f;  // one stride pair at full pace
  s.paceParameter = "Forward";
  s.minPace = minPace;
  // Half a cycle separates left from right, and each arm shares the phase of the opposite leg. The
  // knees rest at 18 degrees and swing by at most 16, so they stay between 2 and 34 and never bend
  // the wrong way.
  s.swings = {{J::LegL, {30, 0, 0}, 0},     {J::LegR, {30, 0, 0}, 0.5f},  {J::KneeL, {16, 0, 0}, 0.25f},
              {J::KneeR, {16, 0, 0}, 0.75f}, {J::ArmL, {26, 0, 0}, 0.5f}, {J::ArmR, {26, 0, 0}, 0},
              {J::Body, {0, 3, 0}, 0, 1, {0, 0.025f, 0}}, {J::Head, {0, -3, 0}, 0}};
  s.blendSeconds = 0.15f;
  return s;
}

// The run: the stride follows the runner's speed over the ground, not the clock, so the feet
// do not slide whatever pace the race gives it.
FigureState runState() {
  FigureState s = boolState("run", "isRaceStarted",
                            {{0, with(standing(), {{J::Body, {12, 0, 0}}, {J::Head, {-8, 0, 0}}, {J::KneeL, {30, 0, 0}},
                                                   {J::KneeR, {30, 0, 0}}, {J::ElbowL, {-80, 0, 0}}, {J::ElbowR, {-80, 0, 0}}})}});
  s.cycleSeconds = 0.45f;
  s.strideMetres = 1.6f;  // a stride pair at full pace: 3.6 m/s for a 1.2 m runner
  s.minPace = 0.2f;
  s.swings = {{J::LegL, {45, 0, 0}, 0},     {J::LegR, {45, 0, 0}, 0.5f},  {J::KneeL, {30, 0, 0}, 0.25f},
              {J::KneeR, {30, 0, 0}, 0.75f}, {J::ArmL, {40, 0, 0}, 0.5f}, {J::ArmR, {40, 0, 0}, 0},
              {J::Body, {0, 4, 0}, 0, 2, {0, 0.04f, 0}}};
  return s;
}

FigureState waveState(std::string name, std::string parameter, ParamKind kind) {
  Pose up = with(standing(), {{J::ArmR, {0, 0, 150}}, {J::ElbowR, {0, 0, 10}}, {J::Head, {0, 0, -6}}});
  FigureState s = boolState(std::move(name), std::move(parameter), {{0, standing()}, {0.3f, up}});
  s.kind = kind;
  s.cycleSeconds = 0.55f;
  s.swings = {{J::ElbowR, {0, 0, 28}, 0}, {J::Body, {0, 0, -2}, 0}};
  if (kind == ParamKind::Trigger) {
    s.loop = false;
    s.keys.push_back({1.6f, up});
    s.keys.push_back({2.0f, standing()});
  }
  s.idleLife = true;
  return s;
}

FigureState clapState() {
  Pose front = with(standing(), {{J::ArmL, {-75, 0, 0}}, {J::ArmR, {-75, 0, 0}}, {J::ElbowL, {-20, 0, 0}},
                                 {J::ElbowR, {-20, 0, 0}}});
  FigureState s = boolState("clap", "nowClap", {{0, standing()}, {0.25f, front}});
  s.cycleSeconds = 0.5f;
  s.swings = {{J::ArmL, {0, 18, 0}, 0}, {J::ArmR, {0, -18, 0}, 0}, {J::Body, {0, 0, 0}, 0, 2, {0, 0.02f, 0}}};
  s.idleLife = true;
  return s;
}

FigureState sadState() {
  Pose low = pose({{J::Body, {10, 0, 0}}, {J::Head, {28, 0, 0}}, {J::ArmL, {4, 0, -3}}, {J::ArmR, {4, 0, 3}},
                   {J::ElbowL, {-4, 0, 0}}, {J::ElbowR, {-4, 0, 0}}},
                  {0, -0.02f, 0});
  FigureState s = boolState("sad", "isSad", {{0, standing()}, {0.6f, low}});
  s.cycleSeconds = 2.5f;
  s.swings = {{J::Head, {0, 12, 0}, 0}};  // a slow shake of the head
  s.blendSeconds = 0.4f;
  s.idleLife = true;
  return s;
}

FigureState winnerState() {
  Pose cheer = pose({{J::ArmL, {0, 0, -155}}, {J::ArmR, {0, 0, 155}}, {J::ElbowL, {0, 0, -10}},
                     {J::ElbowR, {0, 0, 10}}, {J::Head, {-12, 0, 0}}},
                    {0, 0.06f, 0});
  // One key is enough: the crossfade from the previous pose raises the arms.
  FigureState s = boolState("winner", "isWinner", {{0, cheer}});
  s.cycleSeconds = 0.6f;
  // The lift swings by 0.06 about the 0.06 of the key, so the body moves between 0 and 0.12 and
  // does not sink below its rest height. The arms again mirror each other.
  s.swings = {{J::Body, {0, 0, 0}, 0, 1, {0, 0.06f, 0}}, {J::ArmL, {0, 0, 12}, 0}, {J::ArmR, {0, 0, -12}, 0},
              {J::KneeL, {15, 0, 0}, 0.5f}, {J::KneeR, {15, 0, 0}, 0.5f}};
  return s;
}

FigureState jumpState() {
  // Used twice, for the take-off and for the landing.
  Pose crouch = pose({{J::Body, {12, 0, 0}}, {J::LegL, {-35, 0, 0}}, {J::LegR, {-35, 0, 0}}, {J::KneeL, {60, 0, 0}},
                      {J::KneeR, {60, 0, 0}}, {J::ArmL, {35, 0, -10}}, {J::ArmR, {35, 0, 10}}},
                     {0, -0.12f, 0});
  Pose air = pose({{J::ArmL, {-20, 0, -150}}, {J::ArmR, {-20, 0, 150}}, {J::KneeL, {25, 0, 0}}, {J::KneeR, {25, 0, 0}},
                   {J::Head, {-10, 0, 0}}},
                  {0, 0.4f, 0});
  // Keeps the raised arms and the head of the pose in the air, and gives the lift again because
  // with would clear it.
  Pose tuck = with(air, {{J::LegL, {-45, 0, 0}}, {J::LegR, {-45, 0, 0}}, {J::KneeL, {70, 0, 0}}, {J::KneeR, {70, 0, 0}}},
                   {0, 0.3f, 0});
  // The last key ends the one shot after 1 s, back in the standing pose. The hop is only the
  // body's lift; the figure's root stays where it is.
  FigureState s = boolState("jump", "Jump", {{0, standing()}, {0.15f, crouch}, {0.35f, air}, {0.6f, tuck},
                                             {0.8f, crouch}, {1.0f, standing()}});
  s.kind = ParamKind::Trigger;
  s.loop = false;
  // Kept shorter than the 0.15 s to the crouch, so the crouch is fully seen before the leap.
  s.blendSeconds = 0.08f;
  return s;
}

FigureState fallState() {
  Pose trip = pose({{J::Body, {25, 0, 0}}, {J::Head, {-20, 0, 0}}, {J::ArmL, {-110, 0, -30}},
                    {J::ArmR, {-110, 0, 30}}, {J::LegR, {35, 0, 0}}, {J::KneeR, {30, 0, 0}}},
                   {0, -0.05f, 0.05f});
  // The arms, the head and the bent right knee carry over from the trip. The lift goes 0.35 down
  // and 0.1 forward as the body tips to 70 degrees.
  Pose down = with(trip, {{J::Body, {70, 0, 0}}, {J::LegL, {-20, 0, 0}}, {J::LegR, {-20, 0, 0}}},
                   {0, -0.35f, 0.1f});
  // The state loops, so the figure stays down, arms still moving, until the flag drops.
  FigureState s = boolState("fall", "isfalling", {{0, standing()}, {0.15f, trip}, {0.45f, down}});
  s.cycleSeconds = 0.3f;
  // Equal amplitudes half a cycle apart give opposite values. At a quarter cycle the arms are at
  // -30 + 20 = -10 and 30 - 20 = 10, so they close and open together.
  s.swings = {{J::ArmL, {0, 0, 20}, 0}, {J::ArmR, {0, 0, 20}, 0.5f}};  // flailing
  s.blendSeconds = 0.05f;
  return s;
}

Pose sittingAtTheWheel() {
  return pose({{J::LegL, {-85, 0, -4}}, {J::LegR, {-85, 0, 4}}, {J::KneeL, {85, 0, 0}}, {J::KneeR, {85, 0, 0}},
                   {J::ArmL, {-50, 0, -6}}, {J::ArmR, {-50, 0, 6}}, {J::ElbowL, {-30, 0, 0}}, {J::ElbowR, {-30, 0, 0}}},
              {0, -0.28f, 0});
}

// Figure 0 reaches the car: it sits as if at the wheel.
FigureState reachedCarState() {
  FigureState s = boolState("reachedAtCar", "isReachedAtCar", {{0, standing()}, {0.4f, sittingAtTheWheel()}});
  s.cycleSeconds = 1.2f;
  s.swings = {{J::ArmL, {0, 0, 6}, 0}, {J::ArmR, {0, 0, 6}, 0}};  // turning the wheel a little
  s.blendSeconds = 0.3f;
  return s;
}

// The waiting children: hands behind the back, rocking, looking about.
FigureState waitingState() {
  Pose wait = pose({{J::ArmL, {28, 0, -14}}, {J::ArmR, {28, 0, 14}}, {J::ElbowL, {-35, 0, 0}},
                    {J::ElbowR, {-35, 0, 0}}});
  FigureState s = boolState("waiting", "isIdle", {{0, wait}});
  s.cycleSeconds = 2.4f;
  s.idleLife = true;
  s.swings = {{J::Body, {3, 0, 0}, 0, 1, {0, 0.01f, 0}}, {J::Head, {0, 22, 0}, 0.25f, 0.5f}};
  s.blendSeconds = 0.35f;
  return s;
}

// The keeper: crouched arms-out dives to either side (side 1 towards the figure's left) and the catch.
FigureState diveState(std::string name, std::string parameter, float side) {
  // The side is 1 for left and -1 for right. This crouch is symmetric, so it does not use it.
  Pose ready = pose({{J::Body, {15, 0, 0}}, {J::KneeL, {35, 0, 0}}, {J::KneeR, {35, 0, 0}}, {J::LegL, {-20, 0, -10}},
                     {J::LegR, {-20, 0, 10}}, {J::ArmL, {-30, 0, -45}}, {J::ArmR, {-30, 0, 45}}},
                    {0, -0.1f, 0});
  // The roll, the legs and the sideways lift all take the sign of the side. For the right, -1, the
  // body rolls by -65 and moves 0.35 towards +X.
  Pose flight = pose({{J::Body, {0, 0, 65 * side}}, {J::ArmL, {0, 0, -165}}, {J::ArmR, {0, 0, 165}},
                      {J::LegL, {0, 0, -15 * side}}, {J::LegR, {0, 0, -15 * side}}, {J::Head, {0, 0, -15 * side}}},
                     {-0.35f * side, 0.2f, 0});
  Pose landed = with(flight, {{J::Body, {0, 0, 85 * side}}}, {-0.5f * side, -0.3f, 0});
  // The crouch is given at 0 and at 0.12 so that it holds for a moment before the leap. The landed
  // pose then stays while the flag is set.
  FigureState s = boolState(std::move(name), std::move(parameter), {{0, ready}, {0.12f, ready}, {0.35f, flight},
                                                                    {0.7f, landed}});
  s.blendSeconds = 0.05f;
  return s;
}

FigureState catchState() {
  Pose hold = pose({{J::Body, {8, 0, 0}}, {J::ArmL, {-65, 20, 0}}, {J::ArmR, {-65, -20, 0}}, {J::ElbowL, {-40, 0, 0}},
                    {J::ElbowR, {-40, 0, 0}}, {J::Head, {15, 0, 0}}});
  // With no cycle length there is no swing, so the arms keep still round the ball.
  return boolState("catch", "catchBall", {{0, standing()}, {0.2f, hold}});
}

// A kart's driver: seated at once, turning the wheel a little.
FigureState drivingState() {
  FigureState s = boolState("driving", "isDriving", {{0, sittingAtTheWheel()}});
  s.cycleSeconds = 1.6f;
  s.swings = {{J::ArmL, {0, 0, 7}, 0}, {J::ArmR, {0, 0, 7}, 0}, {J::Head, {0, 6, 0}, 0.1f}};
  s.blendSeconds = 0;
  s.idleLife = true;
  return s;
}

// On a bicycle: leaning to the bars, the legs turning with the crank ("crank" in turns; at a
// whole turn the left pedal is at the top).
FigureState pedalState() {
  Pose seat = pose({{J::Body, {22, 0, 0}}, {J::Head, {-18, 0, 0}}, {J::ArmL, {-62, 0, -6}}, {J::ArmR, {-62, 0, 6}},
                    {J::ElbowL, {-15, 0, 0}}, {J::ElbowR, {-15, 0, 0}}, {J::LegL, {-55, 0, -3}}, {J::LegR, {-55, 0, 3}},
                    {J::KneeL, {65, 0, 0}}, {J::KneeR, {65, 0, 0}}});
  FigureState s = boolState("pedal", "isRiding", {{0, seat}});
  s.phaseParameter = "crank";
  s.swings = {{J::LegL, {24, 0, 0}, 0.25f}, {J::KneeL, {28, 0, 0}, 0.75f}, {J::LegR, {24, 0, 0}, 0.75f},
              {J::KneeR, {28, 0, 0}, 0.25f}, {J::Body, {0, 0, 2}, 0}};
  s.blendSeconds = 0;
  return s;
}

// A kick with the right foot: wind up, strike through the ball, follow through, stand.
FigureState kickState() {
  Pose windUp = with(standing(), {{J::Body, {-4, 0, 0}}, {J::LegR, {50, 0, 0}}, {J::KneeR, {85, 0, 0}},
                                  {J::LegL, {-8, 0, 0}}, {J::KneeL, {15, 0, 0}}, {J::ArmL, {-45, 0, -35}},
                                  {J::ArmR, {35, 0, 35}}, {J::Head, {15, 0, 0}}});
  Pose strike = with(standing(), {{J::Body, {-10, 0, 0}}, {J::LegR, {-65, 0, 0}}, {J::KneeR, {8, 0, 0}},
                                  {J::KneeL, {12, 0, 0}}, {J::ArmL, {25, 0, -45}}, {J::ArmR, {-40, 0, 40}},
                                  {J::Head, {10, 0, 0}}},
                     {0, 0.02f, 0});
  Pose follow = with(strike, {{J::LegR, {-85, 0, 0}}, {J::KneeR, {20, 0, 0}}, {J::Body, {-14, 0, 0}}}, {0, 0.03f, 0});
  FigureState s = boolState("kick", "Kick", {{0, standing()}, {0.22f, windUp}, {0.34f, strike}, {0.5f, follow},
                                             {0.85f, standing()}});
  s.kind = ParamKind::Trigger;
  s.loop = false;
  s.blendSeconds = 0.08f;
  return s;
}

// One step sideways, to the figure's left (side 1, towards −X) or right (−1): the leading leg
// goes out, the weight follows, the other leg closes up. The game moves the figure meanwhile.
FigureState sideStepState(std::string name, std::string trigger, float side) {
  const J lead = side > 0 ? J::LegL : J::LegR, trail = side > 0 ? J::LegR : J::LegL;
  const J leadKnee = side > 0 ? J::KneeL : J::KneeR, trailKnee = side > 0 ? J::KneeR : J::KneeL;
  Pose ready = with(standing(), {{J::Body, {10, 0, 0}}, {J::KneeL, {20, 0, 0}}, {J::KneeR, {20, 0, 0}},
                                 {J::ArmL, {-25, 0, -35}}, {J::ArmR, {-25, 0, 35}}},
                    {0, -0.03f, 0});
  Pose open = with(ready, {{lead, {0, 0, -38 * side}}, {leadKnee, {30, 0, 0}}, {trail, {0, 0, 6 * side}},
                           {J::Body, {10, 0, -10 * side}}, {J::Head, {-12, 0, 8 * side}}},
                   {-0.05f * side, 0.03f, 0});
  Pose wide = with(ready, {{lead, {0, 0, -24 * side}}, {trail, {0, 0, 24 * side}}, {J::Body, {10, 0, 6 * side}},
                           {J::Head, {-12, 0, 0}}},
                   {-0.09f * side, -0.06f, 0});
  Pose close = with(ready, {{lead, {0, 0, -6 * side}}, {trail, {0, 0, -14 * side}}, {trailKnee, {35, 0, 0}},
                            {J::Head, {-12, 0, 0}}},
                    {-0.05f * side, 0.02f, 0});
  FigureState s = boolState(std::move(name), std::move(trigger), {{0, ready}, {0.14f, open}, {0.3f, wide},
                                                                  {0.46f, close}, {0.6f, ready}});
  s.kind = ParamKind::Trigger;
  s.loop = false;
  s.blendSeconds = 0.06f;
  return s;
}

// The keeper waiting for the shot: crouched, arms out, rocking from foot to foot.
FigureState keeperReadyState() {
  Pose ready = with(standing(), {{J::Body, {14, 0, 0}}, {J::Head, {-12, 0, 0}}, {J::LegL, {-15, 0, -8}},
                                 {J::LegR, {-15, 0, 8}}, {J::KneeL, {32, 0, 0}}, {J::KneeR, {32, 0, 0}},
                                 {J::ArmL, {-35, 0, -40}}, {J::ArmR, {-35, 0, 40}}},
                    {0, -0.07f, 0});
  FigureState s = boolState("keeperReady", "noDive", {{0, ready}});
  s.cycleSeconds = 1.1f;
  s.swings = {{J::Body, {0, 0, 5}, 0, 1, {0.03f, 0, 0}}, {J::LegL, {0, 0, 5}, 0}, {J::LegR, {0, 0, 5}, 0},
              {J::Body, {0, 0, 0}, 0, 2, {0, 0.015f, 0}}};
  s.blendSeconds = 0.25f;
  s.idleLife = true;
  return s;
}

FigureStateTable makeTable() {
  FigureStateTable t;
  t.idle = idleState();
  // First match wins: short, strong actions before the walk, the walk before waiting.
  t.add(fallState());
  t.add(jumpState());
  // A keeper's dives are named as the kicker facing it sees them: "moveLeft" to the kicker's left.
  t.add(diveState("diveLeft", "moveLeft", -1));
  t.add(diveState("diveRight", "moveRight", 1));
  t.add(catchState());
  t.add(kickState());
  t.add(sideStepState("stepLeft", "StepLeft", 1));
  t.add(sideStepState("stepRight", "StepRight", -1));
  t.add(winnerState());
  t.add(waveState("haveToWave", "haveToWave", ParamKind::Bool));
  t.add(clapState());
  t.add(sadState());
  t.add(waveState("wave", "wave", ParamKind::Trigger));
  t.add(reachedCarState());
  t.add(drivingState());
  t.add(pedalState());
  t.add(runState());
  t.add(walkState("walk", "Forward", ParamKind::FloatAbove, 0.25f));
  t.add(walkState("walkFlag", "isWalking", ParamKind::Bool, 0.6f));
  t.add(waitingState());
  t.add(keeperReadyState());
  return t;
}

}  // namespace

const FigureStateTable& standardFigureStates() {
  // Built once, on the first call. Each FigurePose starts with its own copy, so a game that edits
  // a figure's table leaves this one and other figures unchanged.
  static const FigureStateTable table = makeTable();
  return table;
}

}  // namespace kt

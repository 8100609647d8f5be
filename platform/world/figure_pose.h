#pragma once
// Procedural poses for the primitive figures. Game code sets Animator parameters; FigurePose
// reads them every frame, picks the state their table names and turns it into joint angles.
// A state is data: the parameter that starts it, a few key poses, swings and a blend time, so
// a new game adds its states to the table without new code.
#include <array>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace kt {

class Animator;

// The joints of a figure; each is an object whose local rotation the pose sets.
enum class Joint { Body, Head, ArmL, ArmR, ElbowL, ElbowR, LegL, LegR, KneeL, KneeR, Count };
inline constexpr int kJointCount = static_cast<int>(Joint::Count);
const char* jointName(Joint j);

// Euler angles in degrees per joint, and an offset of the body (bob, hop, dive) in metres of a
// figure 1.2 m tall (scaled with the figure).
struct Pose {
  std::array<Vec3, kJointCount> angles{};
  Vec3 lift{};
  Vec3& operator[](Joint j) { return angles[static_cast<std::size_t>(j)]; }
  Vec3 operator[](Joint j) const { return angles[static_cast<std::size_t>(j)]; }
};
Pose blend(const Pose& a, const Pose& b, float t);
// Largest joint angle difference in degrees, or lift difference in centimetres.
float poseDistance(const Pose& a, const Pose& b);

// A pose reached `at` seconds into the state; between keys the pose eases from one to the
// next, and the last key holds.
struct PoseKey {
  float at = 0;
  Pose pose;
};

// A sine swing added on top of the keys: amplitude × sin(2π (cycles + phase)).
struct PoseSwing {
  Joint joint = Joint::Body;
  Vec3 amplitude{};
  float phase = 0;      // in cycles
  float harmonic = 1;   // 2: twice per cycle (the bob of a walk)
  Vec3 liftAmplitude{}; // moves the body instead when joint is Body
};

enum class ParamKind { Bool, Trigger, FloatAbove, IntEquals };

struct FigureState {
  std::string name{};           // for logs and tests
  std::string parameter{};      // the Animator parameter that starts it
  ParamKind kind = ParamKind::Bool;
  float threshold = 0;          // FloatAbove: value must be above; IntEquals: value must equal
  std::vector<PoseKey> keys{};  // at least one
  std::vector<PoseSwing> swings{};
  float cycleSeconds = 0;       // length of one swing cycle; 0: no swing, unless paced as below
  std::string paceParameter{};  // float parameter scaling the swing rate and size (walk speed)
  float minPace = 0.25f;        // pace never drops below this while the state runs
  std::string phaseParameter{}; // float parameter holding the swing phase in cycles (a crank's turns)
  float strideMetres = 0;       // > 0: one cycle per this much travel (of a 1.2 m figure), so the
                                // stride follows the figure's speed; full pace at one cycle a cycleSeconds
  bool loop = true;             // false: one shot, `duration` long, then back to the table
  float duration = 0;           // one shots: seconds (the keys' last time when 0)
  float blendSeconds = 0.2f;    // crossfade into this state
};

// The state table a figure reads: the first row whose parameter holds wins, the idle row
// (no parameter) when none does. One shots, once started, play to their end.
struct FigureStateTable {
  std::vector<FigureState> states;
  FigureState idle;
  void add(FigureState s) { states.push_back(std::move(s)); }
  // Rows added later take precedence over earlier ones (a game's own states over the walk).
  void addFirst(FigureState s) { states.insert(states.begin(), std::move(s)); }
  const FigureState* find(const std::string& name) const;
};

// The shared states: idle breathing, the walk, a wave, and those of the town and sports
// ground ("isReachedAtCar", "isIdle", "isfalling") and the outdoor games ("haveToWave",
// "nowClap", "isSad", "isRaceStarted", "isWinner", "Jump", "moveLeft", "moveRight",
// "catchBall", "noDive", "Kick", "StepLeft", "StepRight", "isRiding" with its "crank" phase,
// "isDriving").
const FigureStateTable& standardFigureStates();

// The pose a state shows `time` seconds after it began, `cycles` swing cycles in, at the given
// pace (0..1; swings grow with it).
Pose samplePose(const FigureState& s, float time, float cycles, float pace);

class FigurePose : public Behaviour {
  KT_BEHAVIOUR(FigurePose)
 public:
  Handle<Animator> animator;                   // the figure's own when empty
  std::array<Handle<GameObject>, kJointCount> joints;
  std::array<Vec3, kJointCount> restPositions{};
  float scale = 1;                             // figure height / 1.2 m
  FigureStateTable table = standardFigureStates();

  const Pose& current() const { return current_; }
  float speed() const { return speed_; }  // of the figure over the ground, m/s
  const std::string& stateName() const { return state_; }
  // Applies the pose to the joints (the update does this every frame).
  void apply(const Pose& p);

  void lateUpdate() override;
  void describe(Fields& f) override;

 private:
  const FigureState& chooseState(Animator& a);
  bool holds(const FigureState& s, const Animator& a) const;
  void enter(const FigureState& s, Animator& a);
  float travelled(float dt);

  std::string state_ = "idle";  // by name, so that a game may edit the table at any time
  std::string spent_;           // a one shot that ended while its flag still holds
  float stateTime_ = 0, cycles_ = 0, blendTime_ = 0, blendSeconds_ = 0;
  Pose from_, current_;
  bool posed_ = false;
  Vec3 lastAt_{};
  bool placed_ = false;
  float speed_ = 0;
};

}  // namespace kt

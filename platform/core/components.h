#pragma once
// Engine-provided behaviours: camera, sound source, animation controller.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/audio.h"
#include "platform/core/behaviour.h"
#include "platform/core/ik_goals.h"

namespace kt {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // top-left origin
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  bool operator==(const Rect&) const = default;
};

class Camera : public Behaviour {
  KT_BEHAVIOUR(Camera)
 public:
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in world units: 2D screens see 10 units
  float fieldOfView = 60;      // vertical, degrees
  float nearClip = 0.3f, farClip = 1000;
  float depth = 0;             // cameras draw in depth order
  Rect viewport{0, 0, 1, 1};   // fraction of the screen
  Color background = Color::rgb(0x9fd8ff);

  // Point at `distance` in front of the camera under a screen pixel.
  Vec3 screenToWorld(Vec2 screen, float distance, Vec2 screenSize) const;
  Vec2 worldToScreen(Vec3 world, Vec2 screenSize) const;
  // Ray from the camera through a screen pixel: origin and unit direction.
  void screenRay(Vec2 screen, Vec2 screenSize, Vec3& origin, Vec3& dir) const;
  void describe(Fields& f) override;
};

class AudioSource : public Behaviour {
  KT_BEHAVIOUR(AudioSource)
 public:
  AudioClip clip;
  bool loop = false;
  bool playOnAwake = false;
  float volume = 1;

  void play();
  void stop();
  void playOneShot(const AudioClip& c, float volumeScale = 1);
  bool isPlaying() const;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void describe(Fields& f) override;

 private:
  int source();
  int id_ = 0;
};

class Animator : public Behaviour {
  KT_BEHAVIOUR(Animator)
 public:
  void awake() override;
  std::string controller;  // the named set of poses the renderer drives
  void setBool(const std::string& k, bool v) { bools_[k] = v; }
  bool getBool(const std::string& k) const { auto it = bools_.find(k); return it != bools_.end() && it->second; }
  void setFloat(const std::string& k, float v) { floats_[k] = v; }
  float getFloat(const std::string& k) const { auto it = floats_.find(k); return it == floats_.end() ? 0.f : it->second; }
  void setInteger(const std::string& k, int v) { ints_[k] = v; }
  int getInteger(const std::string& k) const { auto it = ints_.find(k); return it == ints_.end() ? 0 : it->second; }
  void setTrigger(const std::string& k) { triggers_.insert(k); }
  void resetTrigger(const std::string& k) { triggers_.erase(k); }
  bool isTriggerSet(const std::string& k) const { return triggers_.count(k) != 0; }
  // The pose system consumes a trigger once it has acted on it.
  bool consumeTrigger(const std::string& k) { return triggers_.erase(k) != 0; }
  // Inverse-kinematics goals, world positions; weights are kept within 0..1.
  void setIKPosition(AvatarIKGoal g, Vec3 p) { ik_[g].position = p; }
  void setIKRotation(AvatarIKGoal g, Quat q) { ik_[g].rotation = q; }
  void setIKPositionWeight(AvatarIKGoal g, float w) { ik_[g].positionWeight = weight(w); }
  void setIKRotationWeight(AvatarIKGoal g, float w) { ik_[g].rotationWeight = weight(w); }
  void setLookAtPosition(Vec3 p) { ik_.lookAt = p; }
  void setLookAtWeight(float w) { ik_.lookAtWeight = weight(w); }
  const IKGoals& ikGoals() const { return ik_; }

 private:
  std::unordered_map<std::string, bool> bools_;
  std::unordered_map<std::string, float> floats_;
  std::unordered_map<std::string, int> ints_;
  std::unordered_set<std::string> triggers_;
  IKGoals ik_;
  static float weight(float w) { return w > 0 ? (w < 1 ? w : 1.f) : 0.f; }
};

}  // namespace kt

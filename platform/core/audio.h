#pragma once
// The sound model: clips by name, sources, one global volume, a master mute, and speech. A
// back end plays them (the silent one of headless runs plays nothing); the tap in front of
// every back end writes down what was asked, for tests and the scripted mode.
//
// The global volume belongs to the screens (they set it to 1 when they start and to 0 while
// they leave). The master mute belongs to the parent's sound switch: while it is on nothing
// is heard, whatever the global volume, and the screens' volume writes leave it alone.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kt {

struct AudioClip {
  std::string name;  // "" = no clip
  bool operator==(const AudioClip&) const = default;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual int createSource() = 0;
  virtual void destroySource(int source) = 0;
  virtual void playOneShot(int source, const std::string& clip, float volume) = 0;
  virtual void play(int source, const std::string& clip, bool loop, float volume) = 0;
  virtual void stop(int source) = 0;
  virtual bool isPlaying(int source) const = 0;
  virtual void setSourceVolume(int source, float volume) = 0;
  virtual void setGlobalVolume(float volume) = 0;
  virtual float globalVolume() const = 0;
  virtual void setMasterMute(bool muted) = 0;
  virtual bool masterMute() const = 0;
  virtual void speak(const std::string& text) = 0;
  virtual void update(double /*unscaledTime*/) {}
};

// The silent back end of headless runs: nothing sounds, a clip "plays" for a nominal second.
class SilentAudio final : public AudioBackend {
 public:
  int createSource() override { return nextSource_++; }
  void destroySource(int source) override { playing_.erase(source); }
  void playOneShot(int source, const std::string& clip, float volume) override;
  void play(int source, const std::string& clip, bool loop, float volume) override;
  void stop(int source) override { playing_.erase(source); }
  bool isPlaying(int source) const override;
  void setSourceVolume(int, float) override {}
  void setGlobalVolume(float v) override { global_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
  float globalVolume() const override { return global_; }
  void setMasterMute(bool muted) override { muted_ = muted; }
  bool masterMute() const override { return muted_; }
  void speak(const std::string&) override {}
  void update(double unscaledTime) override { now_ = unscaledTime; }
  static constexpr double kNominalClipSeconds = 1.0;

 private:
  struct Playing { bool loop; double until; };
  std::unordered_map<int, Playing> playing_;
  float global_ = 1;
  bool muted_ = false;
  double now_ = 0;
  int nextSource_ = 1;
};

// Notes down every request on its way to the real back end, so that tests and the scripted
// mode can ask what was played and said, whatever the back end is.
class AudioTap final : public AudioBackend {
 public:
  struct Played {
    std::string clip;
    int source;
    float volume;        // the source's volume times the one-shot scale
    float globalVolume;  // the global volume when it started
    bool loop;
    bool muted = false;  // the master mute was on when it started: played, but silent
    bool audible() const { return !muted && volume > 0 && globalVolume > 0; }
  };
  explicit AudioTap(std::unique_ptr<AudioBackend> inner) : inner_(std::move(inner)) {}
  AudioBackend& inner() { return *inner_; }

  int createSource() override { return inner_->createSource(); }
  void destroySource(int s) override { inner_->destroySource(s); }
  void playOneShot(int s, const std::string& clip, float volume) override {
    played_.push_back({clip, s, volume, inner_->globalVolume(), false, inner_->masterMute()});
    inner_->playOneShot(s, clip, volume);
  }
  void play(int s, const std::string& clip, bool loop, float volume) override {
    played_.push_back({clip, s, volume, inner_->globalVolume(), loop, inner_->masterMute()});
    inner_->play(s, clip, loop, volume);
  }
  void stop(int s) override { inner_->stop(s); }
  bool isPlaying(int s) const override { return inner_->isPlaying(s); }
  void setSourceVolume(int s, float v) override { inner_->setSourceVolume(s, v); }
  void setGlobalVolume(float v) override { inner_->setGlobalVolume(v); }
  float globalVolume() const override { return inner_->globalVolume(); }
  void setMasterMute(bool muted) override { inner_->setMasterMute(muted); }
  bool masterMute() const override { return inner_->masterMute(); }
  void speak(const std::string& text) override {
    said_.push_back(text);
    saidMuted_.push_back(inner_->masterMute());
    inner_->speak(text);
  }
  void update(double t) override { inner_->update(t); }

  const std::vector<Played>& played() const { return played_; }
  const std::vector<std::string>& said() const { return said_; }
  // One flag per entry of said(): the master mute was on when it was asked for.
  const std::vector<bool>& saidMuted() const { return saidMuted_; }

 private:
  std::unique_ptr<AudioBackend> inner_;
  std::vector<Played> played_;
  std::vector<std::string> said_;
  std::vector<bool> saidMuted_;
};

}  // namespace kt

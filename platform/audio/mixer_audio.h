#pragma once
// The desktop sound back end: SDL2_mixer channels playing clips made at start-up by the
// synthesiser, and Flite speech made on a worker thread and played on its own channel.
// Every mixer call happens on the thread that calls this object (the main thread).
// The clips are made on background threads started by open(), so the first frame does not
// wait for them; a clip asked for before it is ready is skipped without a word.
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/flite_speech.h"
#include "platform/audio/speech_queue.h"
#include "platform/audio/speech_worker.h"
#include "platform/core/audio.h"

struct Mix_Chunk;

namespace kt {

class MixerAudio final : public AudioBackend {
 public:
  using Log = std::function<void(const std::string&)>;

  // Opens the sound device, falling back to a silent dummy device with one log line; always
  // returns a working object (without any device it plays nothing and says nothing).
  static std::unique_ptr<MixerAudio> open(Log log);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  int createSource() override;
  void destroySource(int source) override;
  // Plays over anything else; `volume` is the final level (source volume times the scale).
  void playOneShot(int source, const std::string& clip, float volume) override;
  // Replaces what play() started on the source before; one-shots go on.
  void play(int source, const std::string& clip, bool loop, float volume) override;
  // Stops everything on the source, one-shots included.
  void stop(int source) override;
  bool isPlaying(int source) const override;
  // Applies to what play() started; one-shots keep the level they were given.
  void setSourceVolume(int source, float volume) override;
  void setGlobalVolume(float volume) override;
  float globalVolume() const override { return global_; }
  // Every channel, speech included, goes to level 0 while muted; sounds keep playing, so
  // the music is where it would be when the mute comes off.
  void setMasterMute(bool muted) override;
  bool masterMute() const override { return muted_; }
  void speak(const std::string& text) override;
  void update(double unscaledTime) override;

  // Whether the clip exists (while the clips are being made: whether it will).
  bool hasClip(const std::string& name) const;
  std::vector<std::string> clipNames() const;
  // Every clip is made and playable (true without a device: there is nothing to make).
  bool clipsReady();
  // Blocks until clipsReady().
  void waitForClips();
  // The level the mixer applies now, 0..128: the loudest playing channel of the source, or -1.
  int mixerVolume(int source) const;
  int speechMixerVolume() const;
  // A prompt is waiting, being made or speaking.
  bool speaking() const;
  bool hasDevice() const { return format_.rate > 0; }
  bool silentDevice() const { return format_.dummy || !hasDevice(); }
  // From open() until the last clip was made, or 0 while they are being made.
  double clipGenerationMs() const { return generationMs_; }

  static constexpr int kMixerChannels = 32;
  static constexpr int kSpeechChannel = 0;  // reserved: clips never land on it

 private:
  struct Clip {
    std::vector<std::int16_t> pcm;  // owned here; the chunk only points at it
    Mix_Chunk* chunk = nullptr;
  };
  struct Voice {  // who owns a mixer channel and at what level
    int source = 0;
    bool main = false;  // started by play(), not playOneShot()
    bool loop = false;
    float volume = 1;
    std::uint64_t started = 0;
  };

  struct MadeClips {
    std::vector<std::pair<std::string, std::vector<std::int16_t>>> pcm;
    double ms = 0;  // since open()
  };
  MixerAudio(Log log, MixerFormat format);
  void startClips();
  void adoptClips(MadeClips made);
  void takeClipsIfMade();
  const Clip* findClip(const std::string& name);
  bool knownSource(int source);
  int freeChannel();
  void startOn(int channel, const Clip& clip, Voice voice);
  int levelOf(float volume) const;
  void applyLevels();
  void noteSpeechEnded();
  void startSpeech(std::vector<std::int16_t> pcm);
  void freeSpeech();

  Log log_;
  MixerFormat format_;
  float global_ = 1;
  bool muted_ = false;
  double generationMs_ = 0;
  std::unordered_map<std::string, Clip> clips_;
  std::future<MadeClips> making_;  // valid until the clips are taken in
  std::unordered_map<int, float> sources_;  // id -> volume
  int nextSource_ = 1;
  std::vector<Voice> voices_ = std::vector<Voice>(kMixerChannels);
  std::uint64_t serial_ = 0;
  std::unordered_set<std::string> warnedClips_;
  std::unordered_set<int> warnedSources_;
  bool warnedBusy_ = false;

  SpeechQueue speech_;
  std::vector<std::int16_t> speechPcm_;
  Mix_Chunk* speechChunk_ = nullptr;
  FliteSpeech flite_;                     // used only on the worker thread
  std::unique_ptr<SpeechWorker> worker_;  // after flite_: joined before the voice goes
};

}  // namespace kt

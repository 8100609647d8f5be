/*
 * Plays clips and spoken prompts through SDL2_mixer, with all mixer state kept on the calling
 * thread. Opening the device starts two background jobs: one renders the clip catalogue into a
 * future, the other turns prompts into samples. Finished clips are taken in when a clip is looked
 * up, on clipsReady(), waitForClips() or update(). Clip playback picks a channel from 1 to 31 and
 * records its owner in voices_, which stop, volume and query calls search by source id. Speech
 * starts only from update(), so that must be called regularly for prompts to be heard.
 */
#include "platform/audio/mixer_audio.h"

#include <SDL_mixer.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <system_error>

#include "platform/audio/clip_catalogue.h"
#include "platform/audio/levels.h"
#include "platform/audio/pcm.h"

namespace kt {

namespace {

float clamp01(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; }  // NaN reads as 0

std::vector<std::int16_t> speechToMixer(FliteSpeech& flite, const std::string& text, int rate, int channels) {
  return levelSpeech(flite.synthesise(text), rate, channels);
}

// The chunk borrows the vector's memory without copying it, so the vector must outlive the chunk
// and must not reallocate while it is in use.
Mix_Chunk* chunkOver(std::vector<std::int16_t>& pcm) {
  if (pcm.empty()) return nullptr;
  return Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm.data()),
                           static_cast<Uint32>(pcm.size() * sizeof(std::int16_t)));
}

}  // namespace

// The constructor is private, so std::make_unique cannot reach it. The log is lent to the device
// opening first and moved only afterwards.
std::unique_ptr<MixerAudio> MixerAudio::open(Log log) {
  std::optional<MixerFormat> format = openMixerDevice(log);
  return std::unique_ptr<MixerAudio>(new MixerAudio(std::move(log), format.value_or(MixerFormat{})));
}

MixerAudio::MixerAudio(Log log, MixerFormat format) : log_(std::move(log)), format_(format) {
  if (!hasDevice()) return;
  Mix_AllocateChannels(kMixerChannels);
  Mix_ReserveChannels(1);  // channel 0 is speech's alone
  startClips();
  const int rate = format_.rate;
  const int channels = format_.channels;
  worker_ = std::make_unique<SpeechWorker>(
      [this, rate, channels](const std::string& text) { return speechToMixer(flite_, text, rate, channels); });
}

// The worker goes first because its callback uses flite_. Clip rendering is waited for even though
// its result is then dropped. Channels are halted before their chunks are freed, and the device
// closes last because freeing chunks is still mixer work.
MixerAudio::~MixerAudio() {
  worker_.reset();
  if (making_.valid()) making_.wait();
  if (!hasDevice()) return;
  Mix_HaltChannel(-1);
  freeSpeech();
  for (auto& [name, clip] : clips_) Mix_FreeChunk(clip.chunk);
  clips_.clear();
  closeMixerDevice();
}

void MixerAudio::startClips() {
  const auto t0 = std::chrono::steady_clock::now();
  const int rate = format_.rate, channels = format_.channels;
  // Captures only values and touches no member, so it can run beside the main thread without a
  // lock; the result comes back through the future.
  auto make = [t0, rate, channels](bool background) {
    // Behind the frames in the queue for a core: on a two-core machine the first frame and the
    // clips share the processor. Threads started from here inherit it.
    if (background) setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
    MadeClips out;
    for (ClipPcm& c : renderCatalogue(rate)) out.pcm.emplace_back(c.name, toS16Interleaved(c.signal.samples, channels));
    out.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return out;
  };
  try {
    making_ = std::async(std::launch::async, make, true);
  } catch (const std::system_error&) {  // no thread to spare: make them now
    // making_ stays invalid on this path, so clipsReady() is true as soon as the constructor
    // returns. Passing false keeps the calling thread at its normal priority.
    adoptClips(make(false));
  }
}

// Runs on the calling thread, since making chunks is a mixer call. A clip that fails to load is
// logged and left out, and hasClip() then answers false for it.
void MixerAudio::adoptClips(MadeClips made) {
  for (auto& [name, pcm] : made.pcm) {
    Clip clip;
    clip.pcm = std::move(pcm);
    clip.chunk = chunkOver(clip.pcm);
    if (clip.chunk == nullptr) {
      if (log_) log_("audio: could not load clip '" + name + "': " + Mix_GetError());
      continue;
    }
    // The chunk points into the vector's buffer, which moving the vector keeps in place.
    clips_.emplace(name, std::move(clip));
  }
  generationMs_ = made.ms;
}

void MixerAudio::takeClipsIfMade() {
  // A wait of zero only polls. get() leaves the future invalid, and that is what the other methods
  // read as "the clips are in".
  if (making_.valid() && making_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    adoptClips(making_.get());
}

bool MixerAudio::clipsReady() {
  takeClipsIfMade();
  return !making_.valid();
}

void MixerAudio::waitForClips() {
  if (making_.valid()) adoptClips(making_.get());
}

const MixerAudio::Clip* MixerAudio::findClip(const std::string& name) {
  takeClipsIfMade();
  if (auto it = clips_.find(name); it != clips_.end()) return &it->second;
  // Still being made: this one sound is skipped, quietly.
  if (making_.valid() && hasClip(name)) return nullptr;
  // insert().second is true only the first time a name is seen, so a scene asking on every frame
  // logs one line.
  if (warnedClips_.insert(name).second && log_) log_("audio: unknown clip '" + name + "', nothing plays");
  return nullptr;
}

bool MixerAudio::knownSource(int source) {
  if (sources_.count(source) != 0) return true;
  if (warnedSources_.insert(source).second && log_)
    log_("audio: unknown sound source " + std::to_string(source) + ", nothing plays");
  return false;
}

int MixerAudio::createSource() {
  // Ids count up from 1 and are not reused; 0 is left to mean a channel without an owner in
  // voices_.
  const int id = nextSource_++;
  sources_[id] = 1;
  return id;
}

void MixerAudio::destroySource(int source) {
  if (sources_.count(source) == 0) return;
  // Must come before the erase: the channels are silenced while the id is still known, so no loop
  // is left running without a source to stop it.
  stop(source);
  sources_.erase(source);
}

// Whether a channel is free is asked of the mixer, not of voices_, because a clip that ends by
// itself leaves its old record behind. If all are busy and the one-shots were started as numbers
// 7, 12 and 9, number 7 is cut. The result is -1 only when every channel holds a loop.
int MixerAudio::freeChannel() {
  for (int ch = 1; ch < kMixerChannels; ++ch)
    if (Mix_Playing(ch) == 0) return ch;
  // All busy: the oldest one-shot gives way; loops (music, engines) are never cut.
  int oldest = -1;
  for (int ch = 1; ch < kMixerChannels; ++ch)
    if (!voices_[ch].loop && (oldest < 0 || voices_[ch].started < voices_[oldest].started)) oldest = ch;
  if (oldest < 0) {
    if (!warnedBusy_ && log_) log_("audio: every sound channel holds a loop; a sound was skipped");
    warnedBusy_ = true;
    return -1;
  }
  Mix_HaltChannel(oldest);
  return oldest;
}

int MixerAudio::levelOf(float volume) const {
  if (muted_) return 0;
  // Half volume under a half global volume gives 0.5 * 0.5 * 128 = 32.
  return static_cast<int>(std::lround(clamp01(volume) * global_ * MIX_MAX_VOLUME));
}

// The serial number orders the starts for freeChannel(), so callers pass 0 for it. If playing
// fails the record is wiped, and the channel no longer counts as the source's.
void MixerAudio::startOn(int channel, const Clip& clip, Voice voice) {
  voice.started = ++serial_;
  voices_[channel] = voice;
  Mix_Volume(channel, levelOf(voice.volume));  // before playing, so no blip at an old level
  if (Mix_PlayChannel(channel, clip.chunk, voice.loop ? -1 : 0) < 0) {
    voices_[channel] = Voice{};
    if (log_) log_(std::string("audio: could not play a clip: ") + Mix_GetError());
  }
}

void MixerAudio::playOneShot(int source, const std::string& clip, float volume) {
  if (!hasDevice() || clip.empty() || !knownSource(source)) return;
  const Clip* c = findClip(clip);
  if (c == nullptr) return;
  const int ch = freeChannel();
  if (ch < 0) return;
  startOn(ch, *c, Voice{source, false, false, clamp01(volume), 0});
}

// The new volume is stored and the old main sound halted before the clip is looked up. An empty,
// unknown or unfinished clip therefore leaves the source's main sound silent, while its one-shots
// go on.
void MixerAudio::play(int source, const std::string& clip, bool loop, float volume) {
  if (!hasDevice() || !knownSource(source)) return;
  sources_[source] = clamp01(volume);
  for (int ch = 1; ch < kMixerChannels; ++ch) {
    if (voices_[ch].source == source && voices_[ch].main) {
      Mix_HaltChannel(ch);
      voices_[ch] = Voice{};
    }
  }
  if (clip.empty()) return;
  const Clip* c = findClip(clip);
  if (c == nullptr) return;
  const int ch = freeChannel();
  if (ch < 0) return;
  startOn(ch, *c, Voice{source, true, loop, clamp01(volume), 0});
}

void MixerAudio::stop(int source) {
  if (!hasDevice()) return;
  for (int ch = 1; ch < kMixerChannels; ++ch) {
    if (voices_[ch].source == source) {
      Mix_HaltChannel(ch);
      voices_[ch] = Voice{};
    }
  }
}

// A voice record outlives its sound, so a matching source is not enough: the mixer must also
// report the channel as playing.
bool MixerAudio::isPlaying(int source) const {
  if (!hasDevice() || source == 0) return false;
  for (int ch = 1; ch < kMixerChannels; ++ch)
    if (voices_[ch].source == source && Mix_Playing(ch) != 0) return true;
  return false;
}

void MixerAudio::setSourceVolume(int source, float volume) {
  if (!hasDevice() || !knownSource(source)) return;
  const float v = clamp01(volume);
  sources_[source] = v;
  for (int ch = 1; ch < kMixerChannels; ++ch) {
    if (voices_[ch].source == source && voices_[ch].main) {
      voices_[ch].volume = v;
      Mix_Volume(ch, levelOf(v));
    }
  }
}

void MixerAudio::setGlobalVolume(float volume) {
  global_ = clamp01(volume);
  applyLevels();
}

void MixerAudio::setMasterMute(bool muted) {
  muted_ = muted;
  applyLevels();
}

void MixerAudio::applyLevels() {
  if (!hasDevice()) return;
  // Every channel carries its own level, so the global one reaches music and speech alike.
  for (int ch = 1; ch < kMixerChannels; ++ch) Mix_Volume(ch, levelOf(voices_[ch].volume));
  // Speech has no volume of its own and plays at full level times the global one: a global volume
  // of 0.5 gives 64.
  Mix_Volume(kSpeechChannel, levelOf(1));
}

int MixerAudio::mixerVolume(int source) const {
  if (!hasDevice() || source == 0) return -1;
  int level = -1;
  for (int ch = 1; ch < kMixerChannels; ++ch)
    if (voices_[ch].source == source && Mix_Playing(ch) != 0) level = std::max(level, Mix_Volume(ch, -1));
  return level;
}

int MixerAudio::speechMixerVolume() const {
  return hasDevice() ? Mix_Volume(kSpeechChannel, -1) : -1;
}

bool MixerAudio::speaking() const {
  if (!hasDevice()) return false;
  return !speech_.idle() || Mix_Playing(kSpeechChannel) != 0;
}

// The end of a prompt is found by polling: the queue still holds a text as being spoken while the
// speech channel has gone quiet.
void MixerAudio::noteSpeechEnded() {
  if (!speech_.speakingText().empty() && Mix_Playing(kSpeechChannel) == 0) speech_.playbackEnded();
}

void MixerAudio::speak(const std::string& text) {
  if (!hasDevice() || !worker_) return;
  noteSpeechEnded();
  // An id of 0 means there is nothing to hand to the worker for this request.
  const std::uint64_t id = speech_.request(text);
  if (id != 0) worker_->submit(id, text);
}

void MixerAudio::update(double) {
  if (!hasDevice()) return;
  takeClipsIfMade();
  if (!worker_) return;
  // Noting the end of the last prompt before takeReady() lets a waiting one start in this same
  // update.
  noteSpeechEnded();
  for (SpeechWorker::Result& r : worker_->takeFinished()) speech_.finished(r.id, std::move(r.pcm));
  if (std::optional<std::vector<std::int16_t>> pcm = speech_.takeReady()) startSpeech(std::move(*pcm));
}

void MixerAudio::freeSpeech() {
  // The chunk points into speechPcm_, so it is freed before the buffer is cleared or replaced.
  if (speechChunk_ != nullptr) Mix_FreeChunk(speechChunk_);
  speechChunk_ = nullptr;
  speechPcm_.clear();
}

void MixerAudio::startSpeech(std::vector<std::int16_t> pcm) {
  Mix_HaltChannel(kSpeechChannel);  // already quiet; makes freeing the old buffer safe
  freeSpeech();
  speechPcm_ = std::move(pcm);
  speechChunk_ = chunkOver(speechPcm_);
  Mix_Volume(kSpeechChannel, levelOf(1));
  // An empty buffer gives no chunk and is treated like a failed start: the queue is told at once
  // that playback is over.
  if (speechChunk_ == nullptr || Mix_PlayChannel(kSpeechChannel, speechChunk_, 0) < 0) {
    if (log_) log_(std::string("audio: could not play speech: ") + Mix_GetError());
    speech_.playbackEnded();
  }
}

bool MixerAudio::hasClip(const std::string& name) const {
  // Once the clips are in, only those that loaded count. Until then, or without a device, the
  // catalogue's names give the answer.
  if (hasDevice() && !making_.valid()) return clips_.count(name) != 0;
  const auto& names = clipCatalogueNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<std::string> MixerAudio::clipNames() const {
  std::vector<std::string> out;
  for (std::string_view n : clipCatalogueNames())
    if (hasClip(std::string(n))) out.emplace_back(n);
  return out;
}

}  // namespace kt

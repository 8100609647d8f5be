/*
 * Sounds are rendered into their own buffers first and then added into a Signal at a given time. A
 * tone is built in passes: a running phase per sample, the partials summed over it, then the
 * envelope. Noise goes through a swept filter one sample at a time, with its state carried along.
 * The note sequencer renders through the tone path and mixes each result at its beat. Mixing only
 * adds and does not clip, so levels are settled afterwards by normalise().
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace kt::synth {

namespace {

// floor() without a library call on plain x86-64 (no SSE4.1 rounding instruction).
inline double floorFast(double x) {
  // The cast truncates toward zero, which is one too high for negative fractions: -0.25 becomes 0,
  // is found greater than x, and is lowered to -1.
  const auto i = static_cast<double>(static_cast<std::int64_t>(x));
  return i > x ? i - 1 : i;
}

inline float triangleCycles(double phase) {
  // The quarter-cycle shift lines the triangle up with the sine: phase 0 gives 0 and phase 0.25
  // gives the peak of 1.
  double x = phase - 0.25;
  x -= floorFast(x);
  return static_cast<float>(4.0 * std::fabs(x - 0.5) - 1.0);
}

float beforeRelease(const Envelope& e, float t) {
  // The argument runs from 0.25 to 0.75 cycles, from the sine's top to its bottom, so the level
  // climbs from 0 to 1 with flat ends. With a zero attack this branch is skipped, and so is its
  // division.
  if (t < e.attack) return 0.5f - 0.5f * sineCycles(t / e.attack * 0.5 + 0.25);
  t -= e.attack;
  if (t < e.decay) {
    float u = 1 - t / e.decay;
    return e.sustain + (1 - e.sustain) * u * u;
  }
  return e.sustain;
}

// Multiplies by the envelope a segment at a time (no per-sample branching on the phase).
void applyEnvelope(std::vector<float>& v, const Envelope& e, float held, float gain, double rate) {
  const std::size_t n = v.size();
  const auto at = [&](float seconds) { return std::min(n, static_cast<std::size_t>(std::max(0.f, seconds) * rate)); };
  const std::size_t heldEnd = at(held);
  // Both bounds stop at heldEnd, so a note shorter than its attack or decay goes straight into the
  // release.
  const std::size_t attackEnd = std::min(heldEnd, at(e.attack));
  const std::size_t decayEnd = std::min(heldEnd, at(e.attack + e.decay));
  const double dt = 1.0 / rate;
  std::size_t i = 0;
  for (; i < attackEnd; ++i) v[i] *= gain * (0.5f - 0.5f * sineCycles(static_cast<double>(i) * dt / e.attack * 0.5 + 0.25));
  for (; i < decayEnd; ++i) {
    const float u = 1.f - static_cast<float>((static_cast<double>(i) * dt - e.attack) / e.decay);
    v[i] *= gain * (e.sustain + (1 - e.sustain) * u * u);
  }
  for (; i < heldEnd; ++i) v[i] *= gain * e.sustain;
  // The release fades from the level actually reached, which avoids a jump. With an attack of 0.1
  // s and a note held 0.05 s, that level is 0.5 times the gain.
  const float level = gain * beforeRelease(e, held);
  for (; i < n; ++i) {
    const double r = static_cast<double>(i) * dt - held;
    v[i] *= r >= e.release ? 0.f : level * (0.5f + 0.5f * sineCycles(r / e.release * 0.5 + 0.25));
  }
}

}  // namespace

Signal Signal::ofSeconds(int rate, double seconds, bool wrap) {
  Signal s;
  s.rate = rate;
  s.wrap = wrap;
  s.samples.assign(static_cast<std::size_t>(std::max(0L, std::lround(seconds * rate))), 0.f);
  return s;
}

float NoiseSource::next() {
  // The state must not be zero: shifts and xors would keep it at zero for good, and the output
  // would be a constant -1.
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return static_cast<float>(state) * (2.0f / 4294967296.0f) - 1.0f;
}

// Note 69 is 440 Hz and 12 semitones double the pitch, so note 81 gives 880 Hz.
float midiToHz(float midi) { return 440.f * std::exp2((midi - 69.f) / 12.f); }

float sineCycles(double phase) {
  // Parabola through one period, then a correction pass (max error about 0.1%).
  const double x = phase - floorFast(phase + 0.5);  // -0.5 .. 0.5
  double y = 8.0 * x - 16.0 * x * std::fabs(x);
  // The correction is zero where y is 0, 1 or -1, so crossings and peaks stay put and only the
  // curve between them moves. At a twelfth of a cycle, 0.5556 becomes 0.5.
  y = 0.225 * (y * std::fabs(y) - y) + y;
  return static_cast<float>(y);
}

float envelopeAt(const Envelope& e, float t, float held) {
  if (t < 0) return 0;
  if (t < held) return beforeRelease(e, t);
  const float r = t - held;
  if (r >= e.release) return 0;
  return beforeRelease(e, held) * (0.5f + 0.5f * sineCycles(r / e.release * 0.5 + 0.25));
}

float envelopeLength(const Envelope& e, float held) { return std::max(0.f, held) + e.release; }

std::vector<float> renderTone(const Tone& tone, int sampleRate) {
  if (sampleRate <= 0 || tone.hz <= 0 || tone.seconds < 0) return {};
  const double rate = sampleRate;
  const auto count = static_cast<std::size_t>(envelopeLength(tone.env, tone.seconds) * rate);
  if (count == 0) return {};
  const auto held = static_cast<std::size_t>(tone.seconds * rate);
  const bool glide = tone.endHz > 0 && tone.seconds > 0;
  // The pitch is multiplied by this once per held sample, so the steps together cover the whole
  // ratio. An octave up over one second at 44100 Hz uses 2^(1/44100).
  const double glideStep = glide ? std::pow(tone.endHz / tone.hz, 1.0 / (tone.seconds * rate)) : 1.0;

  // Separate passes (pitch, then each partial, then the envelope) keep the loops tight.
  std::vector<double> phase(count);
  double p = 0, hz = tone.hz, topHz = tone.hz;
  for (std::size_t i = 0; i < count; ++i) {
    double f = hz;
    if (tone.vibratoDepth > 0) f *= 1.0 + tone.vibratoDepth * sineCycles(tone.vibratoHz * (static_cast<double>(i) / rate));
    // Phase is accumulated in cycles instead of computed as pitch times time, so the wave stays
    // continuous while glide and vibrato change the pitch.
    p += f / rate;
    phase[i] = p;
    // The glide stops with the held part; the release keeps the pitch reached.
    if (glide && i < held) hz *= glideStep;
    topHz = std::max(topHz, f);
  }
  std::vector<float> voice(count, 0.f);
  const Partial single{};
  const Partial* first = tone.partials.empty() ? &single : tone.partials.data();
  const std::size_t partials = tone.partials.empty() ? 1 : tone.partials.size();
  for (std::size_t k = 0; k < partials; ++k) {
    const Partial& part = first[k];
    // Judged by the highest pitch the tone touches, and the partial is left out for its whole
    // length. At 44100 Hz, a top pitch of 8000 Hz with ratio 3 would need 24000 Hz, over the 22050
    // Hz limit.
    if (topHz * part.ratio >= rate * 0.5) continue;  // above what the rate can carry
    const double ratio = part.ratio;
    // Per-sample factor for the partial's own fade: a decay of 2 leaves about 0.135 of the gain
    // after one second.
    const auto fall = static_cast<float>(std::exp(-part.decayPerSecond / rate));
    float amp = part.gain;
    if (tone.wave == Wave::Triangle) {
      for (std::size_t i = 0; i < count; ++i, amp *= fall) voice[i] += amp * triangleCycles(phase[i] * ratio);
    } else {
      for (std::size_t i = 0; i < count; ++i, amp *= fall) voice[i] += amp * sineCycles(phase[i] * ratio);
    }
  }
  applyEnvelope(voice, tone.env, tone.seconds, tone.gain, rate);
  return voice;
}

void mixIn(Signal& out, double atSeconds, const std::vector<float>& sound) {
  const auto size = static_cast<std::int64_t>(out.samples.size());
  if (size == 0 || sound.empty()) return;
  std::int64_t at = std::llround(atSeconds * out.rate);
  std::size_t from = 0;
  if (at < 0) {
    if (!out.wrap) {
      // Without wrapping, the part of the sound that falls before time zero is skipped and the
      // rest keeps its timing.
      from = static_cast<std::size_t>(-at);
      at = 0;
    } else {
      // The remainder of a negative number is negative in C++, hence the second step: with size
      // 100, -130 becomes -30, then 70.
      at = ((at % size) + size) % size;
    }
  }
  // Copy in contiguous runs; a loop starts a new run at its beginning.
  while (from < sound.size() && at < size) {
    // A sound longer than the loop goes round more than once. With size 100, start 70 and 250
    // samples, the runs are 30, 100, 100 and 20.
    const auto run = std::min<std::size_t>(sound.size() - from, static_cast<std::size_t>(size - at));
    float* dst = out.samples.data() + at;
    const float* src = sound.data() + from;
    for (std::size_t i = 0; i < run; ++i) dst[i] += src[i];
    from += run;
    at = 0;
    if (!out.wrap) break;
  }
}

void addTone(Signal& out, double atSeconds, const Tone& tone) {
  mixIn(out, atSeconds, renderTone(tone, out.rate));
}

std::vector<float> renderNoise(const Noise& noise, int sampleRate, NoiseSource& rng) {
  if (sampleRate <= 0 || noise.seconds < 0) return {};
  const double rate = sampleRate;
  const double maxHz = rate / 6;  // keeps the filter stable
  const double startHz = std::clamp<double>(noise.startHz, 20, maxHz);
  const double endHz = std::clamp<double>(noise.endHz, 20, maxHz);
  const auto count = static_cast<std::size_t>(envelopeLength(noise.env, noise.seconds) * rate);
  std::vector<float> sound(count);
  const double sweep = noise.seconds > 0 ? std::pow(endHz / startHz, 1.0 / (noise.seconds * rate)) : 1.0;
  const float damping = std::clamp(2.f - noise.resonance, 0.1f, 2.f);
  double hz = startHz;
  float low = 0, band = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(static_cast<double>(i) / rate);
    // This is 2*sin(pi*hz/rate). At the maxHz limit of rate / 6 the sine is 0.5, so f does not go
    // above about 1.
    const float f = 2.f * sineCycles(hz / (2 * rate));
    // Each sample draws one number from the caller's source, so the order in which noises are
    // rendered affects how each one comes out.
    const float in = rng.next();
    // The order matters: low uses the previous sample's band, high uses the new low, and band is
    // updated last from that high.
    low += f * band;
    const float high = in - low - damping * band;
    band += f * high;
    const float v = noise.filter == Filter::LowPass ? low : noise.filter == Filter::HighPass ? high : band;
    sound[i] = v * noise.gain * envelopeAt(noise.env, t, noise.seconds);
    // Limiting in the direction of the sweep lands hz exactly on endHz, where it holds through the
    // release.
    if (hz != endHz) hz = sweep > 1 ? std::min(hz * sweep, endHz) : std::max(hz * sweep, endHz);
  }
  return sound;
}

void addNoise(Signal& out, double atSeconds, const Noise& noise, NoiseSource& rng) {
  mixIn(out, atSeconds, renderNoise(noise, out.rate, rng));
}

void addNotes(Signal& out, float bpm, const std::vector<Note>& notes, const Tone& instrument,
              float transposeSemitones) {
  if (bpm <= 0) return;
  const float secondsPerBeat = 60.f / bpm;
  // Songs repeat notes a lot (chords, bass); each distinct note is rendered once.
  std::map<std::tuple<int, float, float>, std::vector<float>> rendered;
  Tone tone = instrument;
  for (const Note& n : notes) {
    // The key leaves out the start beat, since that only affects where the sound is mixed. Tempo,
    // instrument and transposition are fixed for the call, so they need no place in it.
    auto [it, fresh] = rendered.try_emplace({n.midi, n.beats, n.gain});
    if (fresh) {
      tone.hz = midiToHz(static_cast<float>(n.midi) + transposeSemitones);
      tone.seconds = n.beats * secondsPerBeat;
      tone.gain = instrument.gain * n.gain;
      it->second = renderTone(tone, out.rate);
    }
    mixIn(out, n.beat * secondsPerBeat, it->second);
  }
}

float peak(const Signal& s) {
  float p = 0;
  for (float v : s.samples) p = std::max(p, std::fabs(v));
  return p;
}

void normalise(Signal& s, float target) {
  const float p = peak(s);
  if (p <= 0) return;
  // Quiet signals are raised as well as loud ones lowered: a peak of 0.25 with a target of 0.5
  // doubles every sample.
  const float k = target / p;
  for (float& v : s.samples) v *= k;
}

}  // namespace kt::synth

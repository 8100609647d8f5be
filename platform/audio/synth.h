#pragma once
// A tiny synthesiser for the game's own sounds: tones with soft envelopes, pitch glides and
// vibrato, filtered noise bursts, and a note sequencer. Everything renders into mono float
// signals; a looping signal folds anything written past its end back to its start, so a loop
// joins without a seam.
#include <cstdint>
#include <vector>

namespace kt::synth {

struct Signal {
  int rate = 44100;
  bool wrap = false;  // writes past the end continue at the start (seamless loops)
  std::vector<float> samples;

  static Signal ofSeconds(int rate, double seconds, bool wrap = false);
  double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0; }
};

// Attack and release are raised-cosine shaped; decay falls to the sustain level.
struct Envelope {
  float attack = 0.005f;   // seconds
  float decay = 0.08f;     // seconds
  float sustain = 0.7f;    // level 0..1
  float release = 0.08f;   // seconds
};

// One partial of a tone: a sine at `ratio` times the tone's pitch, with its own decay.
struct Partial {
  float ratio = 1;
  float gain = 1;
  float decayPerSecond = 0;  // 0 = lasts as long as the envelope
};

enum class Wave { Sine, Triangle };

struct Tone {
  Wave wave = Wave::Sine;
  float hz = 440;
  float endHz = 0;          // 0 = no glide; otherwise glides exponentially over `seconds`
  float seconds = 0.2f;     // held time before the release starts
  float gain = 0.5f;
  Envelope env;
  float vibratoHz = 0;
  float vibratoDepth = 0;   // fraction of the pitch
  std::vector<Partial> partials;  // empty = one partial at the pitch (Sine only)
};

enum class Filter { LowPass, BandPass, HighPass };

struct Noise {
  float seconds = 0.3f;
  float gain = 0.3f;
  Envelope env;
  Filter filter = Filter::BandPass;
  float startHz = 800;
  float endHz = 800;     // cutoff glides from startHz to endHz
  float resonance = 0.7f;  // 0..~1.5, higher = narrower
};

// Deterministic white noise (xorshift); the caller owns the state.
struct NoiseSource {
  std::uint32_t state = 0x1234567u;
  float next();
};

struct Note {
  float beat = 0;   // start, in beats
  float beats = 1;  // held length, in beats
  int midi = 60;
  float gain = 1;
};

float midiToHz(float midi);
// sin(2*pi*phase) for any phase in cycles; fast and accurate to about 0.1%.
float sineCycles(double phase);
// The envelope's level `t` seconds after the start of a note held `held` seconds.
float envelopeAt(const Envelope& e, float t, float held);
float envelopeLength(const Envelope& e, float held);

// One sound on its own, to mix in wherever it is needed (a drum hit used on every beat).
std::vector<float> renderTone(const Tone& tone, int rate);
std::vector<float> renderNoise(const Noise& noise, int rate, NoiseSource& rng);
void mixIn(Signal& out, double atSeconds, const std::vector<float>& sound);

void addTone(Signal& out, double atSeconds, const Tone& tone);
void addNoise(Signal& out, double atSeconds, const Noise& noise, NoiseSource& rng);
// Plays each note with `instrument` (its hz and seconds are replaced by the note's).
void addNotes(Signal& out, float bpm, const std::vector<Note>& notes, const Tone& instrument,
              float transposeSemitones = 0);

float peak(const Signal& s);
// Scales so the loudest sample is `target` (a silent signal stays silent).
void normalise(Signal& s, float target);

}  // namespace kt::synth

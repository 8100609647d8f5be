/*
 * Composes the three background loops from note tables and renders each to a signal. A song holds
 * its tempo, one chord a bar, a melody, a lead sound and drum switches. render() derives the bass
 * and chord parts from the bars, adds the melody, lays drums over the beats and then levels the
 * whole mix. Loop length comes from the bars alone, so a melody has to fit within four beats for
 * each bar.
 */
#include "platform/audio/music.h"

#include <array>
#include <cmath>

#include "platform/audio/levels.h"

namespace kt::music {

using synth::Envelope;
using synth::Note;
using synth::Partial;
using synth::Signal;
using synth::Tone;
using synth::Wave;

namespace {

struct Chord {
  int bass;                  // midi root, low octave
  std::array<int, 3> notes;  // a close voicing around middle C
};

// F, Em and D are stacked from a note other than their root, such as A, C, F for 57, 60, 65. This
// keeps all chord notes between 54 and 67, so the harmony moves in small steps.
constexpr Chord kC{48, {60, 64, 67}};
constexpr Chord kAm{45, {57, 60, 64}};
constexpr Chord kF{41, {57, 60, 65}};
constexpr Chord kG{43, {55, 59, 62}};
constexpr Chord kEm{40, {55, 59, 64}};
constexpr Chord kD{38, {54, 57, 62}};

// Tempo, harmony and drums can change freely without upsetting the balance with speech, because
// render() levels the finished mix.
struct Song {
  float bpm;
  std::vector<Chord> bars;  // one chord a bar of four beats
  std::vector<Note> melody;
  Tone lead;
  bool kick;
  bool clap;
  float shakerGain;
};

Tone bellLead() {
  Tone t;
  t.partials = {{1, 1, 2.5f}, {2, 0.3f, 5}, {3, 0.12f, 8}};
  t.env = Envelope{0.004f, 0.25f, 0.35f, 0.25f};
  t.gain = 0.5f;
  return t;
}

Tone triangleLead() {
  Tone t;
  t.wave = Wave::Triangle;
  t.partials = {{1, 1, 0}, {2, 0.12f, 3}};
  t.env = Envelope{0.01f, 0.1f, 0.65f, 0.1f};
  t.vibratoHz = 5;
  t.vibratoDepth = 0.003f;
  t.gain = 0.42f;
  return t;
}

Tone bass() {
  Tone t;
  t.partials = {{1, 1, 0}, {2, 0.25f, 4}};
  t.env = Envelope{0.008f, 0.15f, 0.6f, 0.08f};
  t.gain = 0.45f;
  return t;
}

Tone pluck() {
  Tone t;
  t.partials = {{1, 1, 6}, {2, 0.2f, 10}, {4, 0.05f, 20}};
  t.env = Envelope{0.003f, 0.2f, 0.2f, 0.1f};
  // Three of these sound together for each chord, adding up to 0.42, about the weight of the bass
  // or the lead.
  t.gain = 0.14f;
  return t;
}

Tone kickDrum() {
  Tone t;
  t.hz = 130;
  // The falling pitch makes this a thump rather than a held note.
  t.endHz = 50;
  t.seconds = 0.06f;
  t.env = Envelope{0.001f, 0.12f, 0, 0.05f};
  t.gain = 0.45f;
  return t;
}

synth::Noise shaker(float gain) {
  synth::Noise n;
  n.filter = synth::Filter::HighPass;
  // Equal start and end frequencies keep the filter still instead of sweeping.
  n.startHz = n.endHz = 6000;
  n.seconds = 0.01f;
  n.env = Envelope{0.002f, 0.03f, 0, 0.03f};
  n.gain = gain;
  return n;
}

synth::Noise clap() {
  synth::Noise n;
  n.filter = synth::Filter::BandPass;
  n.startHz = n.endHz = 1800;
  n.seconds = 0.02f;
  n.env = Envelope{0.001f, 0.08f, 0, 0.05f};
  n.gain = 0.35f;
  return n;
}

// Brings a loop to a loudness (RMS) rather than a peak, so every song sits at the same level
// under the speech whatever its drums.
void levelTo(Signal& s, float rmsDbfsTarget) {
  const double now = rmsDbfs(s.samples);
  // Silence measures minus infinity, which no finite gain could bring to the target, so it is left
  // as it is.
  if (!std::isfinite(now)) return;
  // A mix at -18.5 dB with a target of -24.5 needs -6 dB, a factor of about 0.5.
  const float k = gainOfDb(rmsDbfsTarget - static_cast<float>(now));
  for (float& v : s.samples) v *= k;
}

Signal render(const Song& song, int rate) {
  const float secondsPerBeat = 60.f / song.bpm;
  const auto beats = static_cast<float>(song.bars.size() * 4);
  // Four bars at 96 beats a minute are 16 beats of 0.625 seconds, a loop of 10 seconds.
  Signal out = Signal::ofSeconds(rate, beats * secondsPerBeat, true);

  std::vector<Note> bassNotes, chordNotes;
  for (std::size_t bar = 0; bar < song.bars.size(); ++bar) {
    const Chord& c = song.bars[bar];
    // In the menu tune the third bar starts at beat 8 with F: bass note 41 falls on beats 8 and
    // 10, and its fifth, 48, on 9.5 and 11.5.
    const float b = static_cast<float>(bar * 4);
    // Root on one and three, the fifth in between: a gentle walking feel.
    bassNotes.push_back({b, 0.9f, c.bass, 1});
    bassNotes.push_back({b + 1.5f, 0.4f, c.bass + 7, 0.6f});
    bassNotes.push_back({b + 2, 0.9f, c.bass, 0.9f});
    bassNotes.push_back({b + 3.5f, 0.4f, c.bass + 7, 0.6f});
    // Chords on the off-beats give the bounce.
    for (float off : {0.5f, 1.5f, 2.5f, 3.5f})
      for (int n : c.notes) chordNotes.push_back({b + off, 0.3f, n, 1});
  }
  synth::addNotes(out, song.bpm, bassNotes, bass());
  synth::addNotes(out, song.bpm, chordNotes, pluck());
  synth::addNotes(out, song.bpm, song.melody, song.lead);

  // A few takes of each drum, rendered once and reused, so hits differ a little.
  synth::NoiseSource rng;
  std::vector<std::vector<float>> shakes, claps;
  for (int i = 0; i < 3; ++i) {
    shakes.push_back(synth::renderNoise(shaker(song.shakerGain), rate, rng));
    claps.push_back(synth::renderNoise(clap(), rate, rng));
  }
  const std::vector<float> kick = synth::renderTone(kickDrum(), rate);
  for (int beat = 0; beat < static_cast<int>(beats); ++beat) {
    const double at = beat * secondsPerBeat;
    // Three takes against four beats a bar keep the pattern from repeating every bar. Beat 4 uses
    // take 1, and its off-beat shaker take 2.
    const auto take = static_cast<std::size_t>(beat) % 3;
    if (song.shakerGain > 0) {
      synth::mixIn(out, at, shakes[take]);
      synth::mixIn(out, at + secondsPerBeat * 0.5, shakes[(take + 1) % 3]);
    }
    // Without claps the kick falls on beats one and three of the bar; with claps it falls on every
    // beat, and the claps join on two and four.
    if (song.kick && (beat % 2 == 0 || song.clap)) synth::mixIn(out, at, kick);
    if (song.clap && beat % 2 == 1) synth::mixIn(out, at, claps[take]);
  }
  // Levelling comes last, once every part is in, so the gains above set only the balance between
  // parts.
  levelTo(out, kMusicRmsDbfs);
  return out;
}

}  // namespace

// The calmest loop: four bars with a light shaker and no kick or clap. The melody's last note
// starts at beat 15 of 16, leading back to the start.
Signal menu(int rate) {
  Song s{96, {kC, kAm, kF, kG}, {}, bellLead(), false, false, 0.05f};
  s.melody = {
      {0, 1, 76}, {1, 1, 79}, {2, 0.5f, 76}, {2.5f, 0.5f, 74}, {3, 1, 72},
      {4, 1, 69}, {5, 1, 72}, {6, 1.5f, 76}, {7.5f, 0.5f, 74},
      {8, 1, 72}, {9, 0.5f, 69}, {9.5f, 0.5f, 72}, {10, 1, 77}, {11, 1, 76},
      {12, 1.5f, 74}, {13.5f, 0.5f, 76}, {14, 1, 74}, {15, 1, 71},
  };
  return render(s, rate);
}

// Eight bars, 32 beats at 124 a minute, last about 15.5 seconds. The kick plays without claps, so
// it marks every other beat.
Signal town(int rate) {
  Song s{124, {kC, kG, kAm, kF, kC, kF, kG, kC}, {}, triangleLead(), true, false, 0.06f};
  s.melody = {
      {0, 0.5f, 72}, {0.5f, 0.5f, 76}, {1, 1, 79}, {2, 0.5f, 76}, {2.5f, 0.5f, 79}, {3, 1, 84},
      {4, 1, 83}, {5, 1, 79}, {6, 1, 74}, {7, 1, 79},
      {8, 0.5f, 81}, {8.5f, 0.5f, 79}, {9, 1, 76}, {10, 0.5f, 72}, {10.5f, 0.5f, 76}, {11, 1, 81},
      {12, 1, 79}, {13, 0.5f, 77}, {13.5f, 0.5f, 76}, {14, 1, 77}, {15, 1, 81},
      {16, 1.5f, 79}, {17.5f, 0.5f, 76}, {18, 1, 72}, {19, 1, 76},
      {20, 0.5f, 77}, {20.5f, 0.5f, 79}, {21, 1, 81}, {22, 1, 84}, {23, 1, 81},
      {24, 1, 79}, {25, 0.5f, 74}, {25.5f, 0.5f, 76}, {26, 1, 77}, {27, 1, 71},
      {28, 2, 72}, {30.5f, 0.5f, 76}, {31, 1, 79},
  };
  return render(s, rate);
}

// The fastest loop, about 13.7 seconds for 32 beats, and the only one with both kick and claps.
Signal game(int rate) {
  Song s{140, {kG, kC, kD, kG, kEm, kC, kD, kG}, {}, bellLead(), true, true, 0.06f};
  s.melody = {
      {0, 0.5f, 79}, {0.5f, 0.5f, 74}, {1, 0.5f, 71}, {1.5f, 0.5f, 74}, {2, 1, 79}, {3, 0.5f, 81}, {3.5f, 0.5f, 83},
      {4, 1, 84}, {5, 0.5f, 83}, {5.5f, 0.5f, 81}, {6, 1, 79}, {7, 1, 76},
      {8, 0.5f, 78}, {8.5f, 0.5f, 81}, {9, 1, 86}, {10, 0.5f, 84}, {10.5f, 0.5f, 81}, {11, 1, 78},
      {12, 1.5f, 79}, {13.5f, 0.5f, 71}, {14, 1, 74}, {15, 1, 79},
      {16, 0.5f, 76}, {16.5f, 0.5f, 79}, {17, 1, 83}, {18, 0.5f, 81}, {18.5f, 0.5f, 79}, {19, 1, 76},
      {20, 0.5f, 72}, {20.5f, 0.5f, 76}, {21, 1, 79}, {22, 1, 81}, {23, 1, 79},
      {24, 0.5f, 78}, {24.5f, 0.5f, 79}, {25, 0.5f, 81}, {25.5f, 0.5f, 83}, {26, 1, 81}, {27, 0.5f, 78}, {27.5f, 0.5f, 74},
      {28, 2, 79}, {30, 0.5f, 71}, {30.5f, 0.5f, 74}, {31, 0.5f, 78}, {31.5f, 0.5f, 74},
  };
  return render(s, rate);
}

}  // namespace kt::music

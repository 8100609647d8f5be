/*
 * Synthesises the game's sounds and hands them out by name. The render functions here make a
 * Signal of fixed length, mix tones or noise into it at start times in seconds, and end in finish.
 * The entries table ties a name and loop flag to its function, and the public functions all read
 * that table, so a new clip needs a function and a row. Renders may run at the same time, so they
 * must share nothing that changes.
 */
#include "platform/audio/clip_catalogue.h"

#include <future>
#include <system_error>

#include "platform/audio/music.h"

namespace kt {

using synth::Envelope;
using synth::Noise;
using synth::Partial;
using synth::Signal;
using synth::Tone;
using synth::Wave;

namespace {

const std::vector<Partial> kBell{{1, 1, 3}, {2, 0.35f, 6}, {3.01f, 0.15f, 9}, {4.2f, 0.06f, 14}};
const std::vector<Partial> kWarm{{1, 1, 0}, {2, 0.3f, 4}};

// Pitch is a MIDI number, where 69 is 440 Hz and 12 steps double it. Callers that want a pitch in
// hertz pass 0 and set hz afterwards; glides and vibrato are also set on the returned tone.
Tone note(Wave w, float midi, float seconds, float gain, Envelope env,
          std::vector<Partial> partials = {}) {
  Tone t;
  t.wave = w;
  t.hz = synth::midiToHz(midi);
  t.seconds = seconds;
  t.gain = gain;
  t.env = env;
  t.partials = std::move(partials);
  return t;
}

// Gains inside a clip set the balance between its layers; the level given here sets how loud the
// clip is next to the others.
Signal finish(Signal s, float level) {
  synth::normalise(s, level);
  return s;
}

Signal click(int rate) {
  Signal s = Signal::ofSeconds(rate, 0.06);
  Tone t = note(Wave::Sine, 90, 0.004f, 1, {0.001f, 0.02f, 0.2f, 0.03f}, {{1, 1, 60}});
  // MIDI 90 is about 1480 Hz, so the click falls to about 1036 Hz. This reads t.hz and has to
  // follow note.
  t.endHz = t.hz * 0.7f;
  synth::addTone(s, 0, t);
  return finish(s, 0.3f);
}

Signal pop(int rate) {
  Signal s = Signal::ofSeconds(rate, 0.14);
  Tone t = note(Wave::Sine, 0, 0.06f, 1, {0.002f, 0.05f, 0.3f, 0.06f});
  t.hz = 260;
  t.endHz = 880;
  synth::addTone(s, 0, t);
  return finish(s, 0.45f);
}

// Two bell notes a fifth apart (84 and 91), the second 0.09 s later and softer.
Signal chime(int rate) {
  Signal s = Signal::ofSeconds(rate, 1.1);
  const Envelope env{0.002f, 0.3f, 0.5f, 0.85f};
  synth::addTone(s, 0, note(Wave::Sine, 84, 0.05f, 1, env, kBell));
  synth::addTone(s, 0.09, note(Wave::Sine, 91, 0.05f, 0.8f, env, kBell));
  return finish(s, 0.45f);
}

Signal checkpoint(int rate) {
  Signal s = Signal::ofSeconds(rate, 0.6);
  const Envelope env{0.004f, 0.06f, 0.6f, 0.12f};
  const float notes[] = {79, 84, 88};
  for (int i = 0; i < 3; ++i)
    synth::addTone(s, i * 0.07, note(Wave::Triangle, notes[i], 0.06f, 1, env, kWarm));
  // Takes the slot a fourth loop step would have, 3 x 0.07 = 0.21 s, but is held longer to close
  // the phrase.
  synth::addTone(s, 0.21, note(Wave::Triangle, 91, 0.22f, 1, env, kWarm));
  return finish(s, 0.45f);
}

// A short note, then a longer one five semitones up, with a faint high bell starting alongside the
// second.
Signal coin(int rate) {
  Signal s = Signal::ofSeconds(rate, 0.65);
  const Envelope env{0.003f, 0.05f, 0.7f, 0.25f};
  synth::addTone(s, 0, note(Wave::Triangle, 83, 0.06f, 1, env, kWarm));
  synth::addTone(s, 0.07, note(Wave::Triangle, 88, 0.3f, 1, env, kWarm));
  synth::addTone(s, 0.07, note(Wave::Sine, 100, 0.05f, 0.2f, {0.002f, 0.2f, 0.3f, 0.3f}, kBell));
  return finish(s, 0.45f);
}

Signal success(int rate) {
  Signal s = Signal::ofSeconds(rate, 1.3);
  const Envelope pluck{0.003f, 0.25f, 0.4f, 0.3f};
  const float notes[] = {72, 76, 79, 84};
  // Notes start at 0, 0.09, 0.18 and 0.27 s, and only the last is held. The chord below enters at
  // the same 0.27 s, so change the two together.
  for (int i = 0; i < 4; ++i)
    synth::addTone(s, i * 0.09, note(Wave::Sine, notes[i], i == 3 ? 0.5f : 0.08f, 1, pluck, kBell));
  for (float n : {60.f, 64.f, 67.f})
    synth::addTone(s, 0.27, note(Wave::Sine, n, 0.5f, 0.25f, {0.05f, 0.2f, 0.7f, 0.4f}, kWarm));
  return finish(s, 0.5f);
}

// A fanfare in layers: three rising notes 0.13 s apart, a top note at 0.39 s with chord and bass
// under it, then four sparkles from 1.2 s, just after the top note's 0.75 s run out at 1.14 s.
Signal complete(int rate) {
  Signal s = Signal::ofSeconds(rate, 2.1);
  const std::vector<Partial> brass{{1, 1, 0}, {2, 0.45f, 1}, {3, 0.2f, 2}};
  const Envelope bright{0.012f, 0.08f, 0.75f, 0.08f};
  const float rise[] = {67, 72, 76};
  for (int i = 0; i < 3; ++i)
    synth::addTone(s, i * 0.13, note(Wave::Triangle, rise[i], 0.09f, 0.9f, bright, brass));
  Tone top = note(Wave::Triangle, 79, 0.75f, 1, {0.015f, 0.15f, 0.7f, 0.35f}, brass);
  top.vibratoHz = 5.5f;
  top.vibratoDepth = 0.004f;
  synth::addTone(s, 0.39, top);
  for (float n : {72.f, 76.f})
    synth::addTone(s, 0.39, note(Wave::Triangle, n, 0.75f, 0.45f, {0.03f, 0.15f, 0.7f, 0.35f}, kWarm));
  synth::addTone(s, 0.39, note(Wave::Sine, 48, 0.6f, 0.6f, {0.005f, 0.4f, 0.3f, 0.3f}, kWarm));
  const float sparkle[] = {96, 100, 103, 108};
  for (int i = 0; i < 4; ++i)
    synth::addTone(s, 1.2 + i * 0.08, note(Wave::Sine, sparkle[i], 0.04f, 0.22f, {0.002f, 0.2f, 0.3f, 0.4f}, kBell));
  return finish(s, 0.55f);
}

Signal fail(int rate) {
  // A soft "aww": two falling notes, the second sagging a little.
  Signal s = Signal::ofSeconds(rate, 0.95);
  const Envelope env{0.03f, 0.1f, 0.7f, 0.15f};
  synth::addTone(s, 0, note(Wave::Triangle, 67, 0.22f, 1, env));
  Tone down = note(Wave::Triangle, 64, 0.5f, 1, env);
  down.endHz = synth::midiToHz(62);
  down.vibratoHz = 5;
  down.vibratoDepth = 0.006f;
  synth::addTone(s, 0.28, down);
  return finish(s, 0.4f);
}

Signal wrong(int rate) {
  Signal s = Signal::ofSeconds(rate, 0.4);
  const std::vector<Partial> buzz{{1, 1, 0}, {3, 0.3f, 0}, {5, 0.12f, 0}};
  Tone t = note(Wave::Sine, 0, 0.1f, 1, {0.01f, 0.05f, 0.8f, 0.04f}, buzz);
  t.hz = 180;
  synth::addTone(s, 0, t);
  // The first buzz is already mixed into the signal, so t can be reused at a lower pitch.
  t.hz = 160;
  synth::addTone(s, 0.17, t);
  return finish(s, 0.28f);
}

Signal whoosh(int rate) {
  Signal s = Signal::ofSeconds(rate, 0.6);
  synth::NoiseSource rng;
  Noise up{0.22f, 1, {0.16f, 0.04f, 0.9f, 0.1f}, synth::Filter::BandPass, 300, 2000, 0.9f};
  Noise down{0.2f, 1, {0.04f, 0.05f, 0.8f, 0.15f}, synth::Filter::BandPass, 2000, 400, 0.9f};
  synth::addNoise(s, 0, up, rng);
  // Starts at 0.22 s, where the rising sweep ends, so the filter climbs to 2000 Hz and comes back
  // as one movement.
  synth::addNoise(s, 0.22, down, rng);
  return finish(s, 0.4f);
}

Signal cheer(int rate) {
  // Voices gliding up into a major chord, a patter of claps and a sparkle on top.
  Signal s = Signal::ofSeconds(rate, 1.5);
  const Envelope env{0.08f, 0.2f, 0.7f, 0.35f};
  for (float n : {72.f, 76.f, 79.f, 84.f}) {
    // Each voice slides up three semitones in 0.12 s, such as 69 to 72, and hold takes over at
    // that moment on the pitch reached.
    Tone v = note(Wave::Triangle, n - 3, 0.12f, 0.5f, env);
    v.endHz = synth::midiToHz(n);
    synth::addTone(s, 0, v);
    Tone hold = note(Wave::Triangle, n, 0.6f, 0.5f, {0.001f, 0.1f, 0.8f, 0.35f});
    hold.vibratoHz = 6;
    hold.vibratoDepth = 0.008f;
    synth::addTone(s, 0.12, hold);
  }
  synth::NoiseSource rng;
  const Noise clap{0.015f, 0.9f, {0.001f, 0.05f, 0, 0.03f}, synth::Filter::BandPass, 1600, 1600, 0.6f};
  // Claps come about every 0.07 s, the last near 1.1 s; the random shift keeps them from sounding
  // mechanical.
  for (int i = 0; i < 16; ++i) synth::addNoise(s, 0.05 + i * 0.07 + (rng.next() * 0.02), clap, rng);
  const float sparkle[] = {96, 100, 103, 100, 108};
  for (int i = 0; i < 5; ++i)
    synth::addTone(s, 0.3 + i * 0.12, note(Wave::Sine, sparkle[i], 0.04f, 0.15f, {0.002f, 0.2f, 0.3f, 0.3f}, kBell));
  return finish(s, 0.5f);
}

Signal bounce(int rate) {
  Signal s = Signal::ofSeconds(rate, 0.32);
  Tone t = note(Wave::Sine, 0, 0.12f, 1, {0.003f, 0.08f, 0.6f, 0.15f}, kWarm);
  t.hz = 180;
  t.endHz = 520;
  t.vibratoHz = 14;
  t.vibratoDepth = 0.05f;
  synth::addTone(s, 0, t);
  return finish(s, 0.45f);
}

Signal kick(int rate) {
  Signal s = Signal::ofSeconds(rate, 0.22);
  Tone t = note(Wave::Sine, 0, 0.08f, 1, {0.001f, 0.1f, 0.2f, 0.08f});
  t.hz = 150;
  t.endHz = 55;
  synth::addTone(s, 0, t);
  synth::NoiseSource rng;
  // The short noise burst gives the hit its edge, while the tone falling from 150 to 55 Hz is the
  // thump.
  synth::addNoise(s, 0, {0.01f, 0.6f, {0.001f, 0.015f, 0, 0.01f}, synth::Filter::LowPass, 3000, 1500, 0.5f}, rng);
  return finish(s, 0.55f);
}

Signal whistle(int rate) {
  Signal s = Signal::ofSeconds(rate, 0.6);
  Tone t = note(Wave::Sine, 0, 0.45f, 1, {0.02f, 0.05f, 0.85f, 0.08f});
  t.hz = 2300;
  t.vibratoHz = 28;
  t.vibratoDepth = 0.025f;
  synth::addTone(s, 0, t);
  synth::NoiseSource rng;
  // Noise around the tone's own 2300 Hz, over the same 0.45 s, adds breath to the whistle.
  synth::addNoise(s, 0, {0.45f, 0.15f, {0.02f, 0.05f, 0.85f, 0.08f}, synth::Filter::BandPass, 2300, 2300, 1.2f}, rng);
  return finish(s, 0.2f);  // ears are most sensitive up here, so it stays low
}

Signal engine(int rate) {
  // Whole cycles in exactly one second, so the hum loops without a seam.
  Signal s = Signal::ofSeconds(rate, 1.0, true);
  // The partials are 60, 120, 180 and 240 Hz and the putt below is 8 Hz: whole numbers, so each
  // wave is back at its start after one second. A base of 60.3 would leave a jump at the seam.
  const double base = 60;
  const double harmonics[] = {1, 0.5, 0.25, 0.12};
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    double v = 0;
    for (int k = 0; k < 4; ++k) v += harmonics[k] * synth::sineCycles(base * (k + 1) * t);
    // Swings the volume between 0.4 and 1.0 eight times a second.
    const double putt = 0.7 + 0.3 * synth::sineCycles(8 * t);
    s.samples[i] = static_cast<float>(v * putt);
  }
  return finish(s, 0.25f);  // it runs the whole drive, under everything else
}


// The splash's hello: a bouncy rising tune over a warm chord, under two seconds.
Signal jingle(int rate) {
  Signal s = Signal::ofSeconds(rate, 1.9);
  const Envelope pluck{0.004f, 0.12f, 0.5f, 0.18f};
  const float tune[] = {72, 76, 79, 76, 79, 84};
  const double at[] = {0, 0.14, 0.28, 0.42, 0.56, 0.78};
  for (int i = 0; i < 6; ++i)
    synth::addTone(s, at[i], note(Wave::Triangle, tune[i], i == 5 ? 0.6f : 0.1f, 1, pluck, kWarm));
  // Chord and bell join the tune's last, held note at 0.78 s.
  for (float n : {60.f, 64.f, 67.f})
    synth::addTone(s, 0.78, note(Wave::Sine, n, 0.6f, 0.3f, {0.04f, 0.2f, 0.7f, 0.4f}, kWarm));
  synth::addTone(s, 0.78, note(Wave::Sine, 96, 0.05f, 0.2f, {0.002f, 0.2f, 0.3f, 0.4f}, kBell));
  return finish(s, 0.5f);
}

struct Entry {
  std::string_view name;
  bool loop;
  Signal (*render)(int);
};

// Row order is also the order of the names and of the clips from renderCatalogue.
const std::vector<Entry>& entries() {
  static const std::vector<Entry> kEntries{
      {"click", false, click},         {"pop", false, pop},
      {"chime", false, chime},         {"checkpoint", false, checkpoint},
      {"coin", false, coin},           {"success", false, success},
      {"complete", false, complete},   {"fail", false, fail},
      {"wrong", false, wrong},         {"whoosh", false, whoosh},
      {"cheer", false, cheer},         {"bounce", false, bounce},
      {"kick", false, kick},           {"whistle", false, whistle},
      {"jingle", false, jingle},
      {"engine", true, engine},        {"music_menu", true, music::menu},
      {"music_town", true, music::town}, {"music_game", true, music::game},
  };
  return kEntries;
}

}  // namespace

// Built once, on the first call; the views point at string literals, so they stay valid for the
// whole run.
const std::vector<std::string_view>& clipCatalogueNames() {
  static const std::vector<std::string_view> kNames = [] {
    std::vector<std::string_view> names;
    for (const Entry& e : entries()) names.push_back(e.name);
    return names;
  }();
  return kNames;
}

ClipPcm renderClip(std::string_view name, int rate) {
  for (const Entry& e : entries())
    if (e.name == name) return {std::string(e.name), e.loop, e.render(rate)};
  // An unknown name isn't an error: it gives a clip of that name with no samples and no loop.
  return {std::string(name), false, Signal{rate, false, {}}};
}

std::vector<ClipPcm> renderCatalogue(int rate) {
  // Clips are independent, so they render side by side: start-up waits for the longest one.
  std::vector<std::future<Signal>> pending;
  pending.reserve(entries().size());
  for (const Entry& e : entries()) {
    try {
      pending.push_back(std::async(std::launch::async, e.render, rate));
    } catch (const std::system_error&) {  // no thread to spare: render it on this one
      // A deferred render doesn't start here but inside the get() call below.
      pending.push_back(std::async(std::launch::deferred, e.render, rate));
    }
  }
  std::vector<ClipPcm> out;
  out.reserve(entries().size());
  // pending was filled in table order, so index i names the right clip whichever render finishes
  // first. get() waits for each in turn and rethrows what a render threw.
  for (std::size_t i = 0; i < pending.size(); ++i)
    out.push_back({std::string(entries()[i].name), entries()[i].loop, pending[i].get()});
  return out;
}

}  // namespace kt

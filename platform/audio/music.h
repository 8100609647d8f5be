#pragma once
// The three background loops, composed in code: whole bars in C or G major, a soft lead over
// bass, chords and light percussion. Each is a seamless loop of 10-16 seconds.
#include "platform/audio/synth.h"

namespace kt::music {

synth::Signal menu(int rate);  // calm, 96 beats a minute
synth::Signal town(int rate);  // bouncy, 124 beats a minute
synth::Signal game(int rate);  // lively, 140 beats a minute

}  // namespace kt::music

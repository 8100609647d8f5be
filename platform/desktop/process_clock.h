#pragma once
// Time since this process started, for start-up figures (the kernel counts process starts
// in clock ticks, 10 ms here, so the figure is that coarse). Negative when unknown.
namespace kt::desktop {

double msSinceProcessStart();

}  // namespace kt::desktop

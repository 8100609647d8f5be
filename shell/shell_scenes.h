#pragma once
namespace kt {
class Engine;
// Registers the splash, main menu and room scenes and the shell's class-wide values.
void registerShellScenes(Engine& engine);
}  // namespace kt

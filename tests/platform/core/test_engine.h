#pragma once
// An engine on a fresh data directory, quiet, with a fixed seed.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/ui.h"

namespace kt::test {

inline std::filesystem::path freshDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "kt-test-XXXXXX").string();
  if (!mkdtemp(templ.data())) std::abort();
  return templ;
}

inline std::unique_ptr<Engine> makeEngine(std::filesystem::path dir = freshDir(), std::uint64_t seed = 1) {
  EngineOptions o;
  o.dataDir = std::move(dir);
  o.seed = seed;
  o.echoLog = false;
  return std::make_unique<Engine>(o);
}

constexpr float kFrame = 1.f / 60.f;

inline void runFrames(Engine& e, int n, float dt = kFrame) {
  for (int i = 0; i < n; ++i) e.tick(dt);
}

inline void runSeconds(Engine& e, double seconds, float dt = kFrame) {
  int n = static_cast<int>(seconds / dt + 0.5);
  runFrames(e, n, dt);
}

// A finger down at `p` and up again, a frame each, through the real pointer path.
inline void tapAt(Engine& e, Vec2 p) {
  e.input().pointerDown(p);
  e.tick(kFrame);
  e.input().pointerUp(p);
  e.tick(kFrame);
}

// A tap in the middle of a user-interface object's rectangle.
inline void tapUi(Engine& e, const GameObject& o) { tapAt(e, o.get<RectTransform>()->screenRect().center()); }

}  // namespace kt::test

#pragma once
// Runs tweens and prepared tweens on the game clock. Callbacks may start and stop tweens
// (even their own) while the player is updating; such changes take effect safely.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/motion/prepared_tween.h"
#include "platform/motion/tween.h"

namespace kt::motion {

struct Started {
  TweenId id = 0;     // 0 when nothing was started
  std::string error;  // why nothing was started
  bool ok() const { return id != 0; }
};

class TweenPlayer {
 public:
  TweenPlayer();
  ~TweenPlayer();
  TweenPlayer(const TweenPlayer&) = delete;
  TweenPlayer& operator=(const TweenPlayer&) = delete;

  // Applies the start value at once, so a delayed tween shows its from value while waiting.
  Started play(Tween tween);

  // Plays the prepared tween `name` from `list` on `target`. Playing it again while it runs
  // for the same owner restarts it from its beginning (same start values, new onComplete).
  Started playPrepared(OwnerId owner, std::span<const PreparedTween> list, std::string_view name,
                       TweenTarget target, std::function<void()> onComplete = {});

  // dt is scaled game time: 0 while paused. Non-finite or negative steps count as 0.
  void update(float dt);

  // complete = true jumps to the end value and runs onComplete; otherwise the value stays.
  void stop(TweenId id, bool complete = false);
  void stopOwner(OwnerId owner, bool complete = false);
  void stopAll();

  bool isPlaying(TweenId id) const;
  bool isOwnerPlaying(OwnerId owner) const;
  std::size_t activeCount() const;

 private:
  struct Run;
  void add(std::unique_ptr<Run> run);
  void finish(Run& r, bool complete);
  void tidy();
  Run* findRun(OwnerId owner, std::string_view name);
  template <class F> void stopWhere(F&& match, bool complete);
  template <class F> bool anyAlive(F&& match) const;

  std::vector<std::unique_ptr<Run>> runs_;
  std::vector<std::unique_ptr<Run>> pending_;  // started from a callback during update
  TweenId nextId_ = 1;
  bool updating_ = false;
};

}  // namespace kt::motion

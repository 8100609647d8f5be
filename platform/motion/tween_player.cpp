/*
 * Advances running tweens by game time and writes their values out through setters or a target's
 * accessors. Plain tweens are sampled from their elapsed time, while prepared ones work through
 * their step groups in order. A setter or completion callback may call back into the player, so
 * these run with updating_ set: new runs wait in pending_, ended ones are only marked dead, and
 * tidy makes both changes once the outermost call is done.
 */
#include "platform/motion/tween_player.h"

#include <algorithm>
#include <cmath>

#include "platform/motion/motion_math.h"

namespace kt::motion {

namespace {

// The resolved motion of one prepared step: start and end values (fade keeps alpha in x).
struct StepRange {
  Vec3 from{}, to{};
  // Stays set across loops and rewinds, so a relative step does not drift further with each pass.
  bool captured = false;
};

Vec3 readTarget(const TweenTarget& t, StepKind k) {
  switch (k) {
    case StepKind::Move: return t.getPosition();
    case StepKind::Scale: return t.getScale();
    case StepKind::Rotate: return t.getRotation();
    case StepKind::Fade: return {t.getAlpha(), 0, 0};
  }
  return {};
}

void writeTarget(const TweenTarget& t, StepKind k, Vec3 v) {
  switch (k) {
    case StepKind::Move: t.setPosition(v); break;
    case StepKind::Scale: t.setScale(v); break;
    case StepKind::Rotate: t.setRotation(v); break;
    case StepKind::Fade: t.setAlpha(v.x); break;
  }
}

}  // namespace

// Playback state of one prepared tween. ranges runs parallel to prepared.steps, and total is the
// length of one pass, the sum of the group durations.
struct Sequence {
  PreparedTween prepared;
  std::vector<StepGroup> groups;
  std::vector<StepRange> ranges;
  TweenTarget target;
  std::size_t group = 0;
  double groupTime = 0;
  int pass = 0;
  double total = 0;

  // Fixes start and end values when a group first begins, not earlier, so a step without its own
  // from starts where the previous groups left the target. A relative step with from 2 and to 3
  // ends at 5.
  void capture(std::size_t g) {
    for (std::size_t i = groups[g].begin; i < groups[g].end; ++i) {
      StepRange& r = ranges[i];
      if (r.captured) continue;
      const TweenStep& s = prepared.steps[i];
      r.from = s.from ? *s.from : readTarget(target, s.kind);
      r.to = s.relative ? r.from + s.to : s.to;
      r.captured = true;
    }
  }

  // Writes every step of the group at a time counted from the group's start. With delay 0.5 and
  // duration 2, time 1.5 gives t = 0.5; during the delay the step holds its from value. The group
  // must have been captured first.
  void evaluate(std::size_t g, double time) {
    for (std::size_t i = groups[g].begin; i < groups[g].end; ++i) {
      const TweenStep& s = prepared.steps[i];
      double local = time - s.delay;
      float t = 0.f;  // a zero-length step sets its value as soon as its group starts
      if (s.duration <= 0.f) t = local >= 0 ? 1.f : 0.f;
      else if (local > 0) t = static_cast<float>(std::min(1.0, local / s.duration));
      writeTarget(target, s.kind, lerp(ranges[i].from, ranges[i].to, ease(s.ease, t)));
    }
  }

  void rewind() {
    group = 0;
    groupTime = 0;
    pass = 0;
    capture(0);
    evaluate(0, 0);
  }

  // True once the last pass has ended.
  bool advance(double dt) {
    bool forever = prepared.loops == kLoopForever;
    groupTime += dt;
    for (;;) {
      const StepGroup& g = groups[group];
      // The time is capped at the group's length, so a long step still writes the end values of
      // each group it leaves before the next group reads the target.
      evaluate(group, std::min(groupTime, static_cast<double>(g.duration)));
      if (groupTime < g.duration) return false;
      double leftover = groupTime - g.duration;
      if (++group == groups.size()) {
        ++pass;
        if (!forever && pass >= prepared.loops) return true;
        if (total <= 0) {  // nothing to wait for: finish the remaining passes at once
          if (!forever) return true;
          leftover = 0;
        }
        group = 0;
        // Skip whole passes that a long step covers, so a huge dt cannot spin here.
        double whole = std::floor(leftover / total);
        if (forever) {
          leftover -= whole * total;
        } else {
          // One pass is left to play, so the end is still reached through the check above.
          // Example: total 2, loops 5, pass 1 and leftover 7: whole is 3, skip is 3, pass becomes
          // 4 and 1 second remains for the last pass.
          double skip = std::min(whole, static_cast<double>(prepared.loops - pass - 1));
          pass += static_cast<int>(skip);
          leftover -= skip * total;
        }
      }
      groupTime = leftover;
      capture(group);
    }
  }

  // Goes through the remaining groups in order, because a later group may take its start values
  // from what an earlier one wrote. After a normal end, group is already past the last one and
  // nothing is written.
  void jumpToEnd() {
    for (std::size_t g = group; g < groups.size(); ++g) {
      capture(g);
      evaluate(g, groups[g].duration);
    }
  }
};

// One playing tween, held by pointer so that references to it survive growth of the lists. When
// seq is set it does the work; otherwise tween and elapsed do.
struct TweenPlayer::Run {
  TweenId id = 0;
  OwnerId owner = 0;
  bool alive = true;
  Tween tween;                    // a plain tween; unused for a sequence
  double elapsed = 0;
  std::unique_ptr<Sequence> seq;  // set for a prepared tween
  std::function<void()> onComplete;

  // True when the run has ended.
  bool advance(double dt) {
    if (seq) return seq->advance(dt);
    elapsed += dt;
    if (tween.loops == kLoopForever) {
      // Wrapping keeps elapsed small however long the tween runs. A ping-pong period is two
      // passes, which preserves the direction: with duration 2, delay 1 and elapsed 10, run is 9
      // and elapsed becomes 2.
      double period = tween.duration * (tween.loopMode == LoopMode::PingPong ? 2.0 : 1.0);
      double run = elapsed - tween.delay;
      if (run > period) elapsed = tween.delay + std::fmod(run, period);
    }
    TweenSample s = sampleTween(tween, elapsed);
    if (tween.apply) tween.apply(s.value);
    return s.finished;
  }

  void jumpToEnd() {
    if (seq) return seq->jumpToEnd();
    if (!tween.apply) return;
    // An endless tween has no last pass, so to stands in for its end. A finite one is sampled at
    // infinity, which also gives from for an even ping-pong count.
    if (tween.loops == kLoopForever) tween.apply(tween.to);
    else tween.apply(sampleTween(tween, INFINITY).value);
  }
};

namespace {
// While callbacks run, new runs wait in pending_ and dead runs stay in place; the outermost
// caller tidies up.
struct Busy {
  bool& flag;
  bool outer;
  // outer reads the flag before the body sets it, so a nested Busy leaves the flag alone when it
  // is destroyed.
  explicit Busy(bool& f) : flag(f), outer(!f) { flag = true; }
  ~Busy() { if (outer) flag = false; }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;
};
}  // namespace

TweenPlayer::TweenPlayer() = default;
TweenPlayer::~TweenPlayer() = default;

void TweenPlayer::add(std::unique_ptr<Run> run) {
  if (updating_) pending_.push_back(std::move(run));
  else runs_.push_back(std::move(run));
}

Started TweenPlayer::play(Tween tween) {
  std::string err = checkTween(tween);
  if (!err.empty()) return {0, std::move(err)};
  auto run = std::make_unique<Run>();
  run->id = nextId_++;
  run->owner = tween.owner;
  // Must be taken out before the whole tween is moved on the next line.
  run->onComplete = std::move(tween.onComplete);
  run->tween = std::move(tween);
  TweenId id = run->id;
  // The reference stays valid through the setter call below: even if the setter stops this tween,
  // the run is not deleted before tidy.
  Run& r = *run;
  add(std::move(run));
  bool wasBusy = updating_;
  {
    Busy busy(updating_);
    if (r.tween.apply) r.tween.apply(r.tween.from);
  }
  if (!wasBusy) tidy();
  return {id, {}};
}

// Looks in pending_ too, so a sequence started earlier in the same callback is restarted, not
// doubled. Dead runs are skipped, which lets an onComplete play its own sequence again as a new
// run.
TweenPlayer::Run* TweenPlayer::findRun(OwnerId owner, std::string_view name) {
  for (auto* list : {&runs_, &pending_})
    for (auto& r : *list)
      if (r->alive && r->seq && r->owner == owner && r->seq->prepared.name == name) return r.get();
  return nullptr;
}

Started TweenPlayer::playPrepared(OwnerId owner, std::span<const PreparedTween> list, std::string_view name,
                                  TweenTarget target, std::function<void()> onComplete) {
  const PreparedTween* p = kt::motion::findPrepared(list, name);
  if (!p) return {0, "no prepared tween named '" + std::string(name) + "'"};
  // Both checks come before any change, so a refused call leaves a running sequence of that name
  // untouched.
  std::string err = checkPrepared(*p, target);
  if (!err.empty()) return {0, std::move(err)};

  bool wasBusy = updating_;
  TweenId id = 0;
  {
    Busy busy(updating_);
    // A restart keeps the id and replays the steps stored at the first start; the previous
    // onComplete is dropped without being called.
    if (Run* existing = findRun(owner, name)) {
      existing->onComplete = std::move(onComplete);
      existing->seq->target = std::move(target);
      existing->seq->rewind();
      id = existing->id;
    } else {
      auto run = std::make_unique<Run>();
      run->id = nextId_++;
      run->owner = owner;
      run->onComplete = std::move(onComplete);
      auto seq = std::make_unique<Sequence>();
      seq->prepared = *p;
      seq->groups = groupSteps(seq->prepared.steps);
      seq->ranges.resize(seq->prepared.steps.size());
      seq->target = std::move(target);
      for (const StepGroup& g : seq->groups) seq->total += g.duration;
      run->seq = std::move(seq);
      id = run->id;
      Sequence& s = *run->seq;
      pending_.push_back(std::move(run));  // busy: joins runs_ when tidied
      s.rewind();
    }
  }
  if (!wasBusy) tidy();
  return {id, {}};
}

// Ends a run at most once. alive is cleared before the callbacks, so one that stops the same run
// again finds it dead and does not recurse.
void TweenPlayer::finish(Run& r, bool complete) {
  if (!r.alive) return;
  r.alive = false;
  if (complete) {
    r.jumpToEnd();
    if (r.onComplete) {
      auto f = std::move(r.onComplete);
      f();
    }
  }
}

void TweenPlayer::update(float dtIn) {
  if (updating_) return;  // a callback asked for a nested update: ignore it
  double dt = safeDt(dtIn);
  {
    Busy busy(updating_);
    // Index loop: runs_ does not change size while busy, and each Run stays put.
    for (std::size_t i = 0; i < runs_.size(); ++i) {
      Run& r = *runs_[i];
      if (!r.alive) continue;
      // The setter may have stopped this run during advance; then it must not complete as well.
      if (r.advance(dt) && r.alive) finish(r, true);
    }
  }
  tidy();
}

// Must run only when no callback is active, since it deletes runs and changes the list that update
// walks. Pending runs stopped before they joined are dropped here.
void TweenPlayer::tidy() {
  std::erase_if(runs_, [](const std::unique_ptr<Run>& r) { return !r->alive; });
  for (auto& r : pending_)
    if (r->alive) runs_.push_back(std::move(r));
  pending_.clear();
}

template <class F>
void TweenPlayer::stopWhere(F&& match, bool complete) {
  bool wasBusy = updating_;
  {
    Busy busy(updating_);
    for (auto* list : {&runs_, &pending_})
      for (std::size_t i = 0; i < list->size(); ++i) {
        Run& r = *(*list)[i];
        if (r.alive && match(r)) finish(r, complete);
      }
  }
  if (!wasBusy) tidy();
}

void TweenPlayer::stop(TweenId id, bool complete) {
  stopWhere([id](const Run& r) { return r.id == id; }, complete);
}
// Tweens without an explicit owner share owner 0, so passing 0 stops them all.
void TweenPlayer::stopOwner(OwnerId owner, bool complete) {
  stopWhere([owner](const Run& r) { return r.owner == owner; }, complete);
}
void TweenPlayer::stopAll() {
  stopWhere([](const Run&) { return true; }, false);
}

template <class F>
bool TweenPlayer::anyAlive(F&& match) const {
  for (auto* list : {&runs_, &pending_})
    for (auto& r : *list)
      if (r->alive && match(*r)) return true;
  return false;
}

// Ids start at 1, so the 0 of a failed start is never playing.
bool TweenPlayer::isPlaying(TweenId id) const {
  return id != 0 && anyAlive([id](const Run& r) { return r.id == id; });
}
bool TweenPlayer::isOwnerPlaying(OwnerId owner) const {
  return anyAlive([owner](const Run& r) { return r.owner == owner; });
}
std::size_t TweenPlayer::activeCount() const {
  std::size_t n = 0;
  for (auto* list : {&runs_, &pending_})
    for (auto& r : *list) n += r->alive ? 1 : 0;
  return n;
}

}  // namespace kt::motion

#pragma once
// The scripted mode: plays a text script against the running game, one command a line.
// See README.md for the commands. The runner is advanced once before every frame; a command
// that needs time (wait, frames, tap, drag) holds the script until that time has passed.
// Taps, presses and drags go in as plain pointer events at the object's screen point, so they
// reach only what a finger there would reach.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/value.h"
#include "platform/math/math.h"

namespace kt {

class Engine;
class GameObject;
class Behaviour;

class ScriptRunner {
 public:
  ScriptRunner(Engine& engine, const std::string& source, std::ostream& out);

  // Malformed lines, found before anything runs; the script does not run when there are any.
  const std::vector<std::string>& syntaxErrors() const { return syntaxErrors_; }
  // Runs what needs no time; call before each frame.
  void advance();
  bool finished() const { return finished_; }
  int passed() const { return passed_; }
  int failed() const { return failed_; }
  int exitCode() const { return !syntaxErrors_.empty() ? 2 : (failed_ ? 1 : 0); }
  // Writes a picture of the screen; without one, `screenshot` only notes that it was skipped.
  void setScreenshotHook(std::function<bool(const std::string& file, std::string& error)> hook) {
    screenshot_ = std::move(hook);
  }

  struct Line {
    int number;
    std::string text;
    std::vector<std::string> words;
    std::vector<bool> quoted;  // per word: written "in quotes", so always a text
  };

 private:
  struct Step {
    std::function<void()> act;
    int frames;  // frames to let pass after it
  };
  // A `drive` in progress: the route follower at the wheel of a behaviour's control fields.
  struct Drive;
  // A `walk` in progress: arrow keys held toward a point, as seen through the main camera.
  struct Walk;
  struct Target {
    GameObject* object = nullptr;
    Behaviour* owner = nullptr;  // the behaviour a Class.field name went through
    Value value;
    bool isValue = false;
    std::string error;
  };
  void run(const Line& line);
  void startDrive(const Line& line);
  // One frame of a drive; false while it holds the script.
  bool stepDrive();
  void startWalk(const Line& line);
  bool stepWalk();
  void expect(const Line& line);
  Target resolve(const std::string& name) const;
  // The first shown object a path reaches from `level` (else the first hidden one); `Name[n]`
  // in the path is the n-th (from 0) of the siblings of that name.
  GameObject* findPath(const std::vector<GameObject*>& level, std::string_view path, std::string& error) const;
  // Word k of the line as a value: a quoted word is a text, any other as parseScriptValue reads it.
  static Value argument(const Line& line, std::size_t k);
  Behaviour* resolveOwner(const std::string& name, const std::string& op, std::string& error) const;
  // Where a finger would touch the object: the centre of its rectangle for the user interface,
  // its position through the main camera otherwise. Empty, with the reason, when it has none.
  std::optional<Vec2> screenPointOf(const GameObject& obj, std::string& why) const;
  // The point a press on `obj` goes in at, after the engine's own hit test there found the
  // object (or one of its children) on top; otherwise empty, with why not.
  std::optional<Vec2> pressPoint(const GameObject& obj, const std::string& name, std::string& why) const;
  void report(const Line& line, bool ok, const std::string& seen);
  void error(const Line& line, const std::string& message);
  void finish();

  Engine& engine_;
  std::ostream& out_;
  std::vector<Line> lines_;
  std::vector<std::string> syntaxErrors_;
  std::size_t next_ = 0;
  std::deque<Step> steps_;
  int framesLeft_ = 0;
  double waitUntil_ = -1;
  std::size_t logStart_, saidStart_, playedStart_;
  int passed_ = 0, failed_ = 0;
  bool finished_ = false;
  std::function<bool(const std::string&, std::string&)> screenshot_;
  std::shared_ptr<Drive> drive_;
  std::shared_ptr<Walk> walk_;
};

// Splits a script line into words; "quoted text" is one word without its quotes (marked in
// `quoted` when given).
std::vector<std::string> splitScriptWords(const std::string& line, bool& ok, std::vector<bool>* quoted = nullptr);
// A script argument as a value: numbers, true/false, anything else as a string.
Value parseScriptValue(const std::string& word);

}  // namespace kt

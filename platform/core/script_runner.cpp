/*
 * Plays a text script against the engine, one command a line, and writes a verdict for its checks
 * to the output stream. The constructor splits and checks the whole source first, and one
 * malformed line keeps the script from running at all. After that advance drives everything, one
 * call a frame: it takes a line, and run either acts at once or leaves behind a wait, queued input
 * steps, a drive or a walk. advance works these off before it takes the next line. Names in the
 * script go through resolve, which yields an object, a value or an error text.
 */
#include "platform/core/script_runner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/core/components.h"
#include "platform/core/engine.h"
#include "platform/core/ui.h"
#include "platform/motion/motion_math.h"
#include "platform/motion/route_follower.h"
#include "platform/prefs/preference_store.h"

namespace kt {

namespace {
// Frames over which a scripted drag moves the pointer.
constexpr int kDragFrames = 12;

// The whole word must be a number: for "1.5x" the end pointer stops at the x and the word is
// refused. Infinity, NaN and numbers too large for a double are refused as well. `out` may be
// written even when the result is false.
bool parseDouble(const std::string& w, double& out) {
  if (w.empty()) return false;
  char* end = nullptr;
  out = std::strtod(w.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

bool parseInt(const std::string& w, int& out) {
  if (w.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(w.c_str(), &end, 10);
  // The range is tested before the cast because a long can be wider than an int. The lower limit
  // is a subtraction since the literal 2147483648 is itself too large for a 32-bit long.
  if (!end || *end != '\0' || v < -2147483647L - 1 || v > 2147483647L) return false;
  out = static_cast<int>(v);
  return true;
}

// Checks the shape of a line; returns an empty string when it is well formed.
std::string checkSyntax(const std::vector<std::string>& w) {
  // A line that reaches this point has at least one word, as the constructor skips blank lines.
  // Unknown commands and expectations are refused here, so run and expect have no branch for them;
  // a new command needs an entry both here and there.
  const std::string& c = w[0];
  // Counts the arguments without the command, so w[n] is the last argument.
  auto n = w.size() - 1;
  double d;
  int i;
  if (c == "wait") return n == 1 && parseDouble(w[1], d) && d >= 0 ? "" : "wait needs SECONDS";
  if (c == "frames") return n == 1 && parseInt(w[1], i) && i >= 0 ? "" : "frames needs a count";
  if (c == "tap" || c == "press") return n == 1 ? "" : c + " needs one NAME";
  if (c == "release") return n == 0 ? "" : "release takes nothing";
  if (c == "drag") {
    if (n == 3 && w[2] == "to") return "";
    if (n == 3 && parseDouble(w[2], d) && parseDouble(w[3], d)) return "";
    // The name and "through" take two arguments and the points come in pairs, so the count must be
    // even: one point gives 4, two points give 6.
    if (n >= 4 && w[2] == "through" && n % 2 == 0 &&
        std::all_of(w.begin() + 3, w.end(), [&](const std::string& x) { return parseDouble(x, d); }))
      return "";
    return "drag needs NAME X Y, NAME to NAME or NAME through X Y [X Y ...]";
  }
  if (c == "swipe")
    return n == 5 && std::all_of(w.begin() + 1, w.end(), [&](const std::string& x) { return parseDouble(x, d); }) &&
                   std::strtod(w[5].c_str(), nullptr) >= 0
               ? ""
               : "swipe needs X Y X Y SECONDS (fractions of the screen)";
  if (c == "key") return n == 2 && (w[2] == "down" || w[2] == "up") ? "" : "key needs KEY down|up";
  if (c == "set") {
    if (n == 3 && w[1] == "pref" && parseInt(w[3], i)) return "";
    if (n == 2 && w[1].find('.') != std::string::npos) return "";
    return "set needs pref KEY VALUE or NAME.field VALUE";
  }
  if (c == "walk") return n == 4 && w[2] == "to" && parseDouble(w[4], d) && d > 0 ? "" : "walk needs NAME to NAME SECONDS";
  // The last argument is the time limit, and what lies between "along" and it is the route, so at
  // least one route word is needed.
  if (c == "drive") return n >= 4 && w[2] == "along" && parseDouble(w[n], d) && d > 0 ? "" : "drive needs NAME along ROUTE... SECONDS";
  if (c == "load") return n == 1 ? "" : "load needs SCENE";
  // The dot is required because run splits the word there into owner and operation.
  if (c == "call") return (n == 1 || n == 2) && w[1].find('.') != std::string::npos ? "" : "call needs NAME.Operation [ARG]";
  if (c == "screenshot") return n == 1 ? "" : "screenshot needs FILE";
  if (c == "expect") {
    if (n < 2) return "expect needs a kind and a value";
    const std::string& k = w[1];
    if (k == "scene" || k == "shown" || k == "hidden" || k == "log" || k == "nolog" || k == "said" || k == "played")
      return n == 2 ? "" : "expect " + k + " takes one argument";
    if (k == "volume" || k == "timescale") return n == 2 && parseDouble(w[2], d) ? "" : "expect " + k + " needs a number";
    if (k == "mute") return n == 2 && (w[2] == "on" || w[2] == "off") ? "" : "expect mute needs on or off";
    if (k == "text" || k == "value") return n == 3 ? "" : "expect " + k + " needs NAME and a value";
    if (k == "pref") return n == 3 && parseInt(w[3], i) ? "" : "expect pref needs KEY VALUE";
    return "unknown expectation '" + k + "'";
  }
  return "unknown command '" + c + "'";
}
}  // namespace

// A quote opens a quoted word only at the start of a word; inside a bare word it is an ordinary
// character. Text right after a closing quote begins a new word, so "a"b gives a and b. An empty
// pair of quotes gives an empty word. On an unclosed quote `ok` turns false, and the words found
// so far are still returned.
std::vector<std::string> splitScriptWords(const std::string& line, bool& ok) {
  std::vector<std::string> words;
  ok = true;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size()) break;
    std::string w;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        // A backslash takes the next character as it is, which is how a quote or a backslash gets
        // into a quoted word. There are no special escapes: \n gives the letter n.
        if (line[i] == '\\' && i + 1 < line.size()) { w += line[i + 1]; i += 2; continue; }
        if (line[i] == '"') { closed = true; ++i; break; }
        w += line[i++];
      }
      if (!closed) ok = false;
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) w += line[i++];
    }
    words.push_back(std::move(w));
  }
  return words;
}

// The order of the tests decides the type: "20" is an int, "20.0" a float, "true" a bool, and what
// fits none of these stays text. Quotes are already stripped by now, so a quoted "20" becomes an
// int too.
Value parseScriptValue(const std::string& w) {
  int i;
  double d;
  if (w == "true") return true;
  if (w == "false") return false;
  if (parseInt(w, i)) return i;
  if (parseDouble(w, d)) return static_cast<float>(d);
  return w;
}

// State of a drive in progress, kept between frames. `until` is in unscaled time, while `lastTime`
// is in game time, because the speed is worked out from it. `loads` is the engine's scene load
// count at the start; a different count later means that the scene was left.
struct ScriptRunner::Drive {
  Line line;
  Handle<Behaviour> car;
  std::optional<motion::RouteFollower> follower;
  double until = 0;
  std::uint64_t loads = 0;
  Vec3 lastPosition{};
  double lastTime = 0;
  float speed = 0;
};

// State of a walk in progress. Both objects are kept as handles because either may be removed on
// the way. `held` lists the arrow keys this walk has down, so that they can be let go when it
// ends.
struct ScriptRunner::Walk {
  Line line;
  Handle<GameObject> walker, target;
  double until = 0;
  std::uint64_t loads = 0;
  std::vector<std::string> held;
};

ScriptRunner::ScriptRunner(Engine& engine, const std::string& source, std::ostream& out)
    : engine_(engine), out_(out) {
  std::istringstream in(source);
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    // Blank and comment lines are counted too, so the numbers in messages match the source text.
    ++number;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    std::size_t first = text.find_first_not_of(" \t");
    // A # starts a comment only as the first character after the indent; further along it is part
    // of the command.
    if (first == std::string::npos || text[first] == '#') continue;
    bool ok;
    auto words = splitScriptWords(text, ok);
    std::string problem = ok ? checkSyntax(words) : "unclosed quote";
    if (!problem.empty()) {
      syntaxErrors_.push_back("line " + std::to_string(number) + ": " + problem + ": " + text);
      continue;
    }
    lines_.push_back({number, text, std::move(words)});
  }
  for (auto& e : syntaxErrors_) out_ << "error " << e << "\n";
  // Marks where the log and the audio records stand now, so that expectations look only at what is
  // added after the runner was made.
  logStart_ = engine_.log().lines().size();
  saidStart_ = engine_.audioRecord().said().size();
  playedStart_ = engine_.audioRecord().played().size();
  if (!syntaxErrors_.empty()) {
    // Makes advance return at once, so not even the well-formed lines are run.
    finished_ = true;
    out_ << "script not run: " << syntaxErrors_.size() << " malformed line(s)\n";
  }
}

// Loops until something needs a frame to pass, so several lines that take no time, such as a row
// of expectations, run in one call. A drive or walk comes first, then frames to let pass, then a
// wait, then queued steps, and only then a new line. This order keeps a line from starting before
// the one ahead of it is done.
void ScriptRunner::advance() {
  while (!finished_) {
    if (drive_ && !stepDrive()) return;
    if (walk_ && !stepWalk()) return;
    // "frames 2" returns here in two calls, and the third goes on with the script.
    if (framesLeft_ > 0) {
      --framesLeft_;
      return;
    }
    if (waitUntil_ >= 0) {
      // The small tolerance keeps a rounding error in the clock from costing one more frame. A
      // negative waitUntil_ means that there is no wait.
      if (engine_.time().unscaledTime < waitUntil_ - 1e-6) return;
      waitUntil_ = -1;
    }
    if (!steps_.empty()) {
      Step s = std::move(steps_.front());
      steps_.pop_front();
      s.act();
      // The step's frames are counted off at the top of the loop, so a step with 1 frame ends this
      // call and the next step acts in the following one.
      framesLeft_ = s.frames;
      continue;
    }
    if (next_ >= lines_.size()) return finish();
    run(lines_[next_++]);
  }
}

void ScriptRunner::finish() {
  finished_ = true;
  out_ << passed_ << " passed, " << failed_ << " failed\n";
  out_.flush();
}

// What was seen is printed only on a failure, so callers that report success may pass an empty
// text.
void ScriptRunner::report(const Line& line, bool ok, const std::string& seen) {
  if (ok) {
    ++passed_;
    out_ << "ok line " << line.number << ": " << line.text << "\n";
  } else {
    ++failed_;
    out_ << "FAIL line " << line.number << ": " << line.text << " (saw " << seen << ")\n";
  }
}

// For a command that could not be carried out. It counts as a failure in the totals, but the
// script goes on with the next line.
void ScriptRunner::error(const Line& line, const std::string& message) {
  ++failed_;
  out_ << "error line " << line.number << ": " << message << ": " << line.text << "\n";
}

// Takes two kinds of name. Without a dot before the first slash, the whole name is an object path
// for the engine. Otherwise it is Class.field, with an optional index and child path:
// "Menu.buttons[2]/Label" splits into class Menu, field buttons, index 2 and child Label. A
// reference that holds no object is not an error here: `object` stays null and the caller decides
// what that means.
ScriptRunner::Target ScriptRunner::resolve(const std::string& name) const {
  Target t;
  std::size_t slash = name.find('/');
  std::string head = name.substr(0, slash);
  std::string rest = slash == std::string::npos ? "" : name.substr(slash + 1);
  std::size_t dot = head.find('.');
  if (dot == std::string::npos) {
    t.object = engine_.find(name);
    if (!t.object) t.error = "no object at " + name;
    return t;
  }
  std::string cls = head.substr(0, dot), field = head.substr(dot + 1);
  long index = -1;
  if (auto br = field.find('['); br != std::string::npos) {
    // Checking the closing bracket first keeps the length below from going under zero. For
    // "buttons[2]" the bracket is at 7 and the size is 10, so one character is taken, the 2.
    if (field.back() != ']') { t.error = "bad index in " + name; return t; }
    char* end = nullptr;
    std::string num = field.substr(br + 1, field.size() - br - 2);
    index = std::strtol(num.c_str(), &end, 10);
    if (num.empty() || *end != '\0' || index < 0) { t.error = "bad index in " + name; return t; }
    field = field.substr(0, br);
  }
  const FieldAccess* fa = nullptr;
  // A field of a live behaviour is preferred, and class-wide values are tried after it. `owner` is
  // set only in the first case, and the set command relies on that to know where to write.
  Behaviour* b = engine_.findByClass(cls);
  if (b) fa = b->fields().findField(field);
  if (fa) {
    t.owner = b;
  } else if (b && !engine_.statics().find(cls, field)) {
    t.error = cls + " has no field " + field;
    return t;
  } else {
    fa = engine_.statics().find(cls, field);
    if (!fa) {
      t.error = engine_.statics().hasClass(cls) ? cls + " has no class-wide value " + field
                                                : "no behaviour or class named " + cls + " in this scene";
      return t;
    }
  }
  Value v;
  if (index >= 0) {
    if (!fa->isList()) { t.error = cls + "." + field + " is not a list"; return t; }
    if (static_cast<std::size_t>(index) >= fa->size()) {
      t.error = name + " is past the end of a list of " + std::to_string(fa->size());
      return t;
    }
    v = fa->at(static_cast<std::size_t>(index));
  } else {
    v = fa->get();
  }
  if (auto* o = std::get_if<GameObject*>(&v)) {
    t.object = *o;
    if (!rest.empty()) {
      if (!t.object) { t.error = head + " is empty"; return t; }
      t.object = t.object->find(rest);
      if (!t.object) t.error = "no child " + rest + " under " + head;
    }
    t.value = t.object ? Value(t.object) : Value{};
    // With a child path the result is the child itself rather than the field's value, and expect
    // tells the two apart by this flag.
    t.isValue = rest.empty();
    return t;
  }
  if (!rest.empty()) { t.error = head + " is not an object"; return t; }
  t.value = v;
  t.isValue = true;
  return t;
}

// A bare name is tried as a class first and returned without looking for the operation, so the
// caller has to check that itself. Otherwise the name must lead to an object, and its first
// behaviour with the operation is taken.
Behaviour* ScriptRunner::resolveOwner(const std::string& name, const std::string& op, std::string& err) const {
  if (name.find('/') == std::string::npos && name.find('.') == std::string::npos)
    if (Behaviour* b = engine_.findByClass(name)) return b;
  Target t = resolve(name);
  if (!t.error.empty()) { err = t.error; return nullptr; }
  if (!t.object) { err = name + " is empty"; return nullptr; }
  for (auto& b : t.object->behaviours())
    if (b->fields().findOp(op)) return b.get();
  err = "no behaviour on " + name + " has an operation " + op;
  return nullptr;
}

std::optional<Vec2> ScriptRunner::screenPointOf(const GameObject& obj, std::string& why) const {
  // Objects with a RectTransform already have a place on the screen and need no camera.
  if (auto* rt = obj.get<RectTransform>()) return rt->screenRect().center();
  Camera* cam = engine_.mainCamera();
  if (!cam) {
    why = "no camera shows " + obj.path();
    return std::nullopt;
  }
  const Transform& ct = cam->gameObject().transform();
  Vec3 p = obj.transform().position();
  // A perspective projection can put a point from behind the camera on the screen as a mirror
  // image, so such points are refused. An orthographic view has no such flip.
  if (!cam->orthographic && dot(p - ct.position(), ct.forward()) <= 0) {
    why = obj.path() + " is behind the camera";
    return std::nullopt;
  }
  return cam->worldToScreen(p, engine_.screenSize());
}

// Finds where to press an object, and fails when a press there would not reach it. The tests go
// from hidden to off screen to covered, so the message names the first thing in the way.
std::optional<Vec2> ScriptRunner::pressPoint(const GameObject& obj, const std::string& name, std::string& why) const {
  if (!obj.activeInHierarchy()) {
    why = name + " is hidden";
    return std::nullopt;
  }
  auto p = screenPointOf(obj, why);
  if (!p) return std::nullopt;
  auto at = [&] {
    std::ostringstream s;
    s << "(" << p->x << ", " << p->y << ")";
    return s.str();
  };
  Vec2 screen = engine_.screenSize();
  // Written as a negated "inside" test so that a NaN coordinate also counts as off the screen. The
  // far edges are outside: on a screen 800 wide, x = 800 is refused.
  if (!(p->x >= 0 && p->y >= 0 && p->x < screen.x && p->y < screen.y)) {
    why = name + " is off the screen at " + at();
    return std::nullopt;
  }
  GameObject* top = engine_.hitTest(*p);
  if (!top) {
    why = "nothing to press at " + at() + " where " + name + " is";
    return std::nullopt;
  }
  // A hit on a descendant counts as a hit on the object, as when a label lies over its own button.
  for (const GameObject* o = top; o; o = o->parent())
    if (o == &obj) return p;
  why = name + " is covered by " + top->path();
  return std::nullopt;
}

void ScriptRunner::run(const Line& line) {
  const auto& w = line.words;
  const std::string& c = w[0];
  Engine& e = engine_;
  if (c == "wait") {
    // Unscaled time, so a paused or slowed game does not stretch the wait.
    waitUntil_ = e.time().unscaledTime + std::strtod(w[1].c_str(), nullptr);
  } else if (c == "frames") {
    framesLeft_ = std::atoi(w[1].c_str());
  } else if (c == "tap" || c == "press") {
    Target t = resolve(w[1]);
    if (!t.error.empty() || !t.object) return error(line, t.error.empty() ? w[1] + " is empty" : t.error);
    std::string why;
    auto p = pressPoint(*t.object, w[1], why);
    if (!p) return error(line, why);
    Vec2 at = *p;
    // Steps run after this function has returned, so the point is captured by value. Press and
    // release share the point found now, even if the object moves in between.
    steps_.push_back({[&e, at] { e.input().pointerDown(at); }, 1});
    if (c == "tap") steps_.push_back({[&e, at] { e.input().pointerUp(at); }, 1});
  } else if (c == "release") {
    // The position is read when the step runs, so the finger goes up wherever the pointer then is.
    steps_.push_back({[&e] { e.input().pointerUp(e.input().pointerPosition()); }, 1});
  } else if (c == "drag") {
    Target t = resolve(w[1]);
    if (!t.error.empty() || !t.object) return error(line, t.error.empty() ? w[1] + " is empty" : t.error);
    std::string why;
    Vec2 dest;
    if (w[2] == "to") {
      Target d = resolve(w[3]);
      if (!d.error.empty() || !d.object) return error(line, d.error.empty() ? w[3] + " is empty" : d.error);
      // The destination needs only a place on the screen; unlike the dragged object, it may be
      // covered or hidden.
      auto p = screenPointOf(*d.object, why);
      if (!p) return error(line, why);
      dest = *p;
    }
    // World points to pass through, in order; the finger goes up at the last.
    std::vector<Vec2> through;
    auto onScreen = [&](const std::string& x, const std::string& y) {
      // The script gives x and y only, so the point takes the depth of the dragged object. Without
      // a main camera the numbers are used as screen coordinates.
      Vec3 to{std::strtof(x.c_str(), nullptr), std::strtof(y.c_str(), nullptr), t.object->transform().position().z};
      Camera* cam = e.mainCamera();
      return cam ? cam->worldToScreen(to, e.screenSize()) : Vec2{to.x, to.y};
    };
    if (w[2] == "through") {
      for (std::size_t k = 3; k + 1 < w.size(); k += 2) through.push_back(onScreen(w[k], w[k + 1]));
    } else if (w[2] != "to") {
      through.push_back(onScreen(w[2], w[3]));
    } else {
      through.push_back(dest);
    }
    // Checked before a step is queued, so a failed drag leaves no half-finished press behind.
    auto p = pressPoint(*t.object, w[1], why);
    if (!p) return error(line, why);
    Vec2 from = *p;
    steps_.push_back({[&e, from] { e.input().pointerDown(from); }, 1});
    for (Vec2 to : through) {
      // Starts at 1 and includes kDragFrames, so the last move lands exactly on the point: from x
      // 0 to 120 the moves are 10, 20 and so on up to 120. Two points make 24 moves, 26 steps with
      // press and release.
      for (int i = 1; i <= kDragFrames; ++i) {
        float k = static_cast<float>(i) / kDragFrames;
        Vec2 at{from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k};
        steps_.push_back({[&e, at] { e.input().pointerMove(at); }, 1});
      }
      // The next leg starts where this one ended, and after the last leg this is the point of
      // release.
      from = to;
    }
    steps_.push_back({[&e, from] { e.input().pointerUp(from); }, 1});
  } else if (c == "swipe") {
    // A finger across the screen, wherever it lands, moving a step each frame of 1/60 s.
    Vec2 screen = e.screenSize();
    auto at = [&](std::size_t k) { return Vec2{std::strtof(w[k].c_str(), nullptr) * screen.x, std::strtof(w[k + 1].c_str(), nullptr) * screen.y}; };
    Vec2 from = at(1), to = at(3);
    int frames = static_cast<int>(std::lround(std::strtod(w[5].c_str(), nullptr) * 60));
    steps_.push_back({[&e, from] { e.input().pointerDown(from); }, 1});
    // Stops one short because the release brings the end point. 0.2 s gives 12 frames: 11 moves
    // between press and release. With 0 s there are no moves at all.
    for (int i = 1; i < frames; ++i) {
      float k = static_cast<float>(i) / static_cast<float>(frames);
      Vec2 p{from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k};
      steps_.push_back({[&e, p] { e.input().pointerMove(p); }, 1});
    }
    steps_.push_back({[&e, to] { e.input().pointerUp(to); }, 1});
  } else if (c == "key") {
    if (w[2] == "down") e.input().keyDown(w[1]);
    else e.input().keyUp(w[1]);
    // Ends this call of advance, so the game gets a frame with the key change before the next line
    // runs.
    framesLeft_ = 1;
  } else if (c == "set" && w[1] == "pref") {
    // checkSyntax has already parsed this word as an int, so atoi needs no error check here.
    e.prefs().setInt(w[2], std::atoi(w[3].c_str()));
  } else if (c == "set") {
    Target t = resolve(w[1]);
    if (!t.error.empty()) return error(line, t.error);
    std::size_t dot = w[1].rfind('.');
    std::string cls = w[1].substr(0, dot), field = w[1].substr(dot + 1);
    // Looks the field up again because resolve hands back the value, not the access needed to
    // write it.
    const FieldAccess* fa = t.owner ? t.owner->fields().findField(field) : e.statics().find(cls, field);
    if (!fa || !fa->set) return error(line, w[1] + " cannot be written");
    // A text field takes a number as its text ("set Ride.targetTimeSeconds 20").
    if (!fa->set(parseScriptValue(w[2])) && !fa->set(Value(w[2]))) return error(line, w[2] + " does not fit " + w[1]);
  } else if (c == "drive") {
    startDrive(line);
  } else if (c == "walk") {
    startWalk(line);
  } else if (c == "load") {
    if (!e.scenes().find(w[1])) return error(line, "no scene named " + w[1]);
    e.loadScene(w[1]);
    framesLeft_ = 1;
  } else if (c == "call") {
    // Splits at the last dot, so the owner may itself be a field: "Menu.panel.Open" calls Open on
    // the object in Menu.panel.
    std::size_t dot = w[1].rfind('.');
    std::string owner = w[1].substr(0, dot), op = w[1].substr(dot + 1);
    std::string err;
    Behaviour* b = resolveOwner(owner, op, err);
    if (!b) return error(line, err);
    if (!b->fields().findOp(op)) return error(line, std::string(b->className()) + " has no operation " + op);
    b->callOperation(op, w.size() > 2 ? parseScriptValue(w[2]) : Value{});
  } else if (c == "screenshot") {
    std::string err;
    // Without a screenshot function the line is only noted and counts neither as passed nor as
    // failed.
    if (!screenshot_) out_ << "line " << line.number << ": screenshot skipped: no window\n";
    else if (!screenshot_(w[1], err)) error(line, "screenshot failed: " + err);
  } else if (c == "expect") {
    expect(line);
  }
}

// The car is the first behaviour on NAME (or of class NAME) with the three control fields.
void ScriptRunner::startDrive(const Line& line) {
  const auto& w = line.words;
  // stepDrive writes these three fields without testing for them, so a behaviour qualifies only
  // when each exists and can be set.
  auto hasControls = [](Behaviour& b) {
    for (const char* f : {"throttle", "brake", "steer"})
      if (const FieldAccess* fa = b.fields().findField(f); !fa || !fa->set) return false;
    return true;
  };
  Behaviour* car = nullptr;
  if (Behaviour* b = engine_.findByClass(w[1]); b && hasControls(*b)) car = b;
  if (!car) {
    Target t = resolve(w[1]);
    if (!t.error.empty() || !t.object) return error(line, t.error.empty() ? w[1] + " is empty" : t.error);
    for (auto& b : t.object->behaviours())
      if (!car && hasControls(*b)) car = b.get();
    if (!car) return error(line, "nothing on " + w[1] + " has throttle, brake and steer");
  }
  // Each ROUTE word is one point, or, when the object has children, its children in order.
  std::vector<Vec3> route;
  // Stops before the last word, which is the time limit: in "drive Car along A B 30" only A and B
  // are route words.
  for (std::size_t i = 3; i + 1 < w.size(); ++i) {
    Target t = resolve(w[i]);
    if (!t.error.empty() || !t.object) return error(line, t.error.empty() ? w[i] + " is empty" : t.error);
    if (t.object->children().empty()) route.push_back(t.object->transform().position());
    for (GameObject* c : t.object->children()) route.push_back(c->transform().position());
  }
  motion::RouteFollowerSettings s;
  s.loop = false;
  s.cruiseSpeed = 7;
  s.cornerSpeed = 4;
  s.reachRadius = 3;
  // Through the last point, not stopping a reach short of it: one more point beyond it.
  Vec3 from = route.size() >= 2 ? route[route.size() - 2] : car->gameObject().transform().position();
  if (!route.empty()) {
    Vec3 along = route.back() - from;
    // The extra point is laid out level, at the height of the last one. With a reach of 3 and a
    // last leg 10 long, it lies 3/10 of that leg further on. When the last two points coincide
    // there is no direction, and none is added.
    along.y = 0;
    if (float len = along.length(); len > 1e-3f) route.push_back(route.back() + along * (s.reachRadius / len));
  }
  auto d = std::make_shared<Drive>();
  d->line = line;
  d->car = car;
  d->follower.emplace(std::move(route), s);
  d->until = engine_.time().unscaledTime + std::strtod(w.back().c_str(), nullptr);
  d->loads = engine_.sceneLoads();
  d->lastPosition = car->gameObject().transform().position();
  d->lastTime = engine_.time().time;
  // A set drive_ is what makes advance call stepDrive, and its loop does so within the same call.
  drive_ = std::move(d);
}

// The drive ends when the route is done, or the car is gone (hidden, or its scene left, as
// an arrival does); running out of time is a failure.
bool ScriptRunner::stepDrive() {
  Drive& d = *drive_;
  Behaviour* car = d.car.get();
  auto write = [car](motion::VehicleControl c) {
    car->fields().findField("throttle")->set(c.throttle);
    car->fields().findField("brake")->set(c.brake);
    car->fields().findField("steer")->set(c.steer);
  };
  // The null test comes first, as the later ones use the car. A changed load count ends the drive
  // even if a car is still there.
  if (!car || !car->gameObject().activeInHierarchy() || engine_.sceneLoads() != d.loads) {
    report(d.line, true, "");
    drive_.reset();
    return true;
  }
  if (d.follower->finished() || engine_.time().unscaledTime > d.until) {
    // One last write before the drive is dropped, so the car is not left with the controls of the
    // previous frame. A route finished on the very frame the time runs out still passes.
    write({0, 1, 0});
    if (d.follower->finished()) report(d.line, true, "");
    else
      error(d.line, "the route was not driven in time: " + std::to_string(d.follower->pointsReached()) + " of " +
                        std::to_string(d.follower->route().size()) + " points reached");
    drive_.reset();
    return true;
  }
  const Transform& tr = car->gameObject().transform();
  Vec3 at = tr.position();
  double now = engine_.time().time;
  // Speed is the distance moved along the car's own forward direction over game time, so it is
  // negative when rolling back: 0.2 forward in 0.02 s gives 10. While game time stands still the
  // last speed is kept, which also avoids dividing by zero.
  if (now > d.lastTime) d.speed = static_cast<float>(dot(at - d.lastPosition, tr.forward()) / (now - d.lastTime));
  d.lastPosition = at;
  d.lastTime = now;
  write(d.follower->update({at, motion::yawOf(tr.forward()), d.speed}));
  return false;
}

void ScriptRunner::startWalk(const Line& line) {
  const auto& w = line.words;
  // Names are resolved once, at the start. stepWalk reads the positions afresh, so a target that
  // moves is followed.
  Target a = resolve(w[1]), b = resolve(w[3]);
  if (!a.error.empty() || !a.object) return error(line, a.error.empty() ? w[1] + " is empty" : a.error);
  if (!b.error.empty() || !b.object) return error(line, b.error.empty() ? w[3] + " is empty" : b.error);
  auto k = std::make_shared<Walk>();
  k->line = line;
  k->walker = a.object;
  k->target = b.object;
  k->until = engine_.time().unscaledTime + std::strtod(w[4].c_str(), nullptr);
  k->loads = engine_.sceneLoads();
  walk_ = std::move(k);
}

// Holds the arrow keys that point from the walker toward the target on the ground, the way
// the main camera looks; ends within a metre of it, or when the walker is gone. Running out
// of time is a failure.
bool ScriptRunner::stepWalk() {
  constexpr float kArrived = 1, kDiagonal = 0.38f;  // sin of about 22 degrees
  Walk& k = *walk_;
  // Sends only the changes: keys no longer wanted go up and new ones go down, so a key held from
  // the last frame is not pressed again. An empty list lets go of everything, and each way out of
  // the walk has to do that or the keys would stay down.
  auto hold = [&](std::vector<std::string> keys) {
    for (const auto& h : k.held)
      if (std::find(keys.begin(), keys.end(), h) == keys.end()) engine_.input().keyUp(h);
    for (const auto& h : keys)
      if (std::find(k.held.begin(), k.held.end(), h) == k.held.end()) engine_.input().keyDown(h);
    k.held = std::move(keys);
  };
  GameObject* walker = k.walker.get();
  GameObject* target = k.target.get();
  Camera* cam = engine_.mainCamera();
  if (!walker || !target || !walker->activeInHierarchy() || engine_.sceneLoads() != k.loads) {
    hold({});
    report(k.line, true, "");
    walk_.reset();
    return true;
  }
  Vec3 to = target->transform().position() - walker->transform().position();
  // Only the distance on the ground counts, so a target higher or lower than the walker can still
  // be reached.
  to.y = 0;
  bool late = engine_.time().unscaledTime > k.until;
  if (to.length() <= kArrived || late || !cam) {
    hold({});
    // Lateness is tested before arrival, so getting there after the time limit is still a failure.
    if (late || !cam) error(k.line, !cam ? "no camera to walk by" : "not there in time: " + std::to_string(to.length()) + " m to go");
    else report(k.line, true, "");
    walk_.reset();
    return true;
  }
  const Transform& ct = cam->gameObject().transform();
  // The view's right on the ground (y up, right-handed: forward × up).
  Vec3 fwd = ct.forward();
  // Flattening shortens the vector when the camera looks down, so the products below divide by its
  // length again. Looking straight down, the floor of 1e-4 avoids a division by zero, and no key
  // is held.
  fwd.y = 0;
  Vec3 right = cross(fwd, Vec3{0, 1, 0});
  // These are the cosine and sine of the angle between view and target. At 30 degrees to the right
  // they are 0.87 and 0.5, so up and right are both held; at 10 degrees the 0.17 is under the
  // threshold and only up is held.
  float len = to.length(), f = dot(to, fwd) / std::max(fwd.length(), 1e-4f) / len,
        r = dot(to, right) / std::max(right.length(), 1e-4f) / len;
  std::vector<std::string> keys;
  if (f > kDiagonal) keys.push_back("up");
  if (f < -kDiagonal) keys.push_back("down");
  if (r > kDiagonal) keys.push_back("right");
  if (r < -kDiagonal) keys.push_back("left");
  hold(std::move(keys));
  return false;
}

void ScriptRunner::expect(const Line& line) {
  const auto& w = line.words;
  const std::string& k = w[1];
  Engine& e = engine_;
  // The tolerance grows with the expected value, since a float rarely equals the decimal in the
  // script: 0.0002 around 1, 0.0011 around 10.
  auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-4 * (1 + std::fabs(b)); };
  if (k == "scene") {
    // Goes through the registry so that the script may write the name in any letter case.
    const auto* want = e.scenes().find(w[2]);
    report(line, want && want->name == e.scene().name(), e.scene().name());
  } else if (k == "shown" || k == "hidden") {
    Target t = resolve(w[2]);
    if (!t.error.empty()) return error(line, t.error);
    // An empty reference counts as hidden, but a name that cannot be resolved is an error for both
    // kinds.
    bool shown = t.object && t.object->activeInHierarchy();
    report(line, shown == (k == "shown"), t.object ? (shown ? "shown" : "hidden") : "nothing");
  } else if (k == "text") {
    Target t = resolve(w[2]);
    if (!t.error.empty()) return error(line, t.error);
    // A plain value is compared in its printed form. An object goes on to its text component, with
    // Text tried before Text3D.
    if (t.isValue && !std::holds_alternative<GameObject*>(t.value))
      return report(line, formatValue(t.value) == w[3], '"' + formatValue(t.value) + '"');
    if (!t.object) return error(line, w[2] + " is empty");
    std::string text;
    if (auto* tx = t.object->get<Text>()) text = tx->text;
    else if (auto* t3 = t.object->get<Text3D>()) text = t3->text;
    else return error(line, w[2] + " has no text");
    report(line, text == w[3], "\"" + text + "\"");
  } else if (k == "value") {
    Target t = resolve(w[2]);
    if (!t.error.empty()) return error(line, t.error);
    // A name that leads to an object rather than a field is compared as that object.
    Value v = t.isValue ? t.value : Value(t.object);
    report(line, valueMatches(v, w[3]), formatValue(v));
  } else if (k == "pref") {
    int have = e.prefs().getInt(w[2]);
    report(line, have == std::atoi(w[3].c_str()), std::to_string(have));
  } else if (k == "log" || k == "nolog") {
    bool found = e.log().contains(w[2], logStart_);
    report(line, found == (k == "log"), found ? "a matching line" : "no matching line");
  } else if (k == "said") {
    const auto& said = e.audioRecord().said();
    bool found = false;
    // Searches everything since the runner was made, not since the last expectation, so one entry
    // can satisfy several lines. The text must match exactly.
    for (std::size_t i = saidStart_; i < said.size() && !found; ++i) found = said[i] == w[2];
    report(line, found, said.size() > saidStart_ ? "\"" + said.back() + "\" last" : "nothing said");
  } else if (k == "played") {
    const auto& played = e.audioRecord().played();
    bool found = false;
    for (std::size_t i = playedStart_; i < played.size() && !found; ++i) found = played[i].clip == w[2];
    report(line, found, played.size() > playedStart_ ? played.back().clip + " last" : "nothing played");
  } else if (k == "volume") {
    report(line, near(e.globalVolume(), std::strtod(w[2].c_str(), nullptr)), formatValue(e.globalVolume()));
  } else if (k == "timescale") {
    report(line, near(e.timeScale(), std::strtod(w[2].c_str(), nullptr)), formatValue(e.timeScale()));
  } else if (k == "mute") {
    report(line, e.masterMute() == (w[2] == "on"), e.masterMute() ? "on" : "off");
  }
}

}  // namespace kt

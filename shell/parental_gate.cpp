/*
 * Holds back an action until a number given in words has been typed in digits. Ask() stores the
 * action and shows the shade; the pad feeds Key(), Back() and OK(), and a right answer closes the
 * gate before the action runs. The shade's active state is what counts as open. update() handles
 * Escape and ends the rest, the guard and the notice, each by its own deadline on the unscaled
 * clock, where -1 means none is set.
 */
#include "shell/parental_gate.h"

#include <cmath>

#include "platform/core/engine.h"
#include "shell/number_words.h"
#include "shell/tap_answer.h"
#include "shell/ui_kit.h"

namespace kt {

namespace {
constexpr int kGateSortingOrder = 500;
constexpr Color kShadeColor = Color::rgb(0x1d2b45, 0.55f);
constexpr Vec2 kCardSize{880, 560};
constexpr Vec2 kKeySize{110, 92};
constexpr float kKeyGap = 14;
// The pad is 410 high, so on the 560-high card it spans 125 to 535. Centred, it would start at 75
// and run under the close key, which ends at 96.
constexpr Vec2 kPadOffset{-40, 50};  // from the card's right edge, below its middle
constexpr float kColumnX = 40;       // the left column of texts
// The texts end at 40 + 420 = 460 and the pad starts at 880 - 40 - 358 = 482, which leaves 22
// units between them.
constexpr float kColumnWidth = 420;
constexpr Vec2 kNoticeSize{430, 64};  // between the title and Play, clear of the grown-ups' links
constexpr float kNoticeY = 262;
constexpr const char* kWrongText = "Not quite. Try again.";
constexpr const char* kNoticeText = "That page could not be opened.";
constexpr const char* kBackLabel = "Back";
constexpr const char* kRestTitle = "Please wait";

std::string restText(int seconds) { return "Too many tries. Wait " + std::to_string(seconds) + " s."; }

void setText(Handle<GameObject>& h, const std::string& s) {
  if (GameObject* o = h.get())
    if (auto* t = o->get<Text>()) t->text = s;
}
}  // namespace

double ParentalGate::now() const { return engine().time().unscaledTime; }

bool ParentalGate::isOpen() const {
  GameObject* s = shade.get();
  return s && s->activeInHierarchy();
}

bool ParentalGate::resting() const { return now() < restUntil_; }

// Leaves the message alone, so OK() can show the wrong-answer text and then draw a new number.
void ParentalGate::newNumber() {
  answer = engine().random().range(10, 100);
  typed.clear();
  setText(question, "Type " + numberInWords(answer));
  showTyped();
}

void ParentalGate::showTyped() {
  std::string shown;
  // Always two places: nothing typed shows "_ _", a single 4 shows "4 _". The last space is
  // dropped afterwards.
  for (std::size_t i = 0; i < 2; ++i) shown += i < typed.size() ? std::string(1, typed[i]) + " " : "_ ";
  shown.pop_back();
  setText(entry, shown);
}

void ParentalGate::showMessage(const std::string& text) { setText(message, text); }

// Turning the keys off also replaces the question. Turning them on does not bring it back, so
// callers follow with newNumber().
void ParentalGate::setKeysOn(bool on) {
  // Resting, the pad and the entry go: nothing there looks as if it could be pressed.
  for (auto& k : keys)
    if (GameObject* o = k.get())
      if (auto* b = o->get<Button>()) b->interactable = on;
  // Every key sits on the same pad, so the parent of the first one is enough to hide them all.
  if (!keys.empty() && keys[0])
    if (GameObject* pad = keys[0]->parent()) pad->setActive(on);
  if (GameObject* e = entry.get()) e->setActive(on);
  if (!on) setText(question, kRestTitle);
}

void ParentalGate::showRest() {
  // Rounds up, so 9.2 seconds left reads 10 and the countdown does not show 0 while the rest
  // lasts.
  int left = static_cast<int>(std::ceil(restUntil_ - now()));
  // Called each frame of a rest, but the text is rewritten only when the whole second changes.
  // Callers set restShown_ to -1 to force the first write.
  if (left == restShown_) return;
  restShown_ = left;
  showMessage(restText(left));
}

// Replaces any action still waiting. The guard goes off first, or it would cover the gate being
// opened. A rest outlives closing, so asking again meets the same countdown.
void ParentalGate::Ask(std::function<bool()> then) {
  pending_ = std::move(then);
  if (GameObject* n = notice.get()) n->setActive(false);
  if (GameObject* g = guard.get()) g->setActive(false);
  if (resting()) {
    setKeysOn(false);
    restShown_ = -1;
    showRest();
  } else {
    setKeysOn(true);
    showMessage("");
    newNumber();
  }
  if (GameObject* s = shade.get()) s->setActive(true);
}

void ParentalGate::Key(int digit) {
  // A third digit is ignored until Back() makes room.
  if (!isOpen() || resting() || typed.size() >= 2 || digit < 0 || digit > 9) return;
  typed += static_cast<char>('0' + digit);
  showMessage("");
  showTyped();
}

void ParentalGate::Back() {
  if (!isOpen() || resting() || typed.empty()) return;
  typed.pop_back();
  showTyped();
}

void ParentalGate::OK() {
  // The empty check matters: std::stoi throws when there are no digits. A single digit is accepted
  // but counts as wrong, as answers start at 10.
  if (!isOpen() || resting() || typed.empty()) return;
  if (std::stoi(typed) == answer) {
    wrongAnswers = 0;
    // Taken out before Close(), which clears pending_. With the gate already shut, the action may
    // itself call Ask().
    auto then = std::move(pending_);
    Close();
    // Only an action that returns false brings up the notice; an empty one passes silently.
    if (then && !then()) {
      if (GameObject* n = notice.get()) n->setActive(true);
      noticeUntil_ = now() + kNoticeSeconds;
    }
    return;
  }
  // Wrong answers add up across closing and reopening, because only a right answer or the start of
  // a rest resets the count. After a rest there are two fresh tries.
  if (++wrongAnswers >= kWrongBeforeRest) {
    wrongAnswers = 0;
    restUntil_ = now() + kRestSeconds;
    setKeysOn(false);
    restShown_ = -1;
    typed.clear();
    showTyped();
    // Needs restUntil_ and the reset restShown_ from above to show the full 10 seconds.
    showRest();
    return;
  }
  showMessage(kWrongText);
  newNumber();
}

// Drops the action even when the gate is already closed. The guard is raised only if the gate was
// really open.
void ParentalGate::Close() {
  pending_ = nullptr;
  if (!isOpen()) return;
  if (GameObject* s = shade.get()) s->setActive(false);
  // The finger that closed the gate may come down again at once: it meets the guard.
  if (GameObject* g = guard.get()) g->setActive(true);
  guardUntil_ = now() + kGuardSeconds;
}

// The component sits on the root, not on the shade, so it keeps running after closing and can time
// the guard and the notice.
void ParentalGate::update() {
  if (isOpen()) {
    if (engine().input().keyPressedThisFrame("escape")) {
      Close();
      return;
    }
    // Still set after the deadline passes, so the end of a rest is handled once: the keys return
    // with an empty message and a new number.
    if (restUntil_ >= 0) {
      if (resting()) {
        showRest();
      } else {
        restUntil_ = -1;
        setKeysOn(true);
        showMessage("");
        newNumber();
      }
    }
  }
  if (guardUntil_ >= 0 && now() >= guardUntil_) {
    guardUntil_ = -1;
    if (GameObject* g = guard.get()) g->setActive(false);
  }
  if (noticeUntil_ >= 0 && now() >= noticeUntil_) {
    noticeUntil_ = -1;
    if (GameObject* n = notice.get()) n->setActive(false);
  }
}

void ParentalGate::describe(Fields& f) {
  using G = ParentalGate;
  f.field("shade", &G::shade)
      .field("question", &G::question)
      .field("entry", &G::entry)
      .field("message", &G::message)
      .field("notice", &G::notice)
      .field("answer", &G::answer)
      .field("typed", &G::typed)
      .field("wrongAnswers", &G::wrongAnswers)
      .op("Key", &G::Key)
      .op("Back", &G::Back)
      .op("OK", &G::OK)
      .op("Close", &G::Close);
}

ParentalGate& buildParentalGate(Scene& s, GameObject& parent) {
  using namespace ui;
  auto& root = s.create("ParentalGate", &parent);
  root.add<Canvas>().sortingOrder = kGateSortingOrder;
  auto& gate = root.add<ParentalGate>();

  auto& shade = panel(s, root, {.name = "Shade", .color = kShadeColor});
  shade.add<TapAnswer>().onTap = [&gate] { gate.Close(); };
  gate.shade = &shade;
  auto& card = panel(s, shade, {.name = "Card", .anchor = Anchor::Center, .size = kCardSize, .color = palette::kCream,
                                .radius = 40});
  struct Line { const char* name; float y; float height; float fontSize; bool bold; Handle<GameObject>* field; const char* text; };
  // Lines whose text changes store a handle in the gate; the title needs none.
  for (const Line& l : {Line{"Title", 40, 60, 34, false, nullptr, "For grown-ups"},
                        Line{"Question", 110, 130, 50, true, &gate.question, ""},
                        Line{"Entry", 260, 100, 72, true, &gate.entry, ""},
                        Line{"Message", 380, 110, 32, false, &gate.message, ""}}) {
    auto& t = text(s, card, {.name = l.name, .text = l.text, .anchor = Anchor::TopLeft, .offset = {kColumnX, l.y},
                             .size = {kColumnWidth, l.height}, .fontSize = l.fontSize, .bold = l.bold});
    if (l.field) *l.field = &t;
  }

  // 1 2 3 / 4 5 6 / 7 8 9 / back 0 OK
  Vec2 pad{kKeySize.x * 3 + kKeyGap * 2, kKeySize.y * 4 + kKeyGap * 3};
  auto& keys = group(s, card, {.name = "Pad", .anchor = Anchor::Right, .offset = kPadOffset, .size = pad});
  // Indexed by digit, not by place on the pad: the first key drawn is 1 and goes to slot 1, while
  // 0 is drawn eleventh and goes to slot 0. Back and OK take 10 and 11.
  gate.keys.resize(12);
  for (int i = 0; i < 12; ++i) {
    // For i = 5 this gives row 1, column 2, so the 6 key lands at x = 2 * 124 = 248 and y = 1 *
    // 106 = 106.
    int row = i / 3, col = i % 3;
    Vec2 at{static_cast<float>(col) * (kKeySize.x + kKeyGap), static_cast<float>(row) * (kKeySize.y + kKeyGap)};
    ButtonSetup key{.anchor = Anchor::TopLeft, .offset = at, .size = kKeySize};
    std::size_t slot = 0;
    if (i < 9) {
      key.name = "Key" + std::to_string(i + 1);
      key.label = std::to_string(i + 1);
      key.onClick = {gate, &ParentalGate::Key, i + 1};
      slot = static_cast<std::size_t>(i + 1);
    } else if (i == 9) {
      key = {.name = "BackKey", .label = kBackLabel, .anchor = Anchor::TopLeft, .offset = at, .size = kKeySize,
             .color = palette::kSun, .onClick = {gate, &ParentalGate::Back}};
      slot = 10;
    } else if (i == 10) {
      key.name = "Key0";
      key.label = "0";
      key.onClick = {gate, &ParentalGate::Key, 0};
      slot = 0;
    } else {
      key = {.name = "OKKey", .label = "OK", .anchor = Anchor::TopLeft, .offset = at, .size = kKeySize,
             .color = palette::kGrass, .onClick = {gate, &ParentalGate::OK}};
      slot = 11;
    }
    gate.keys[slot] = &button(s, keys, key);
  }
  button(s, card, {.name = "CloseButton", .picture = "✖️", .anchor = Anchor::TopRight, .offset = {-16, 16},
                   .size = {80, 80}, .color = palette::kBerry, .onClick = {gate, &ParentalGate::Close}});
  // A hidden shade means closed, so the gate starts that way.
  shade.setActive(false);

  // Clear, over everything, for a moment after closing.
  auto& guard = panel(s, root, {.name = "Guard", .color = Color::rgb(0x000000, 0)});
  guard.setActive(false);
  gate.guard = &guard;

  auto& notice = panel(s, root, {.name = "Notice", .anchor = Anchor::Top, .offset = {0, kNoticeY}, .size = kNoticeSize,
                                 .color = palette::kCream, .radius = 32, .touch = false});
  text(s, notice, {.name = "Text", .text = kNoticeText, .size = {-24, 0}, .fontSize = 26});
  // update() hides it again when noticeUntil_ passes.
  notice.setActive(false);
  gate.notice = &notice;
  return gate;
}

}  // namespace kt

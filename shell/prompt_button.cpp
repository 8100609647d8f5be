#include "shell/prompt_button.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/ui.h"
#include "shell/play_watch.h"
#include "shell/rest_time.h"
#include "shell/screen.h"
#include "shell/ui_kit.h"

namespace kt {

namespace {
constexpr int kPromptSortingOrder = 300;  // above the screens, under the ads and the gate
constexpr Vec2 kSpeaker{84, 84};
constexpr Vec2 kHand{96, 96};
constexpr float kClear = 8;  // canvas units kept free around the speaker
constexpr float kInTheWay = 0.3f;  // a widget bigger than this share of the screen is a backdrop

// Free spots tried in order: the middle of the sides first, where few screens put anything,
// and never the bottom strip, where the banner goes.
struct Spot { ui::Anchor anchor; Vec2 offset; };
constexpr Spot kSpots[] = {
    {ui::Anchor::Left, {20, 0}},        {ui::Anchor::Right, {-20, 0}},       {ui::Anchor::Left, {20, -120}},
    {ui::Anchor::Right, {-20, -120}},   {ui::Anchor::Left, {20, 120}},       {ui::Anchor::Right, {-20, 120}},
    {ui::Anchor::Top, {-300, 20}},      {ui::Anchor::Top, {300, 20}},        {ui::Anchor::TopLeft, {20, 140}},
    {ui::Anchor::TopRight, {-20, 140}}, {ui::Anchor::BottomLeft, {20, -110}}, {ui::Anchor::BottomRight, {-20, -110}},
    // One step in from the sides, beside a column of buttons.
    {ui::Anchor::Left, {130, 0}},       {ui::Anchor::Right, {-130, 0}},      {ui::Anchor::Left, {130, -160}},
    {ui::Anchor::Right, {-130, -160}},  {ui::Anchor::Left, {130, 160}},      {ui::Anchor::Right, {-130, 160}},
};

bool overlaps(const Rect& a, const Rect& b) {
  return std::min(a.x + a.w, b.x + b.w) > std::max(a.x, b.x) && std::min(a.y + a.h, b.y + b.h) > std::max(a.y, b.y);
}

bool shown(const Handle<GameObject>& h) {
  const GameObject* o = h.get();
  return o && o->activeInHierarchy();
}
}  // namespace

void PromptButton::awake() { showHand(false); }

std::string PromptButton::instruction() const {
  const Screen* s = screen.get();
  if (!s) return {};
  if (std::string own = s->instruction(); !own.empty()) return own;
  if (Handle<GameObject>* panel = s->setup().instructionPanel; panel && shown(*panel))
    if (const auto* t = panel->get()->getInChildren<Text>()) return t->text;
  // The latest words of this screen to the child; the play time's warning is not one.
  const auto& said = engine().audioRecord().said();
  for (std::size_t i = said.size(); i > saidFrom; --i)
    if (said[i - 1] != PlayWatch::kWarning) return said[i - 1];
  return {};
}

void PromptButton::Say() {
  const std::string words = instruction();
  if (words.empty()) return;
  if (auto* w = button.get())
    if (auto* src = w->get<AudioSource>()) src->playOneShot(src->clip);
  engine().speak(words);
}

bool PromptButton::handShown() const { return shown(hand); }

void PromptButton::update() {
  Engine& e = engine();
  const float dt = e.time().unscaledDeltaTime;
  if (!e.input().pointers().empty()) {
    idle = 0;
    nudged = false;
    if (handShown()) showHand(false);
  } else {
    idle += dt;
  }
  sincePlace_ += dt;
  // Not while paused or leaving: no round is waiting then.
  if (!nudged && idle >= kNudgeAfter && e.timeScale() > 0 && !shown(overlay)) {
    nudged = true;  // once until the next touch
    if (const Screen* s = screen.get()) nudge_ = s->nudge();
    if (nudge_.gesture != Nudge::Gesture::None && !nudge_.path.empty()) {
      Say();
      showHand(true);
      handTime_ = 0;
    }
  }
  if (handShown()) moveHand();
}

void PromptButton::lateUpdate() {
  Engine& e = engine();
  const std::size_t now[2] = {e.persistentScene().behaviours().size(), e.scene().behaviours().size()};
  const bool changed = now[0] != seen_[0] || now[1] != seen_[1] || e.screenSize() != screenSize_;
  if (changed) collectButtons();
  sinceCheck_ += e.time().unscaledDeltaTime;
  // Objects that come are seen at once; a button shown or moved, within a tenth of a second.
  bool clash = false;
  if (sinceCheck_ >= kCheckEvery) {
    sinceCheck_ = 0;
    clash = spot >= 0 && !fits(buttons_);
  }
  if (changed || clash || sincePlace_ >= kPlaceEvery) place();
}

// What a finger must reach or an eye must read: buttons, sliders, texts and pictures that
// take touches, but not backdrops or the dims behind cards (too big to be in the way).
void PromptButton::collectButtons() {
  Engine& e = engine();
  others_.clear();
  buttons_.clear();
  Scene* scenes[2] = {&e.persistentScene(), &e.scene()};
  for (int k = 0; k < 2; ++k) {
    seen_[k] = scenes[k]->behaviours().size();
    for (Behaviour* other : scenes[k]->behaviours()) {
      if (!dynamic_cast<Button*>(other) && !dynamic_cast<Slider*>(other) && !dynamic_cast<Text*>(other)) {
        auto* img = dynamic_cast<Image*>(other);
        if (!img || !img->raycastTarget) continue;
      }
      const GameObject* root = &other->gameObject();
      while (root->parent()) root = root->parent();
      if (root == &gameObject()) continue;
      others_.emplace_back(other);
      if (dynamic_cast<Button*>(other)) buttons_.emplace_back(other);
    }
  }
}

bool PromptButton::fits(const std::vector<Handle<Behaviour>>& widgets) const {
  const GameObject* b = button.get();
  if (!b) return false;
  const Rect mine = b->get<RectTransform>()->screenRect();
  const float pad = kClear * screenSize_.y / 720;
  const Rect grown{mine.x - pad, mine.y - pad, mine.w + 2 * pad, mine.h + 2 * pad};
  const float bigArea = kInTheWay * screenSize_.x * screenSize_.y;
  for (const Handle<Behaviour>& h : widgets) {
    const Behaviour* o = h.get();
    if (!o || !o->isActiveAndEnabled()) continue;
    if (const auto* btn = dynamic_cast<const Button*>(o); btn && !btn->interactable) continue;
    if (const auto* t = dynamic_cast<const Text*>(o); t && t->text.empty()) continue;
    const auto* ort = o->get<RectTransform>();
    if (!ort) continue;
    const Rect r = ort->screenRect();
    if (r.w * r.h < bigArea && overlaps(grown, r)) return false;
  }
  return true;
}

void PromptButton::place() {
  sincePlace_ = 0;
  screenSize_ = engine().screenSize();
  GameObject* b = button.get();
  if (!b) return;
  const bool away = shown(overlay) || instruction().empty();
  if (!away && spot >= 0 && !wasAway_ && fits(others_)) return;
  wasAway_ = away;
  spot = -1;
  if (!away)
    for (std::size_t i = 0; i < std::size(kSpots); ++i) {
      ui::place(*b, kSpots[i].anchor, kSpots[i].offset, kSpeaker);
      if (fits(others_)) {
        spot = static_cast<int>(i);
        break;
      }
    }
  b->setActive(spot >= 0);
}

void PromptButton::showHand(bool on) {
  if (GameObject* h = hand.get()) h->setActive(on);
}

void PromptButton::moveHand() {
  GameObject* h = hand.get();
  if (!h || nudge_.path.empty()) return;
  // On the idle-life clock: the hand goes still with the rest of the screen when nobody is there.
  handTime_ += engine().restClock().deltaTime();
  const double t = std::fmod(handTime_, kHandLoop) / kHandLoop;
  const auto& p = nudge_.path;
  Vec2 at = p.front();
  float scale = 1;
  switch (nudge_.gesture) {
    case Nudge::Gesture::Tap: scale = t < 0.5 ? 1 : 0.85f; break;
    case Nudge::Gesture::Hold: scale = t < 0.15 ? 1 : 0.85f; break;
    default: {
      // Along the way at an even pace, resting a moment at each end.
      const double u = std::clamp((t - 0.15) / 0.7, 0.0, 1.0) * static_cast<double>(p.size() - 1);
      const std::size_t i = std::min(static_cast<std::size_t>(u), p.size() - 1);
      const std::size_t j = std::min(i + 1, p.size() - 1);
      const float f = static_cast<float>(u - static_cast<double>(i));
      at = {p[i].x + (p[j].x - p[i].x) * f, p[i].y + (p[j].y - p[i].y) * f};
      scale = t < 0.15 || t > 0.85 ? 1 : 0.9f;
    }
  }
  // The finger tip, at the hand's top left, on the point.
  const float units = 720 / std::max(1.f, engine().screenSize().y);
  auto* rt = h->get<RectTransform>();
  rt->anchoredPosition = {at.x * units - kHand.x * 0.3f, at.y * units - kHand.y * 0.1f};
  h->transform().localScale = {scale, scale, 1};
}

void PromptButton::describe(Fields& f) {
  using P = PromptButton;
  f.field("button", &P::button)
      .field("hand", &P::hand)
      .field("idle", &P::idle)
      .field("nudged", &P::nudged)
      .field("spot", &P::spot)
      .op("Say", &P::Say);
}

PromptButton& buildPromptButton(Scene& s, Screen& screen) {
  using namespace ui;
  GameObject& c = canvas(s, "PromptCanvas", kPromptSortingOrder);
  auto& prompt = c.add<PromptButton>();
  prompt.screen = &screen;
  // Made with the screen, before it wakes: what it says when it opens is counted.
  prompt.saidFrom = s.engine().audioRecord().said().size();
  prompt.overlay = screen.setup().overlay ? *screen.setup().overlay : Handle<GameObject>();
  auto& speaker = button(s, c, {.name = "PromptButton", .picture = "🗣️", .anchor = Anchor::Left, .offset = {20, 0},
                                .size = kSpeaker, .color = Color::rgb(0xffffff, 0.85f), .onClick = {prompt, &PromptButton::Say}});
  speaker.add<AudioSource>().clip = {"pop"};
  prompt.button = &speaker;
  auto& ghost = picture(s, c, {.name = "GhostHand", .picture = "👆", .anchor = Anchor::TopLeft, .size = kHand});
  if (auto* img = ghost.getInChildren<Image>(true)) {
    img->color.a = 0.8f;
    img->raycastTarget = false;
  }
  prompt.hand = &ghost;
  return prompt;
}

}  // namespace kt

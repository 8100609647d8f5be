#include "shell/parental_gate.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "shell/ui_kit.h"

namespace kt {

namespace {
constexpr int kGateSortingOrder = 500;
constexpr Vec2 kCardSize{760, 440};
constexpr Vec2 kAnswerSize{180, 120};
constexpr float kAnswerGap = 220;
}  // namespace

void ParentalGate::Ask(std::function<void()> then) {
  pending_ = std::move(then);
  Random& r = engine().random();
  a = r.range(3, 10);
  b = r.range(3, 10);
  int sum = a + b;
  values_ = {sum, sum + r.range(1, 4), sum - r.range(1, 3)};
  correctIndex = r.range(0, 3);
  std::swap(values_[0], values_[static_cast<std::size_t>(correctIndex)]);
  if (GameObject* q = question.get())
    q->get<Text>()->text = "For grown-ups: what is " + std::to_string(a) + " + " + std::to_string(b) + "?";
  for (std::size_t i = 0; i < answers.size() && i < values_.size(); ++i)
    if (GameObject* ans = answers[i].get())
      if (auto* t = ans->getInChildren<Text>(true)) t->text = std::to_string(values_[i]);
  gameObject().setActive(true);
}

void ParentalGate::Answer(int index) {
  bool right = index == correctIndex;
  auto then = std::move(pending_);
  pending_ = nullptr;
  gameObject().setActive(false);
  if (right && then) then();
}

void ParentalGate::Close() {
  pending_ = nullptr;
  gameObject().setActive(false);
}

void ParentalGate::describe(Fields& f) {
  f.field("question", question);
  f.field("answers", answers);
  f.field("correctIndex", correctIndex);
  f.opWithArg("Answer", [this](const Value& v) {
    if (auto* i = std::get_if<int>(&v)) Answer(*i);
  });
  f.op("AnswerRight", [this] { Answer(correctIndex); });
  f.op("Close", [this] { Close(); });
}

ParentalGate& buildParentalGate(Scene& s, GameObject& parent) {
  auto& root = s.create("ParentalGate", &parent);
  root.add<Canvas>().sortingOrder = kGateSortingOrder;
  auto& gate = root.add<ParentalGate>();
  auto& shade = ui::panel(s, root, "Shade", ui::Anchor::Stretch, {}, {}, Color::rgb(0x000000, 0.45f), 0);
  auto& card = ui::panel(s, shade, "Card", ui::Anchor::Center, {}, kCardSize, ui::palette::kCream, 40);
  auto& q = ui::text(s, card, "Question", "", ui::Anchor::Top, {0, 40}, {700, 120}, 40);
  gate.question = &q;
  for (int i = 0; i < 3; ++i) {
    auto& btn = ui::button(s, card, "Answer" + std::to_string(i), "?", ui::Anchor::Center,
                           {(static_cast<float>(i) - 1) * kAnswerGap, 40}, kAnswerSize, ui::palette::kOcean, gate,
                           "Answer", i);
    gate.answers.emplace_back(&btn);
  }
  ui::button(s, card, "CloseButton", "", ui::Anchor::TopRight, {-16, 16}, {80, 80}, ui::palette::kBerry, gate, "Close",
             {}, "✖️");
  root.setActive(false);
  return gate;
}

}  // namespace kt

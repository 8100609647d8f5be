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
constexpr int kAnswers = 3;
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
  f.field("question", &ParentalGate::question)
      .field("answers", &ParentalGate::answers)
      .field("correctIndex", &ParentalGate::correctIndex)
      .op("Answer", &ParentalGate::Answer)
      .op("AnswerRight", [this] { Answer(correctIndex); })
      .op("Close", &ParentalGate::Close);
}

ParentalGate& buildParentalGate(Scene& s, GameObject& parent) {
  using namespace ui;
  auto& root = s.create("ParentalGate", &parent);
  root.add<Canvas>().sortingOrder = kGateSortingOrder;
  auto& gate = root.add<ParentalGate>();
  auto& shade = panel(s, root, {.name = "Shade", .color = Color::rgb(0x000000, 0.45f)});
  auto& card = panel(s, shade, {.name = "Card", .anchor = Anchor::Center, .size = kCardSize, .color = palette::kCream,
                                .radius = 40});
  gate.question = &text(s, card, {.name = "Question", .anchor = Anchor::Top, .offset = {0, 40}, .size = {700, 120},
                                  .fontSize = 40});
  for (int i = 0; i < kAnswers; ++i)
    gate.answers.emplace_back(&button(s, card, {.name = "Answer" + std::to_string(i), .label = "?",
                                                .offset = {(static_cast<float>(i) - 1) * kAnswerGap, 40},
                                                .size = kAnswerSize, .onClick = {gate, &ParentalGate::Answer, i}}));
  button(s, card, {.name = "CloseButton", .picture = "✖️", .anchor = Anchor::TopRight, .offset = {-16, 16},
                   .size = {80, 80}, .color = palette::kBerry, .onClick = {gate, &ParentalGate::Close}});
  root.setActive(false);
  return gate;
}

}  // namespace kt

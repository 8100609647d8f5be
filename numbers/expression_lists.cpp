/*
 * Builds right and wrong expressions for a target number by trying every operand pair in a small
 * range and sorting each into a right or a wrong list. Operands sit in two parallel lists per
 * kind, and pairOf is the one place that maps a kind to its lists and operator, so text and value
 * cannot disagree. Indices hold only until the next build, which empties all the lists first.
 */
#include "numbers/expression_lists.h"

#include "platform/core/reflect.h"

#include <algorithm>

namespace kt {

namespace {
// Points into an ExpressionLists and owns nothing, so it must not outlive those lists.
struct Pair {
  const std::vector<int>* first;
  const std::vector<int>* second;
  char op;
};

Pair pairOf(const ExpressionLists& l, ExpressionKind k) {
  switch (k) {
    case ExpressionKind::CorrectMul: return {&l.correctDivisor, &l.correctQuotient, 'x'};
    case ExpressionKind::WrongMul: return {&l.wrongDivisor, &l.wrongQuotient, 'x'};
    case ExpressionKind::CorrectAdd: return {&l.correctAdd1, &l.correctAdd2, '+'};
    case ExpressionKind::WrongAdd: return {&l.wrongAdd1, &l.wrongAdd2, '+'};
    case ExpressionKind::CorrectSub: return {&l.correctSub1, &l.correctSub2, '-'};
    case ExpressionKind::WrongSub: break;
  }
  return {&l.wrongSub1, &l.wrongSub2, '-'};
}

void append(std::vector<int>& a, std::vector<int>& b, int x, int y) {
  a.push_back(x);
  b.push_back(y);
}
}  // namespace

void ExpressionLists::clear() { *this = ExpressionLists{}; }

std::size_t ExpressionLists::size(ExpressionKind k) const { return pairOf(*this, k).first->size(); }

std::string ExpressionLists::text(ExpressionKind k, std::size_t index) const {
  Pair p = pairOf(*this, k);
  if (index >= p.first->size()) return {};
  return std::to_string((*p.first)[index]) + p.op + std::to_string((*p.second)[index]);
}

// Unlike text(), this does not check the index: it must be below size(k).
int ExpressionLists::value(ExpressionKind k, std::size_t index) const {
  Pair p = pairOf(*this, k);
  int a = (*p.first)[index], b = (*p.second)[index];
  return p.op == 'x' ? a * b : p.op == '+' ? a + b : a - b;
}

// Integer division gives each i one partner. For 6, the right products are 1x6, 2x3, 3x2 and 6x1;
// 4 and 5 both get 6 / i = 1, so 4x1 and 5x1 are wrong.
void MultipleNumbers(ExpressionLists& l, int target) {
  for (int i = 1; i <= target; ++i) {
    int q = target / i;
    if (i * q == target) append(l.correctDivisor, l.correctQuotient, i, q);
    else append(l.wrongDivisor, l.wrongQuotient, i, q);
  }
  // 2 has no wrong product of this shape.
  if (target == 2) append(l.wrongDivisor, l.wrongQuotient, 1, 1);
}

void AdditionNumbers(ExpressionLists& l, int target) {
  for (int i = 1; i <= target - 1; ++i)
    for (int j = 1; j <= target - 1; ++j) {
      if (i + j == target) append(l.correctAdd1, l.correctAdd2, i, j);
      else append(l.wrongAdd1, l.wrongAdd2, i, j);
    }
  // For 2 the loops meet only 1+1, which is right, so 0+1 is added to keep the wrong list from
  // being empty.
  if (target == 2) append(l.wrongAdd1, l.wrongAdd2, 0, 1);
}

// For target 2, i and j run to 4: 3-1 and 4-2 are right, while 2-1, 3-2, 4-3 and 4-1 are wrong.
void SubtractionNumbers(ExpressionLists& l, int target) {
  // Only i > j: a child never sees a negative difference.
  for (int i = 1; i <= 2 * target; ++i)
    for (int j = 1; j <= 2 * target; ++j) {
      if (i - j == target) append(l.correctSub1, l.correctSub2, i, j);
      else if (i > j) append(l.wrongSub1, l.wrongSub2, i, j);
    }
}

void buildExpressionLists(ExpressionLists& l, int target) {
  l.clear();
  MultipleNumbers(l, target);
  AdditionNumbers(l, target);
  SubtractionNumbers(l, target);
}

bool isCorrect(ExpressionKind k) {
  return k == ExpressionKind::CorrectMul || k == ExpressionKind::CorrectAdd || k == ExpressionKind::CorrectSub;
}

int targetFromLevel(int level) {
  // The sum is made in long long because adding 2 to the largest int would overflow before the
  // clamp.
  long long t = static_cast<long long>(level) + 2;
  return static_cast<int>(std::clamp<long long>(t, kMinTarget, kMaxTarget));
}

void describeLists(Fields& f, ExpressionLists& l) {
  f.field("correctDivisor", l.correctDivisor)
      .field("correctQuotient", l.correctQuotient)
      .field("wrongDivisor", l.wrongDivisor)
      .field("wrongQuotient", l.wrongQuotient)
      .field("correctAdd1", l.correctAdd1)
      .field("correctAdd2", l.correctAdd2)
      .field("wrongAdd1", l.wrongAdd1)
      .field("wrongAdd2", l.wrongAdd2)
      .field("correctSub1", l.correctSub1)
      .field("correctSub2", l.correctSub2)
      .field("wrongSub1", l.wrongSub1)
      .field("wrongSub2", l.wrongSub2);
}

}  // namespace kt

#pragma once
// The expressions of the balloon and ball games, built from a target number: right and wrong
// products, sums and differences, each pair of lists holding first and second operands.
#include <string>
#include <vector>

namespace kt {

class Fields;

// The six kinds, in the order the balloon game draws them.
enum class ExpressionKind { CorrectMul, WrongMul, CorrectAdd, WrongAdd, CorrectSub, WrongSub };

struct ExpressionLists {
  std::vector<int> correctDivisor, correctQuotient, wrongDivisor, wrongQuotient;
  std::vector<int> correctAdd1, correctAdd2, wrongAdd1, wrongAdd2;
  std::vector<int> correctSub1, correctSub2, wrongSub1, wrongSub2;

  void clear();
  std::size_t size(ExpressionKind k) const;
  // "3x2", "1+5", "9-3"; index within the kind's lists.
  std::string text(ExpressionKind k, std::size_t index) const;
  int value(ExpressionKind k, std::size_t index) const;
};

// The targets the lists are built for. Below 2 some lists would be empty; far above, the
// sums and differences grow with the square of the target.
inline constexpr int kMinTarget = 2;
inline constexpr int kMaxTarget = 500;

// The builders append in loop order; `target` must lie in [kMinTarget, kMaxTarget].
void MultipleNumbers(ExpressionLists& l, int target);
void AdditionNumbers(ExpressionLists& l, int target);
void SubtractionNumbers(ExpressionLists& l, int target);
// All three, in that order, on emptied lists.
void buildExpressionLists(ExpressionLists& l, int target);

bool isCorrect(ExpressionKind k);

// The twelve lists by their own names (correctDivisor ... wrongSub2), for the game that owns them.
void describeLists(Fields& f, ExpressionLists& l);

// A level counter from the preference store as a target: counter + 2, kept within the limits
// (a damaged store must not leave the game with nothing to show).
int targetFromLevel(int level);

}  // namespace kt

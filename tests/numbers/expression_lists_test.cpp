/*
 * Builds the six expression lists for each target from 2 to 100 and checks every entry and the
 * list sizes against counting formulas. Targets 2 and 7 are then compared with lists written out
 * in full, because 2 needs extra wrong entries and 7 is prime. Entries are read by kind and index
 * through size, text and value, and a damaged level number must still turn into a usable target.
 */
#include <gtest/gtest.h>

#include "numbers/expression_lists.h"

namespace kt {
namespace {

using K = ExpressionKind;
constexpr K kAll[] = {K::CorrectMul, K::WrongMul, K::CorrectAdd, K::WrongAdd, K::CorrectSub, K::WrongSub};

std::vector<std::string> texts(const ExpressionLists& l, K k) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < l.size(k); ++i) out.push_back(l.text(k, i));
  return out;
}

TEST(ExpressionListsTest, EveryTargetUpToHundred) {
  for (int t = 2; t <= 100; ++t) {
    ExpressionLists l;
    buildExpressionLists(l, t);
    for (K k : kAll) {
      ASSERT_GT(l.size(k), 0u) << t;
      for (std::size_t i = 0; i < l.size(k); ++i) {
        if (isCorrect(k)) ASSERT_EQ(l.value(k, i), t) << l.text(k, i);
        else ASSERT_NE(l.value(k, i), t) << l.text(k, i);
        ASSERT_GE(l.value(k, i), 0) << l.text(k, i);
        ASSERT_EQ(l.text(k, i).find_first_of(" "), std::string::npos);
      }
    }
    // Sizes and the pairs' lengths.
    EXPECT_EQ(l.size(K::CorrectMul) + l.size(K::WrongMul), static_cast<std::size_t>(t + (t == 2)));
    EXPECT_EQ(l.size(K::CorrectAdd), static_cast<std::size_t>(t - 1));
    // Both addends run from 1 to t-1, giving (t-1)*(t-1) sums, of which t-1 hit the target. For t
    // = 2 the only such sum is 1+1, which is correct, so 0+1 is added to keep the wrong list from
    // being empty.
    EXPECT_EQ(l.size(K::CorrectAdd) + l.size(K::WrongAdd), static_cast<std::size_t>((t - 1) * (t - 1) + (t == 2)));
    EXPECT_EQ(l.size(K::CorrectSub), static_cast<std::size_t>(t));
    // Numbers 1 to 2t give t*(2t-1) pairs with the larger first, and t of them differ by t. For t
    // = 2 that is 6 pairs, 2 correct and 4 wrong.
    EXPECT_EQ(l.size(K::WrongSub), static_cast<std::size_t>(t * (2 * t - 1) - t));
    EXPECT_EQ(l.wrongSub1.size(), l.wrongSub2.size());
    EXPECT_EQ(l.text(K::CorrectAdd, 0), "1+" + std::to_string(t - 1));
    EXPECT_EQ(l.text(K::WrongAdd, 0), t == 2 ? "0+1" : "1+1");
    for (std::size_t i = 0; i < l.size(K::WrongMul); ++i) EXPECT_LT(l.value(K::WrongMul, i), t);
  }
}

TEST(ExpressionListsTest, FirstRunAndPrimeTargets) {
  ExpressionLists two;
  buildExpressionLists(two, 2);
  using V = std::vector<std::string>;
  EXPECT_EQ(texts(two, K::CorrectMul), (V{"1x2", "2x1"}));
  EXPECT_EQ(texts(two, K::WrongMul), (V{"1x1"}));
  EXPECT_EQ(texts(two, K::CorrectAdd), (V{"1+1"}));
  EXPECT_EQ(texts(two, K::WrongAdd), (V{"0+1"}));
  EXPECT_EQ(texts(two, K::CorrectSub), (V{"3-1", "4-2"}));
  EXPECT_EQ(texts(two, K::WrongSub), (V{"2-1", "3-2", "4-1", "4-3"}));

  ExpressionLists seven;
  buildExpressionLists(seven, 7);
  EXPECT_EQ(texts(seven, K::CorrectMul), (V{"1x7", "7x1"}));
  EXPECT_EQ(texts(seven, K::WrongMul), (V{"2x3", "3x2", "4x1", "5x1", "6x1"}));
  // Building again starts from empty lists.
  buildExpressionLists(seven, 7);
  EXPECT_EQ(seven.size(K::CorrectMul), 2u);
}

TEST(ExpressionListsTest, DamagedLevelCountersStillGiveATarget) {
  struct Case { int level, target; };
  // The target is the level plus 2, held between 2 and kMaxTarget. The smallest int is written as
  // -2147483647 - 1 because 2147483648 does not fit in an int before the minus is applied.
  for (Case c : {Case{0, 2}, Case{4, 6}, Case{-5, 2}, Case{-2147483647 - 1, 2}, Case{2147483647, kMaxTarget}})
    EXPECT_EQ(targetFromLevel(c.level), c.target) << c.level;
}

}  // namespace
}  // namespace kt

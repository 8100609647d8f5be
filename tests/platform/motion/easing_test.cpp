/*
 * Checks the easing curves as functions from time 0..1 to progress. Rules that hold for all of
 * them, such as the end values, clamping and names, run in loops over one table of curves, while
 * particular shapes are checked at single points. Results may leave 0..1 between the ends, but
 * never at them.
 */
#include "platform/motion/easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kt::motion {
namespace {

// The loops below test just what is listed here, so a new curve has to be added to be covered.
constexpr Ease kAll[] = {Ease::Linear,     Ease::InQuad,    Ease::OutQuad,      Ease::InOutQuad,
                         Ease::InCubic,    Ease::OutCubic,  Ease::InOutCubic,   Ease::InBack,
                         Ease::OutBack,    Ease::InOutBack, Ease::InElastic,    Ease::OutElastic,
                         Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,   Ease::InOutBounce};

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndIsContinuousAtTheEnds) {
  for (Ease e : kAll) {
    SCOPED_TRACE(std::string(easeName(e)));
    EXPECT_FLOAT_EQ(ease(e, 0.f), 0.f);
    EXPECT_FLOAT_EQ(ease(e, 1.f), 1.f);
    // Jumps at the ends would show as a pop at the start or end of an animation.
    EXPECT_NEAR(ease(e, 1e-4f), 0.f, 0.01f);
    // A ten-thousandth before the end the value may be off by 0.01, which leaves room for steep
    // curves but not for a jump.
    EXPECT_NEAR(ease(e, 1.f - 1e-4f), 1.f, 0.01f);
  }
}

TEST(Easing, OutOfRangeAndNanAreClamped) {
  for (Ease e : kAll) {
    EXPECT_EQ(ease(e, -3.f), 0.f);
    EXPECT_EQ(ease(e, 7.f), 1.f);
    // NaN fails every comparison, so an ordinary clamp can let it through. It has to come out as
    // the start value.
    EXPECT_EQ(ease(e, NAN), 0.f);
  }
}

TEST(Easing, KnownMidpointsAndShapes) {
  // The values follow from the formulas: InQuad gives 0.5 * 0.5 = 0.25 and OutQuad mirrors it to
  // 0.75. For OutBounce, 1 / 2.75 is the moment of the first impact, where the curve touches 1
  // long before the end.
  struct Case { Ease e; float t, want; } cases[] = {
      {Ease::Linear, 0.25f, 0.25f},  {Ease::InQuad, 0.5f, 0.25f},    {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.5f, 0.5f}, {Ease::InCubic, 0.5f, 0.125f},  {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.5f, 0.5f}, {Ease::InOutBounce, 0.5f, 0.5f}, {Ease::OutBounce, 1.f / 2.75f, 1.f},
  };
  for (const Case& c : cases) EXPECT_NEAR(ease(c.e, c.t), c.want, 1e-4f) << easeName(c.e);
  // Callers have to cope with progress below 0 and above 1 on the Back curves.
  EXPECT_LT(ease(Ease::InBack, 0.2f), 0.f);   // pulls back before going
  EXPECT_GT(ease(Ease::OutBack, 0.8f), 1.f);  // overshoots before settling
}

TEST(Easing, NamesRoundTripAndUnknownNamesAreRejected) {
  for (Ease e : kAll) EXPECT_EQ(easeFromName(easeName(e)), e);
  // Lookup ignores case; an unknown name gives no value, not some default curve.
  EXPECT_EQ(easeFromName("OUTBOUNCE"), Ease::OutBounce);
  EXPECT_FALSE(easeFromName("wobble").has_value());
  EXPECT_FALSE(easeFromName("").has_value());
}

}  // namespace
}  // namespace kt::motion

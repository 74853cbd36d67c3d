// Rounding to the runtime's integers, overflow, and Int.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "surface/text/numbers.h"
#include "surface/forms/runtime_error.h"

namespace {

using namespace surface;

TEST(Numbers, FlagsAreSixteenBitWithTrueAllOnes) {
    EXPECT_EQ(numbers::flag(true), -1);
    EXPECT_EQ(numbers::flag(false), 0);
    // Read as unsigned 16 bits, -1 is 65535, so every bit is set and not just the lowest.
    EXPECT_EQ(static_cast<std::uint16_t>(numbers::True), 0xFFFF);
}

// Ties go to the even neighbour, so 2.5 gives 2 while 37.5 gives 38. 0.49999999999999994 lies just
// below a half, and adding 0.5 before flooring would wrongly give 1.
TEST(Numbers, RoundsHalfToEven) {
    const struct {
        double value;
        int expected;
    } cases[] = {
        {0.5, 0},      {1.5, 2},       {2.5, 2},       {12.5, 12},     {37.5, 38},   {-2.5, -2},
        {-0.5, 0},     {-1.5, -2},     {0.49999999999999994, 0},       {2.5000001, 3}, {-3.7, -4},
        {3.2, 3},      {0.0, 0},       {32767.4, 32767}, {-32768.5, -32768}, {32766.5, 32766},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(numbers::to_integer(c.value), c.expected);
        EXPECT_EQ(numbers::to_long(c.value), c.expected);
    }
    EXPECT_EQ(numbers::to_long(2147483646.5), 2147483646);
    // The lowest value is written as a subtraction because 2147483648 alone does not fit an int.
    EXPECT_EQ(numbers::to_long(-2147483648.4), -2147483647 - 1);
}

TEST(Numbers, OutOfRangeAfterRoundingOverflows) {
    // The range applies to the rounded value: 32767.5 ties to 32768 and overflows, whereas
    // -32768.5 ties to -32768 and still fits.
    const double too_big_for_integer[] = {32767.5, 32768.0, -32768.6, -32769.0, 1e10,
                                          std::numeric_limits<double>::infinity(),
                                          std::numeric_limits<double>::quiet_NaN()};
    for (const double value : too_big_for_integer) {
        SCOPED_TRACE(value);
        try {
            (void)numbers::to_integer(value);
            // Reached only when nothing was thrown; the failure is not fatal, so the remaining
            // values still run.
            ADD_FAILURE() << "no overflow";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.code(), RuntimeErrorCode::Overflow);
        }
    }
    const double too_big_for_long[] = {2147483647.5, -2147483648.6, 1e19};
    for (const double value : too_big_for_long) {
        SCOPED_TRACE(value);
        EXPECT_THROW((void)numbers::to_long(value), RuntimeError);
    }
}

// Int goes towards minus infinity, so -0.5 gives -1 where truncation would give 0.
TEST(Numbers, IntFloors) {
    const struct {
        double value;
        double expected;
    } cases[] = {{-0.5, -1.0}, {0.5, 0.0}, {2.999, 2.0}, {-2.0, -2.0}, {-2.001, -3.0}, {7.0, 7.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(numbers::int_floor(c.value), c.expected);
    }
}

}  // namespace

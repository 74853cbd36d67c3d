// Random sources: the product's numbers stay in [0, 1); the scripted one gives what tests ask.
#include <gtest/gtest.h>

#include <algorithm>

#include "surface/forms/random_source.h"
#include "surface/testing/scripted_random.h"

namespace surface {
namespace {

using testing::ScriptedRandom;

TEST(RandomSource, ClockRandomStaysInRangeAndVaries) {
    ClockRandom random;
    random.seed_from_clock();
    float lowest = 1, highest = 0;
    for (int i = 0; i < 100000; ++i) {
        const float r = random.next();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
}

TEST(RandomSource, TheFirstDrawAfterEachSeedIsEvenlySpread) {
    // Every game seeds from the clock and then draws once, so it is that first draw, taken from
    // seeds a few nanoseconds apart, that must spread evenly over [0, 1).
    constexpr int buckets = 16;
    constexpr int draws = 32000;
    int counts[buckets] = {};
    ClockRandom random;
    for (int i = 0; i < draws; ++i) {
        random.seed_from_clock();
        const float r = random.next();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        ++counts[static_cast<int>(r * buckets)];
    }
    // 2000 expected in each; the spread of a fair count is about 43, so 10% off is no accident.
    for (int b = 0; b < buckets; ++b) {
        EXPECT_GT(counts[b], 1800) << "bucket " << b;
        EXPECT_LT(counts[b], 2200) << "bucket " << b;
    }
}

TEST(RandomSource, ScriptedGivesItsValuesThenRepeatsTheLast) {
    ScriptedRandom random{0.5f, 0.999f};
    random.seed_from_clock();
    EXPECT_EQ(random.next(), 0.5f);
    EXPECT_EQ(random.next(), 0.999f);
    EXPECT_EQ(random.next(), 0.999f);
    EXPECT_EQ(random.seeds(), 1);
    EXPECT_EQ(random.draws(), 3);
}

}  // namespace
}  // namespace surface

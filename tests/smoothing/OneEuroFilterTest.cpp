#include "smoothing/OneEuroFilter.h"

#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

namespace orvex {
namespace {

constexpr double rate = 30.0;

double TimeOf(int sample) { return sample / rate; }

TEST(OneEuroFilterTest, FirstSamplePassesAndAConstantStaysConstant) {
    OneEuroFilter filter(rate);
    const OneEuroParameters parameters{1.0, 0.5};
    EXPECT_EQ(filter.Filter(123.25, 7.0, parameters), 123.25);
    for (int sample = 1; sample < 100; ++sample) {
        EXPECT_DOUBLE_EQ(filter.Filter(123.25, 7.0 + TimeOf(sample), parameters), 123.25);
    }
}

// With beta 0 the filter is a first-order low-pass at mincutoff: after a
// step, the remaining distance shrinks by (1 - alpha) per sample, so it falls
// to 1/e after tau = 1 / (2 pi mincutoff) seconds, whatever the rate.
TEST(OneEuroFilterTest, StepSettlesWithTheTimeConstantOfMinCutoff) {
    for (const double minCutoff : {0.5, 1.0, 3.0}) {
        OneEuroFilter filter(rate);
        const OneEuroParameters parameters{minCutoff, 0.0};
        filter.Filter(0.0, 0.0, parameters);
        const double alpha = 1.0 / (1.0 + rate / (2.0 * std::numbers::pi * minCutoff));
        double expected = 0;
        for (int sample = 1; sample <= 60; ++sample) {
            expected += alpha * (100.0 - expected);
            ASSERT_NEAR(filter.Filter(100.0, TimeOf(sample), parameters), expected, 1e-9);
        }
        // Measured: the sample where the remaining distance passes 1/e.
        OneEuroFilter again(rate);
        again.Filter(0.0, 0.0, parameters);
        int sample = 1;
        while (100.0 - again.Filter(100.0, TimeOf(sample), parameters) > 100.0 / std::numbers::e) {
            ++sample;
        }
        const double tau = 1.0 / (2.0 * std::numbers::pi * minCutoff);
        EXPECT_NEAR(TimeOf(sample), tau, 1.5 / rate) << minCutoff;
    }
}

// A ramp: the faster it goes, the closer beta lets the filter follow, while
// with beta 0 the lag grows with the speed.
TEST(OneEuroFilterTest, BetaRaisesTheCutoffWithSpeed) {
    const auto lagAfterOneSecond = [](double speed, double beta) {
        OneEuroFilter filter(rate);
        double out = 0;
        for (int sample = 0; sample <= 30; ++sample) {
            out = filter.Filter(speed * TimeOf(sample), TimeOf(sample), {1.0, beta});
        }
        return (speed * 1.0 - out) / speed;  // in seconds
    };
    EXPECT_NEAR(lagAfterOneSecond(10, 0), lagAfterOneSecond(200, 0), 1e-9);
    EXPECT_LT(lagAfterOneSecond(10, 0.05), lagAfterOneSecond(10, 0) * 0.9);
    EXPECT_LT(lagAfterOneSecond(200, 0.05), lagAfterOneSecond(10, 0.05) * 0.5);
}

// The rate comes from the timestamps; a sample whose time is equal to or
// before the last keeps the last rate, as do times that are no number.
TEST(OneEuroFilterTest, EqualOrBackwardTimestampKeepsTheRate) {
    const OneEuroParameters parameters{1.0, 0.0};
    OneEuroFilter filter(25.0);
    EXPECT_EQ(filter.Rate(), 25.0);
    filter.Filter(0, 10.0, parameters);
    EXPECT_EQ(filter.Rate(), 25.0);  // the nominal rate until two times
    filter.Filter(0, 10.1, parameters);
    EXPECT_NEAR(filter.Rate(), 10.0, 1e-9);
    filter.Filter(0, 10.1, parameters);
    EXPECT_NEAR(filter.Rate(), 10.0, 1e-9);
    filter.Filter(0, 3.0, parameters);  // a video file starting again
    EXPECT_NEAR(filter.Rate(), 10.0, 1e-9);
    filter.Filter(0, std::numeric_limits<double>::quiet_NaN(), parameters);
    EXPECT_NEAR(filter.Rate(), 10.0, 1e-9);
    filter.Filter(0, 3.05, parameters);  // measured from the backward time
    EXPECT_NEAR(filter.Rate(), 20.0, 1e-9);

    // Same samples, same output, whichever rate produced the step: the rate
    // is really used.
    OneEuroFilter slow(10.0), fast(100.0);
    slow.Filter(0, 0, parameters);
    fast.Filter(0, 0, parameters);
    EXPECT_GT(slow.Filter(100, 0.1, parameters), fast.Filter(100, 0.01, parameters));
}

TEST(OneEuroFilterTest, ResetForgetsAndNonFiniteValuesNeverEnter) {
    const OneEuroParameters parameters{1.0, 0.1};
    OneEuroFilter filter(rate);
    filter.Filter(10, 0.0, parameters);
    const double settled = filter.Filter(20, TimeOf(1), parameters);
    EXPECT_EQ(filter.Filter(std::numeric_limits<double>::quiet_NaN(), TimeOf(2), parameters),
              settled);
    EXPECT_EQ(filter.Filter(std::numeric_limits<double>::infinity(), TimeOf(3), parameters),
              settled);
    EXPECT_TRUE(std::isfinite(filter.Filter(20, TimeOf(4), parameters)));

    filter.Reset();
    EXPECT_FALSE(filter.HasValue());
    EXPECT_EQ(filter.Rate(), rate);
    EXPECT_EQ(filter.Filter(500, 100.0, parameters), 500);
    // No speed left over from before the reset: a constant stays constant.
    EXPECT_DOUBLE_EQ(filter.Filter(500, 100.0 + TimeOf(1), parameters), 500);
}

}  // namespace
}  // namespace orvex

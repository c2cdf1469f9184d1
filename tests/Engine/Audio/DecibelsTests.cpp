/*
 * Checks the conversion between decibels and linear gain in both directions against one table,
 * then the edges the table leaves out. Levels at or below -80 dB count as silence, and gains too
 * small to reach that floor come back as exactly -80.
 */
#include "Engine/Audio/Decibels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Engine {
namespace {

struct LevelCase {
    float decibels;
    float gain;
};

class DecibelsTable : public ::testing::TestWithParam<LevelCase> {};

TEST_P(DecibelsTable, ToLinearGivesTheGainOfTheLevel) {
    EXPECT_NEAR(Decibels::ToLinear(GetParam().decibels), GetParam().gain, 1e-6f);
}

TEST_P(DecibelsTable, FromLinearGivesTheLevelBack) {
    EXPECT_NEAR(Decibels::FromLinear(GetParam().gain), GetParam().decibels, 1e-3f);
}

// The gain is 10^(dB / 20): -20 dB gives 0.1, and 6.0206 dB gives 2, so gains above 1 are not cut
// here.
INSTANTIATE_TEST_SUITE_P(Levels, DecibelsTable,
                         ::testing::Values(LevelCase{0.0f, 1.0f}, LevelCase{-6.0206f, 0.5f}, LevelCase{-20.0f, 0.1f},
                                           LevelCase{-60.0f, 0.001f}, LevelCase{-79.0f, 1.1220185e-4f},
                                           LevelCase{6.0206f, 2.0f}));

TEST(Decibels, SilenceIsMinusEightyDecibels) { EXPECT_EQ(Decibels::Silence, -80.0f); }

TEST(Decibels, TheFloorAndBelowAndNaNAreSilent) {
    for (float level : {-80.0f, -80.5f, -120.0f, -std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(Decibels::ToLinear(level), 0.0f);
    }
}

TEST(Decibels, ZeroAndNegativeGainsAreSilence) {
    // 1e-5 would be -100 dB, which is below the floor and so is raised to it.
    for (float gain : {0.0f, -0.5f, 1.0e-5f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(gain);
        EXPECT_EQ(Decibels::FromLinear(gain), Decibels::Silence);
    }
}

TEST(Decibels, LevelJustAboveTheFloorIsStillHeard) {
    EXPECT_GT(Decibels::ToLinear(-79.9f), 0.0f);
    // 10^(-79.9 / 20) is about 1.01e-4, so the curve isn't bent towards zero near the floor.
    EXPECT_LT(Decibels::ToLinear(-79.9f), 1.1e-4f);
}

} // namespace
} // namespace Engine

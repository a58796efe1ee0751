/*
 * Checks that the shared generator repeats its draws from a seed and keeps its ranges. Tests that
 * look at drawn values seed first, because the state carries over from whatever drew before. Fixed
 * seeds also make the statistical checks give the same result on each run.
 */
#include "engine/core/Random.h"

#include <climits>
#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

// Mixes the three kinds of draw, 150 values in all. A float converts to double exactly, so
// comparing the lists compares the exact floats.
std::vector<double> Draws(int seed) {
    Random::InitState(seed);
    std::vector<double> draws;
    for (int i = 0; i < 50; ++i) {
        draws.push_back(Random::Range(0, 1000));
        draws.push_back(Random::Value());
        draws.push_back(Random::Range(-5.0f, 5.0f));
    }
    return draws;
}

TEST(Random, SameSeedGivesTheSameSequence) {
    EXPECT_EQ(Draws(42), Draws(42));
    EXPECT_NE(Draws(42), Draws(43));
}

// Fixed so that a change of algorithm, or a platform that computes differently, shows up:
// saved runs and tests elsewhere replay from seeds.
TEST(Random, KnownSeedsGiveKnownDraws) {
    struct Case {
        int seed;
        int first;
        int second;
        int third;
    };
    // For seed 0 the second raw draw differs from the first only in its low 13 bits. That is worth
    // less than two steps once scaled to a million, and here both land on 442547.
    const Case cases[] = {
        {0, 442547, 442547, 130221},
        {1, 859374, 546434, 675158},
        {42, 949220, 680503, 395852},
        {-1, 25721, 338034, 71131},
        {INT_MAX, 23768, 838033, 73084},
    };
    for (const Case& c : cases) {
        Random::InitState(c.seed);
        int first = Random::Range(0, 1'000'000);
        int second = Random::Range(0, 1'000'000);
        int third = Random::Range(0, 1'000'000);
        EXPECT_EQ(first, c.first) << "seed " << c.seed;
        EXPECT_EQ(second, c.second) << "seed " << c.seed;
        EXPECT_EQ(third, c.third) << "seed " << c.seed;
    }
}

TEST(Random, IntegerRangesStayInBounds) {
    struct Case {
        int min;
        int max;
    };
    // INT_MIN to INT_MAX spans 4294967295, which needs 64-bit arithmetic. {0, 1} and {INT_MAX - 1,
    // INT_MAX} leave a single possible value, the lower bound.
    const Case cases[] = {{0, 1}, {0, 3}, {-1, 2}, {-3, 3}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}};
    Random::InitState(7);
    for (const Case& c : cases) {
        for (int i = 0; i < 2000; ++i) {
            int value = Random::Range(c.min, c.max);
            ASSERT_GE(value, c.min) << c.min << ".." << c.max;
            ASSERT_LT(value, c.max) << c.min << ".." << c.max;
        }
    }
}

TEST(Random, SmallIntegerRangeReachesEveryValue) {
    Random::InitState(3);
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < 3000; ++i) {
        ++seen[Random::Range(0, 3)];
    }
    for (int count : seen) {
        // An even spread gives about 1000 each, so 800 leaves room for chance but catches a
        // lopsided range.
        EXPECT_GT(count, 800);
    }
}

TEST(Random, EmptyIntegerRangeGivesTheMinimum) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Reversed bounds are treated as empty and give the first argument, not the smaller one.
    EXPECT_EQ(Random::Range(10, 3), 10);
}

TEST(Random, FloatRangesIncludeBothEnds) {
    struct Case {
        float min;
        float max;
    };
    // Covers equal and reversed bounds, bounds that binary floats cannot hold exactly (0.1 and
    // 0.3), and a span of 2e30, which still fits a float.
    const Case cases[] = {{0.0f, 1.0f}, {-5.0f, 5.0f}, {2.0f, 2.0f},
                          {5.0f, -5.0f}, {0.1f, 0.3f}, {-1e30f, 1e30f}};
    Random::InitState(11);
    for (const Case& c : cases) {
        float low = std::min(c.min, c.max);
        float high = std::max(c.min, c.max);
        for (int i = 0; i < 2000; ++i) {
            float value = Random::Range(c.min, c.max);
            ASSERT_GE(value, low) << c.min << ".." << c.max;
            ASSERT_LE(value, high) << c.min << ".." << c.max;
        }
    }
    for (int i = 0; i < 2000; ++i) {
        float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
    }
}

}  // namespace
}  // namespace engine

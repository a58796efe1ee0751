/*
 * Checks the hit rule against a table of six motions by eight obstacle kinds. A second test reuses
 * the table's motions to show that a light obstacle or a super jump overrides the outcome.
 */
#include "game/runner/character/FatalHitRule.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace game {
namespace {

// Rows: what the runner does (jumping, sliding, changing lane); columns: the obstacle's
// (jumpable, slidable, dodgeable) flags in binary order 000 .. 111. 'F' ends the run.
struct Row {
    bool jumping;
    bool sliding;
    bool changingLane;
    const char* outcomes;
};

// Jumping and sliding together has no row. As an example, a lane change is fatal only in column 6
// (110): neither jump nor slide matches its flag, and the obstacle cannot be dodged.
constexpr std::array<Row, 6> kTable{{
    {false, false, false, "FFFFFFFF"},
    {false, false, true, "......F."},
    {true, false, false, "...F...."},
    {true, false, true, "..F....."},
    {false, true, false, ".....F.."},
    {false, true, true, "....F..."},
}};

TEST(FatalHitRuleTest, EveryMotionAgainstEveryObstacleKind) {
    for (const Row& row : kTable) {
        for (int column = 0; column < 8; ++column) {
            // Column 6 is binary 110: jumpable and slidable, but not dodgeable.
            const ObstacleFlags obstacle{false, (column & 4) != 0, (column & 2) != 0, (column & 1) != 0};
            const RunnerMotion runner{row.jumping, false, row.sliding, row.changingLane};
            const bool expected = row.outcomes[column] == 'F';
            EXPECT_EQ(IsFatalHit(obstacle, runner), expected)
                << "J" << row.jumping << " S" << row.sliding << " L" << row.changingLane << " against flags "
                << ((column >> 2) & 1) << ((column >> 1) & 1) << (column & 1);
        }
    }
}

TEST(FatalHitRuleTest, LightObstaclesAndSuperJumpsAreNeverFatal) {
    for (const Row& row : kTable) {
        for (int column = 0; column < 8; ++column) {
            const bool j = (column & 4) != 0;
            const bool s = (column & 2) != 0;
            const bool d = (column & 1) != 0;
            EXPECT_FALSE(IsFatalHit({true, j, s, d}, {row.jumping, false, row.sliding, row.changingLane}));
            // Jumping is fixed on and sliding off here, so only the lane change varies from row to
            // row.
            EXPECT_FALSE(IsFatalHit({false, j, s, d}, {true, true, false, row.changingLane}));
        }
    }
}

}  // namespace
}  // namespace game

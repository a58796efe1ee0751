#pragma once
// Whether an obstacle hit ends the run at once or only costs a life. What the runner was
// doing at the moment of contact is weighed against what the obstacle lets through: a jump
// over a jumpable one, a slide under a slidable one, a lane change away from a dodgeable one.

namespace game {

struct ObstacleFlags {
    bool light = false;
    bool jumpable = false;
    bool slidable = false;
    bool dodgeable = false;
};

struct RunnerMotion {
    bool jumping = false;
    bool superJumping = false;
    bool sliding = false;
    bool changingLane = false;
};

bool IsFatalHit(const ObstacleFlags& obstacle, const RunnerMotion& runner);

}  // namespace game

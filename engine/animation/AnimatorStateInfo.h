#pragma once
// Where one animator layer stands: its state, how far into it and how long one pass lasts.

#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    int shortNameHash = 0;  // of the state's name
    int fullPathHash = 0;   // of "<layer name>.<state name>"
    // Passes through the state so far: 0.5 is half way through the first, 2.25 a quarter of
    // the way through the third (looping states count on; others stand at their end).
    float normalizedTime = 0.0f;
    float length = 0.0f;           // seconds of the state's clip (1 for a state without one)
    float speed = 1.0f;            // the state's own speed
    float speedMultiplier = 1.0f;  // the value of its speed parameter, 1 without one
    bool loop = false;

    bool IsName(std::string_view name) const;
};

}  // namespace engine

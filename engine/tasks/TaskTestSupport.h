#pragma once
// What the task tests share: a clean scheduler and clock around each test, a frame of the task
// sections, and a counter of live coroutine frames.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine::testing {

class TaskTest : public ::testing::Test {
protected:
    TaskTest() {
        TaskScheduler::Reset();
        Time::Reset();
    }
    ~TaskTest() override {
        TaskScheduler::Reset();
        TaskScheduler::SetUnobservedExceptionHandler({});
        Time::Reset();
    }

    // The frame's waits on `seconds` of time, and its end-of-frame waits when asked.
    static void Frame(double seconds = 0.1, bool endOfFrame = false) {
        Time::Advance(seconds, seconds);
        TaskScheduler::RunFrameWaits();
        if (endOfFrame) {
            TaskScheduler::RunEndOfFrame();
        }
    }
    // A frame with its end-of-frame waits.
    static void WholeFrame() { Frame(0.1, true); }
};

// Counts live frames: a local of this type dies with the frame it lives in.
struct Alive {
    explicit Alive(int* count) : count(count) { ++*count; }
    ~Alive() { --*count; }
    int* count;
};

}  // namespace engine::testing

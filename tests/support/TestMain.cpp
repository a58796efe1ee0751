// Shared main of every test binary: warnings and errors still reach the console, so a
// failing test shows what the code logged; tests that assert on lines use LogCapture.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
    return RUN_ALL_TESTS();
}

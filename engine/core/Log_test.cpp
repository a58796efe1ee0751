#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

TEST(Log, CaptureSeesLevelsAndRemovedHandlersStopReceiving) {
    LogCapture capture;
    Log::Warning("first");
    Log::Error("second", "Tag");
    EXPECT_EQ(capture.Count(LogLevel::Warning, "first"), 1);
    EXPECT_EQ(capture.Entries().at(1).tag, "Tag");

    int calls = 0;
    int id = Log::AddHandler([&](const LogEntry&) { ++calls; });
    Log::Info("x");
    Log::RemoveHandler(id);
    Log::Info("y");
    EXPECT_EQ(calls, 1);
}

TEST(Log, ExceptionWritesItsText) {
    LogCapture capture;
    Log::Exception(std::make_exception_ptr(std::runtime_error("boom")), "ctx");
    EXPECT_EQ(capture.Count(LogLevel::Error, "ctx: boom"), 1);
}

}  // namespace
}  // namespace engine

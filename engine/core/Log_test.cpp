/*
 * Checks that a LogCapture records level, tag and message, that counting matches any part of the
 * line as printed, and that a removed handler hears nothing more.
 */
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
    // Only "x" was logged while the handler was registered.
    EXPECT_EQ(calls, 1);
}

TEST(Log, CaptureMatchesTheLineAsPrintedWithItsTag) {
    LogCapture capture;
    Log::Warning("Dropped a signal", "Machine");
    Log::Info("untagged [Machine] text");
    EXPECT_EQ(capture.Count("[Machine] Dropped a signal"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "[Machine] Dropped"), 1);
    // Two entries match because the search runs on the printed text: the first has the tag in
    // front, the second holds the same characters in its message.
    EXPECT_EQ(capture.Count("[Machine]"), 2);
    EXPECT_EQ(capture.Entries().at(0).message, "Dropped a signal");
    EXPECT_EQ(capture.Entries().at(1).Line(), "untagged [Machine] text");
}

TEST(Log, ExceptionWritesItsText) {
    LogCapture capture;
    Log::Exception(std::make_exception_ptr(std::runtime_error("boom")), "ctx");
    // Without a tag the line starts at the context; with one, "[Tag] " goes in front of it.
    EXPECT_EQ(capture.Count(LogLevel::Error, "ctx: boom"), 1);
    Log::Exception(std::make_exception_ptr(std::runtime_error("bang")), "ctx", "Tag");
    EXPECT_EQ(capture.Count(LogLevel::Error, "[Tag] ctx: bang"), 1);
}

}  // namespace
}  // namespace engine

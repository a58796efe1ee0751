/*
 * Exercises sources, tokens and registrations directly, with no task or scheduler involved.
 * Callbacks append a letter or digit to a string, or set a flag, so the order and number of runs
 * can be read off after Cancel() returns.
 */
#include "engine/tasks/Cancellation.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(Cancellation, CallbacksRunOnceInOrderAndLateOnesRunAtOnce) {
    CancellationTokenSource source;
    CancellationToken token = source.Token();
    std::string calls;
    CancellationRegistration a = token.Register([&] { calls += "a"; });
    CancellationRegistration b = token.Register([&] { calls += "b"; });
    {
        // Unregistered at the closing brace, before Cancel(), so "x" never shows up in the result.
        CancellationRegistration dropped = token.Register([&] { calls += "x"; });
    }
    EXPECT_FALSE(token.IsCancellationRequested());
    EXPECT_NO_THROW(token.ThrowIfCancellationRequested());

    source.Cancel();
    // Stops at the flag set by the first call; the string stays "ab".
    source.Cancel();
    EXPECT_EQ(calls, "ab");
    EXPECT_TRUE(source.IsCancellationRequested());
    EXPECT_THROW(token.ThrowIfCancellationRequested(), OperationCanceledException);

    CancellationRegistration late = token.Register([&] { calls += "c"; });
    EXPECT_EQ(calls, "abc");
}

TEST(Cancellation, DefaultTokenIsNeverCancelled) {
    CancellationToken none;
    bool called = false;
    CancellationRegistration registration = none.Register([&] { called = true; });
    EXPECT_FALSE(none.IsCancellationRequested());
    EXPECT_FALSE(called);
}

// Callback 1 erases the entry of 3 while the drain is under way, 2 throws after logging its digit,
// and 4 still runs, which gives "124".
TEST(Cancellation, CallbackMayDropALaterRegistrationAndAThrowingOneDoesNotStopTheRest) {
    LogCapture capture;
    CancellationTokenSource source;
    std::string calls;
    // Declared empty ahead of the first callback, which captures it by reference, and filled only
    // after 1 and 2 are registered.
    std::optional<CancellationRegistration> third;
    CancellationRegistration first = source.Token().Register([&] {
        calls += "1";
        third.reset();
    });
    CancellationRegistration second = source.Token().Register([&] {
        calls += "2";
        throw std::runtime_error("callback broke");
    });
    third = source.Token().Register([&] { calls += "3"; });
    CancellationRegistration fourth = source.Token().Register([&] { calls += "4"; });

    source.Cancel();
    EXPECT_EQ(calls, "124");
    EXPECT_EQ(capture.Count(LogLevel::Error, "callback broke"), 1);
}

TEST(Cancellation, DisposedSourceRefusesToCancelAndDropsItsCallbacks) {
    CancellationTokenSource source;
    CancellationToken token = source.Token();
    bool called = false;
    CancellationRegistration registration = token.Register([&] { called = true; });
    // Clears the callbacks without setting the flag, so the token still reads false below, and
    // Cancel() throws before it reaches the state.
    source.Dispose();
    EXPECT_THROW(source.Cancel(), std::logic_error);
    EXPECT_FALSE(called);
    EXPECT_FALSE(token.IsCancellationRequested());
}

// Means something under the sanitizer build only: a reset that touched the dead source would read freed memory.
TEST(Cancellation, RegistrationOutlivingItsSourceIsHarmless) {
    CancellationRegistration registration;
    {
        CancellationTokenSource source;
        // The temporary token dies with this statement, which leaves the source as the state's
        // last owner. After the brace, Reset() finds an expired pointer.
        registration = source.Token().Register([] {});
    }
    registration.Reset();
    SUCCEED();
}

}  // namespace
}  // namespace engine

/*
 * Follows one source through renewal and repeated killing, watching cancellation through a token.
 */
#include "foundation/gameutils/CancellationTokenSourceExtensions.h"

#include <gtest/gtest.h>

namespace foundation {
namespace {

TEST(CancellationTokenSourceExtensions, RenewKillsTheOldSourceAndKillToleratesNullAndDisposed) {
    auto fresh = CancellationTokenSourceExtensions::Renew(nullptr);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->IsCancellationRequested());

    // Taken before the move: Renew consumes the old source, so the token is the only view left of
    // it.
    engine::CancellationToken oldToken = fresh->Token();
    auto renewed = CancellationTokenSourceExtensions::Renew(std::move(fresh));
    EXPECT_TRUE(oldToken.IsCancellationRequested());
    EXPECT_FALSE(renewed->IsCancellationRequested());

    CancellationTokenSourceExtensions::Kill(nullptr);
    CancellationTokenSourceExtensions::Kill(renewed.get());
    // The second call meets a disposed source, whose exception must stay inside Kill.
    EXPECT_NO_THROW(CancellationTokenSourceExtensions::Kill(renewed.get())) << "already disposed";
}

}  // namespace
}  // namespace foundation

#include "ads/analytics/RewardedAdAnalyticsListener.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "ads/AdsTestFixture.h"
#include "ads/analytics/InterstitialAdAnalyticsListener.h"
#include "ads/noop/NoOpRewardedAdProvider.h"

namespace ads::testing {
namespace {

// Sets nothing but the id, so a provider name or type seen later is either a listener's stamp or
// the default.
RawAdDataPtr WithId(std::optional<std::string> id) {
    auto data = std::make_shared<RawAdData>();
    data->Context().OpportunityId = std::move(id);
    return data;
}

class AnalyticsListenerTest : public ::testing::Test {
protected:
    std::shared_ptr<RecordingAnalytics> sink = std::make_shared<RecordingAnalytics>();
    OQRewardedAdEvents events;
    std::shared_ptr<RewardedAdStateContext> context = std::make_shared<RewardedAdStateContext>(
        nullptr, [this]() -> OQRewardedAdEvents& { return events; }, [](RewardedAdMachineSignal) {},
        std::make_shared<RewardedAdProviderGroup>(std::make_shared<NoOpRewardedAdProvider>(), nullptr), nullptr, true);
    // Declared after sink and context because members are built in declaration order and this one
    // copies both pointers.
    RewardedAdAnalyticsListener listener{sink, context};
};

TEST_F(AnalyticsListenerTest, ClicksImpressionsAndClosesAreLoggedOncePerOpportunity) {
    listener.OnAdClicked(nullptr, WithId(std::nullopt));
    EXPECT_EQ(sink->Count("LogAdClicked"), 0) << "an absent id equals the initial one";
    listener.OnAdClicked(nullptr, WithId("show-1"));
    listener.OnAdClicked(nullptr, WithId("show-1"));
    listener.OnAdClosed(nullptr, WithId("show-1"));
    // The click and the close of show-1 were already taken, but impressions have their own gate,
    // so this one is logged, and show-2 after it.
    listener.OnAdImpression(nullptr, WithId("show-1"));
    listener.OnAdImpression(nullptr, WithId("show-2"));
    // The first of this pair differs from show-1 and is logged, the second repeats it and is
    // dropped: with show-1 that makes 2 closes.
    listener.OnAdClosed(nullptr, WithId(""));
    listener.OnAdClosed(nullptr, WithId(""));
    EXPECT_EQ(sink->Count("LogAdClicked"), 1);
    EXPECT_EQ(sink->Count("LogAdClosed"), 2);
    EXPECT_EQ(sink->Count("LogAdImpressionThreadUnsafe"), 2);
}

TEST_F(AnalyticsListenerTest, StampsProviderAndTypeButPassesErrorsAsTheyCame) {
    RawAdDataPtr request = WithId("a");
    listener.OnAdRequest(nullptr, request);
    EXPECT_EQ(request->Context().ProviderName, "no_op");
    EXPECT_EQ(request->Context().AdPlacementType, AdConfig::AdPlacementType::Rewarded);
    RawAdDataPtr error = WithId("a");
    listener.OnAdLoadingError(nullptr, error);
    EXPECT_EQ(error->Context().ProviderName, "");
    // Interstitial is the default type, so finding it after a rewarded callback shows that errors
    // are not stamped.
    EXPECT_EQ(error->Context().AdPlacementType, AdConfig::AdPlacementType::Interstitial);
    EXPECT_EQ(sink->Count("LogAdError"), 1);

    InterstitialAdAnalyticsListener interstitial(sink, "IronSourceSdk");
    RawAdDataPtr loaded = WithId("b");
    interstitial.OnAdLoaded(nullptr, loaded);
    EXPECT_EQ(loaded->Context().ProviderName, "IronSourceSdk");
    EXPECT_EQ(loaded->Context().AdPlacementType, AdConfig::AdPlacementType::Interstitial);
    EXPECT_EQ(sink->Count("LogAdCacheCompleted"), 1);
}

}  // namespace
}  // namespace ads::testing

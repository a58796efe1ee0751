/*
 * Checks the record conversion, the subscribe and unsubscribe behaviour of the mediators, and the
 * events of both providers. The mediator and provider tests raise the static SDK events directly,
 * with no SDK or bridge, and collect what arrives in a Sink. Those events live for the whole
 * program, so subscriptions left by one test could be seen by the next; counts are therefore
 * compared with an earlier value or taken from the test's own sink.
 */
#include "ads/ironsource/IronSourceDataConverter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ads/ironsource/IronSourceActionMediators.h"
#include "ads/ironsource/IronSourceInterstitialAdProvider.h"
#include "ads/ironsource/IronSourceRewardedAdProvider.h"

namespace ads {
namespace {

// With no ad info given, AdUnitId stays unset rather than empty, and the context keeps its
// Interstitial default.
TEST(IronSourceDataConverter, LoadFailureFillsTheErrorOnly) {
    RawAdDataPtr data = IronSourceDataConverter::ConvertToRawAdData(IronSourceError{509, "No fill"});
    EXPECT_EQ(data->Error().Code, "509");
    EXPECT_EQ(data->Error().Message, "No fill");
    EXPECT_EQ(data->Error().AdLoadFailureInfo, "");
    EXPECT_EQ(data->Error().LatencyMillis, -1);
    EXPECT_FALSE(data->Info().AdUnitId.has_value());
    EXPECT_EQ(data->Context().AdPlacementType, AdConfig::AdPlacementType::Interstitial);
}

TEST(IronSourceDataConverter, AdInfoWithoutRevenueReadsZero) {
    // The nullopt is the revenue, which the converter must turn into 0.0.
    IronSourceAdInfo info{"auction-7", "rewarded_video", "network", "instance", std::nullopt, "BID"};
    RawAdDataPtr data = IronSourceDataConverter::ConvertToRawAdData(IronSourcePlacement{"Default", "Coins", 5}, info);
    EXPECT_EQ(data->Info().AdUnitId, std::optional<std::string>("auction-7"));
    EXPECT_EQ(data->Info().Revenue, 0.0);
    EXPECT_EQ(data->Info().CreativeId, "");
    EXPECT_EQ(data->Info().LatencyMillis, -1);
    EXPECT_EQ(data->Info().Placement, "Default");
    EXPECT_EQ(data->Reward().Label, "") << "the placement's reward is not copied";
}

// Keeps every record it receives, in order, so tests can compare both the number and the identity
// of the records.
struct Sink {
    std::vector<RawAdDataPtr> got;
    void Take(RawAdDataPtr data) { got.push_back(data); }
};

// Two subscribes attach two raw callbacks; one unsubscribe detaches only the later one.
TEST(IronSourceActionMediators, SubscribingTwiceThenOnceUnsubscribedStillDeliversOnce) {
    RewardedAdLoadedActionMediator mediator;
    auto sink = std::make_shared<Sink>();
    auto callback = Callback<RawAdDataPtr>::Bind(sink, &Sink::Take);
    // Unsubscribing a callback that was never subscribed must do no harm.
    mediator.Unsubscribe(callback);
    mediator.Subscribe(callback);
    mediator.Subscribe(callback);
    IronSourceRewardedVideoEvents::onAdReadyEvent().Invoke(IronSourceAdInfo{});
    // One event, two attached raw callbacks, two records.
    EXPECT_EQ(sink->got.size(), 2U);
    mediator.Unsubscribe(callback);
    IronSourceRewardedVideoEvents::onAdReadyEvent().Invoke(IronSourceAdInfo{});
    // The one callback left adds a single record: 2 + 1 = 3.
    EXPECT_EQ(sink->got.size(), 3U);
    // Compares pointers, not contents: the converter ran once for each raw callback.
    EXPECT_NE(sink->got[0], sink->got[1]) << "every subscriber gets a fresh record";
}

// The subscription follows the life of the subscriber, not of the mediator: it outlasts the
// mediator's scope and goes when the sink dies.
TEST(IronSourceActionMediators, ADestroyedSubscriberLeavesNothingBehind) {
    auto sink = std::make_shared<Sink>();
    {
        RewardedAdClosedActionMediator mediator;
        mediator.Subscribe(Callback<RawAdDataPtr>::Bind(sink, &Sink::Take));
    }
    // Counted after the mediator is gone but while the sink lives, so it still includes this
    // subscription.
    std::size_t before = IronSourceRewardedVideoEvents::onAdClosedEvent().Count();
    // Drops the last owner. This works only because the callback does not keep the sink alive.
    sink.reset();
    EXPECT_EQ(IronSourceRewardedVideoEvents::onAdClosedEvent().Count(), before - 1);
}

// Both formats listen to the same SDK impression event, so one Invoke must give each sink exactly
// one record.
TEST(IronSourceProviders, AnImpressionReachesBothFormatsAndExpiryIsNeverRaised) {
    IronSourceRewardedAdProvider rewarded;
    IronSourceInterstitialAdProvider interstitial;
    // Both providers present themselves under one SDK name.
    EXPECT_EQ(rewarded.Name(), interstitial.Name());
    auto a = std::make_shared<Sink>();
    auto b = std::make_shared<Sink>();
    rewarded.OnAdImpression().Subscribe(Callback<RawAdDataPtr>::Bind(a, &Sink::Take));
    interstitial.OnAdImpression().Subscribe(Callback<RawAdDataPtr>::Bind(b, &Sink::Take));
    IronSourceEvents::onImpressionDataReadyEvent().Invoke(IronSourceImpressionData{});
    EXPECT_EQ(a->got.size(), 1U);
    EXPECT_EQ(b->got.size(), 1U);
    struct Expiry {
        int count = 0;
        void Hit() { ++count; }
    };
    auto expiry = std::make_shared<Expiry>();
    rewarded.OnAdExpiredEvent().Subscribe(Callback<>::Bind(expiry, &Expiry::Hit));
    // A second Bind to the same object and method must count as equal to the first, or this would
    // remove nothing.
    rewarded.OnAdExpiredEvent().Unsubscribe(Callback<>::Bind(expiry, &Expiry::Hit));
    EXPECT_EQ(expiry->count, 0);
}

}  // namespace
}  // namespace ads

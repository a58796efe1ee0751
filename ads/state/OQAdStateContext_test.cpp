/*
 * Checks the state contexts, the provider group, the retry delay and the default values of records
 * and configs, with no-op providers in place of an ad network. The rewarded tests build a group,
 * wrap it in a context through a shared helper and count retries by hand to move between the
 * default provider and the fallback.
 */
#include "ads/state/RewardedAdStateContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <stdexcept>

#include "ads/config/BasicAdInitializationStrategy.h"
#include "ads/noop/NoOpInterstitialAdProvider.h"
#include "ads/noop/NoOpRewardedAdProvider.h"
#include "ads/state/InterstitialAdStateContext.h"
#include "ads/state/StateUtils.h"

namespace ads {
namespace {

// A no-op provider whose name the test chooses, so that lookups and duplicate checks can tell
// instances apart.
class NamedProvider : public NoOpRewardedAdProvider {
public:
    explicit NamedProvider(std::string name) : _name(std::move(name)) {}
    const std::string& Name() const override { return _name; }

private:
    std::string _name;
};

// Builds a context that ignores signals and has no force function. The events object is static
// because the lambda returns a reference to it, which must outlive this call.
std::shared_ptr<RewardedAdStateContext> Rewarded(std::shared_ptr<RewardedAdProviderGroup> group) {
    static OQRewardedAdEvents events;
    return std::make_shared<RewardedAdStateContext>(
        std::make_shared<AdConfig>("ios-id", "android-id", AdConfig::AdPlacementType::Rewarded),
        []() -> OQRewardedAdEvents& { return events; }, [](RewardedAdMachineSignal) {}, std::move(group), nullptr, true);
}

TEST(RawAdData, AFreshRecordHasItsFourPartsEmpty) {
    RawAdData data;
    EXPECT_EQ(data.Context().AdPlacementType, AdConfig::AdPlacementType::Interstitial);
    EXPECT_EQ(data.Context().Retries, 0);
    EXPECT_EQ(data.Context().Location(), "");
    EXPECT_EQ(data.Info().ToString(),
              "[AdUnitId: , AdFormat: , NetworkName: , NetworkPlacement: , Placement: , CreativeId: , Revenue: 0, "
              "RevenuePrecision: , LatencyMillis: 0]");
    // A default location reports Rewarded while the fresh record around it reports Interstitial.
    // The two defaults are independent, and the expected text contains both.
    data.Context().AdLocationConfig = std::make_shared<AdLocationConfig>();
    EXPECT_EQ(data.Context().ToString(),
              "[ProviderName: , OpportunityId: , AdLocationConfig: [Location: , AdPlacementType: Rewarded, AdPosition: "
              "Top], AdPlacementType: Interstitial, Retries: 0]");
}

TEST(AdConfigs, TheAndroidIdServesEveryPlatformAndTheStrategyAnswersInterstitialFirst) {
    auto rewarded = std::make_shared<AdConfig>("ios", "", AdConfig::AdPlacementType::Rewarded);
    auto interstitial = std::make_shared<AdConfig>();
    // AdId() gives the second constructor argument even when it is empty; it does not fall back to
    // "ios".
    EXPECT_EQ(rewarded->AdId(), "");
    EXPECT_EQ(interstitial->AdType(), AdConfig::AdPlacementType::Interstitial);
    // The strategy takes the rewarded config first but returns the interstitial one first, the
    // order in which OQAdService::Init unpacks the pair.
    auto [first, second] = BasicAdInitializationStrategy(rewarded, interstitial).Resolve();
    EXPECT_EQ(first, interstitial);
    EXPECT_EQ(second, rewarded);
}

TEST(StateUtils, RetryDelayDoublesUpToSixtyFour) {
    EXPECT_EQ(StateUtils::RetryDelay(0), 1.0f);
    EXPECT_EQ(StateUtils::RetryDelay(1), 2.0f);
    // The exponent is clamped to 0..6, so 2^6 = 64 is the ceiling and 7 or 1000 retries give the
    // same delay.
    EXPECT_EQ(StateUtils::RetryDelay(6), 64.0f);
    EXPECT_EQ(StateUtils::RetryDelay(7), 64.0f);
    EXPECT_EQ(StateUtils::RetryDelay(1000), 64.0f);
}

TEST(RewardedAdProviderGroup, OneProviderWithoutFallback) {
    auto a = std::make_shared<NamedProvider>("A");
    auto group = std::make_shared<RewardedAdProviderGroup>(a, nullptr);
    EXPECT_EQ(group->GetProvider("A"), a);
    EXPECT_EQ(group->GetProvider("B"), nullptr);
    auto context = Rewarded(group);
    // Five retries change nothing here: there is no fallback provider, and AllowFallback was not
    // called either.
    for (int i = 0; i < 5; ++i) {
        context->TrackRetry();
    }
    EXPECT_FALSE(context->CanFallbackProvider());
    EXPECT_TRUE(context->IsFallbackProvider(std::nullopt));
    EXPECT_FALSE(context->IsFallbackProvider("A"));
    // The braced list selects the vector constructor. The second "A" is a different object, but
    // names are what must be unique.
    EXPECT_THROW(RewardedAdProviderGroup({a, std::make_shared<NamedProvider>("A")}, nullptr), std::invalid_argument);
}

TEST(RewardedAdStateContext, FallbackAfterTheRequiredRetriesAndTheRecordCarriesThem) {
    auto a = std::make_shared<NamedProvider>("A");
    auto fallback = std::make_shared<NamedProvider>("F");
    auto group = std::make_shared<RewardedAdProviderGroup>(a, fallback);
    // With a threshold of 2 the first retry is not enough and the second is, since the comparison
    // is "at least".
    group->AllowFallback(2);
    auto context = Rewarded(group);
    context->TrackRetry();
    EXPECT_FALSE(context->CanFallbackProvider());
    context->TrackRetry();
    ASSERT_TRUE(context->CanFallbackProvider());
    RawAdDataPtr data = context->ConvertToRawAdData();
    EXPECT_EQ(data->Context().Retries, 2);
    // Being allowed to fall back does not switch by itself; the record names A until
    // SwapToFallbackProvider is called.
    EXPECT_EQ(data->Context().ProviderName, "A");
    EXPECT_EQ(data->Info().AdUnitId, std::optional<std::string>("android-id"));
    context->SwapToFallbackProvider();
    EXPECT_TRUE(context->IsOnFallbackProvider());
    // No force function was given, so this returns to the group's default without consulting
    // anything else.
    context->TrySwapToDefaultProvider();
    EXPECT_EQ(context->AdProviderPtr(), a);
}

TEST(OQAdStateContext, OpportunityIdsAreGuidsAndResetToEmpty) {
    static OQInterstitialAdEvents events;
    // A null config is allowed; the conversion at the end then reports no ad unit id and an
    // Unknown placement type.
    InterstitialAdStateContext context(nullptr, []() -> OQInterstitialAdEvents& { return events; },
                                       [](InterstitialAdMachineSignal) {}, std::make_shared<NoOpInterstitialAdProvider>());
    EXPECT_FALSE(context.OpportunityId().has_value());
    context.CreateOpportunityId();
    std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    EXPECT_TRUE(std::regex_match(*context.OpportunityId(), guid)) << *context.OpportunityId();
    context.ResetOpportunityId();
    EXPECT_EQ(context.OpportunityId(), std::optional<std::string>(""));
    RawAdDataPtr data = context.ConvertToRawAdData();
    EXPECT_FALSE(data->Info().AdUnitId.has_value());
    EXPECT_EQ(data->Context().AdPlacementType, AdConfig::AdPlacementType::Unknown);
    // The interstitial context inherits the base conversion, which does not fill in a provider
    // name.
    EXPECT_EQ(data->Context().ProviderName, "");
}

}  // namespace
}  // namespace ads

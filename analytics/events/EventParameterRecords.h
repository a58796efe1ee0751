/*
 * Holds plain data on its way from a caller to an event constructor. InAppParameters converts its
 * goods to text when built and exposes most other values through accessors, while the remaining
 * records are open structs. Text fields are ParameterValue; prices, durations and platforms keep
 * their own types until an event converts them.
 */
#pragma once
// The records callers fill for the purchase, ad, attribution and subscription events. An event
// reads its record once, in its constructor, and does not keep it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analytics/BillingPlatform.h"
#include "analytics/BaseAnalyticsEvent.h"

namespace analytics {

// One amount of a named resource or currency.
struct Resource {
    // Since this is the only constructor besides copy and move, a Resource cannot be created
    // without both a name and an amount.
    Resource(std::string name, std::int32_t amount) : Name(std::move(name)), Amount(amount) {}
    std::string Name;
    std::int32_t Amount = 0;
};

// The list texts of a list of resources: ["gem","coin"] and [100,5]; "" for none.
std::string ResourceNamesText(const std::optional<std::vector<Resource>>& resources);
// Takes the same list as ResourceNamesText, so both calls must see it unchanged for names and
// amounts to pair up.
std::string ResourceAmountsText(const std::optional<std::vector<Resource>>& resources);

// One record can serve several purchase events, such as a request and its completion, which then
// carry the same request id, product and price. Each event picks the values it needs.
class InAppParameters {
public:
    InAppParameters(ParameterValue requestId, ParameterValue offerName, ParameterValue offerGroupName,
                    ParameterValue skuName, float value, ParameterValue currency, ParameterValue location,
                    ParameterValue trigger, BillingPlatform::Platform billingPlatform,
                    const std::optional<std::vector<Resource>>& goods, ParameterValue checkoutId);

    // The accessors for text return references into the record, so they are valid only while the
    // record lives.
    const ParameterValue& RequestId() const { return _requestId; }
    const ParameterValue& OfferName() const { return _offerName; }
    const ParameterValue& OfferGroupName() const { return _offerGroupName; }
    const ParameterValue& SkuName() const { return _skuName; }
    float Value() const { return _value; }
    const ParameterValue& Currency() const { return _currency; }
    const ParameterValue& Location() const { return _location; }
    const ParameterValue& Trigger() const { return _trigger; }
    BillingPlatform::Platform Platform() const { return _billingPlatform; }
    const ParameterValue& CheckoutId() const { return _checkoutId; }

    // Lists already in text form, built once from the goods by the constructor. They are public
    // and not const, so a change made here shows up in events built afterwards.
    std::string ResourceNames;
    std::string ResourceValues;

private:
    ParameterValue _requestId;
    ParameterValue _offerName;
    ParameterValue _offerGroupName;
    ParameterValue _skuName;
    float _value = 0.0F;
    ParameterValue _currency;
    ParameterValue _location;
    ParameterValue _trigger;
    // The constructor always overwrites this default, as it does the one for _value.
    BillingPlatform::Platform _billingPlatform = BillingPlatform::Platform::Google;
    ParameterValue _checkoutId;
};

// Combines the values of an ad event with the key names for them. The keys are constants shared by
// all records, so they take no space in an instance.
struct AdParameters {
    static constexpr const char* OPPORTUNITY_ID_KEY = "opportunityId";
    static constexpr const char* LOCATION_KEY = "location";
    static constexpr const char* AD_TYPE_KEY = "adType";
    // The key text is shorter than the name of its field, AdProviderName, so one cannot be derived
    // from the other.
    static constexpr const char* AD_PROVIDER_KEY = "adProvider";
    static constexpr const char* AD_NETWORK_KEY = "adNetwork";
    static constexpr const char* PUBLISHER_REVENUE_KEY = "publisherRevenue";
    static constexpr const char* PRECISION_KEY = "precision";
    static constexpr const char* LATENCY_MILLIS_KEY = "latencyMillis";
    static constexpr const char* CREATIVE_ID_KEY = "creativeId";

    // Takes adType first and opportunityId third, while the fields start with OpportunityId. Six
    // neighbouring arguments share a type or nearly so, and the compiler will not notice two
    // swapped texts; follow the parameter order, not the field order.
    AdParameters(ParameterValue adType, ParameterValue location, ParameterValue opportunityId,
                 ParameterValue adProviderName, ParameterValue adNetwork, double publisherRevenue,
                 ParameterValue precision, std::int64_t latencyMillis, ParameterValue creativeId)
        : OpportunityId(std::move(opportunityId)),
          Location(std::move(location)),
          AdType(std::move(adType)),
          AdProviderName(std::move(adProviderName)),
          AdNetwork(std::move(adNetwork)),
          PublisherRevenue(publisherRevenue),
          Precision(std::move(precision)),
          LatencyMillis(latencyMillis),
          CreativeId(std::move(creativeId)) {}

    ParameterValue OpportunityId;
    ParameterValue Location;
    ParameterValue AdType;
    ParameterValue AdProviderName;
    ParameterValue AdNetwork;
    // A double, unlike the float prices in the other records, so small revenue amounts keep more
    // digits.
    double PublisherRevenue = 0.0;
    ParameterValue Precision;
    std::int64_t LatencyMillis = 0;
    ParameterValue CreativeId;
};

// Has no constructor, so callers set fields by name and leave the rest at their defaults.
// MediaAttributionEvent copies every field into a parameter.
struct MediaAttributionParameters {
    ParameterValue CampaignId;
    ParameterValue CampaignName;
    ParameterValue Network;
    ParameterValue Partner;
    ParameterValue GroupId;
    ParameterValue Ad;
    ParameterValue CostModel;
    // The only number in this record; the event converts it to text, and an unset cost is sent as
    // the text for 0.
    float CostValue = 0.0F;
    ParameterValue CostCurrency;
    // A text, as the attribution service reports it, not a flag.
    ParameterValue IsReTargeting;
    ParameterValue ReTargetingConversionType;
    ParameterValue AttributionType;
};

// None is 0 and is also the default in SubscriptionParameters, so a record left alone states no
// introductory price.
enum class IntroductoryPriceType : std::int32_t { None = 0, PayUpFront = 1, PayAsYouGo = 2, FreeTrial = 3 };

// Filled field by field like MediaAttributionParameters. The numbers start at 0 and the platform
// at Google, so a caller on another platform must set Platform explicitly.
struct SubscriptionParameters {
    ParameterValue RequestId;
    ParameterValue SkuName;
    float Value = 0.0F;
    ParameterValue Currency;
    BillingPlatform::Platform Platform = BillingPlatform::Platform::Google;
    std::int32_t RecurrencePeriod = 0;
    std::int32_t TrialDuration = 0;
    std::int32_t IntroductoryPriceDuration = 0;
    float IntroductoryPriceValue = 0.0F;
    // The field has the same name as its type and hides it inside the struct, hence the
    // analytics:: qualification on both the type and the default value.
    analytics::IntroductoryPriceType IntroductoryPriceType = analytics::IntroductoryPriceType::None;
};

}  // namespace analytics

/*
 * Flattens a purchase's list of goods into two texts, one of names and one of amounts, and fills
 * the in-app purchase record. Both helpers walk the list in the same order, so position i in one
 * text belongs to position i in the other.
 */
#include "analytics/events/EventParameterRecords.h"

#include "analytics/ParametersUtils.h"

namespace analytics {

std::string ResourceNamesText(const std::optional<std::vector<Resource>>& resources) {
    // A missing list returns early with an empty text; a list that is present but empty still goes
    // through ParametersUtils.
    if (!resources) {
        return "";
    }
    std::vector<std::string> names;
    names.reserve(resources->size());
    for (const Resource& resource : *resources) {
        names.push_back(resource.Name);
    }
    return ParametersUtils::ToParsedStringArray(names);
}

std::string ResourceAmountsText(const std::optional<std::vector<Resource>>& resources) {
    if (!resources) {
        return "";
    }
    std::vector<int> amounts;
    amounts.reserve(resources->size());
    for (const Resource& resource : *resources) {
        amounts.push_back(resource.Amount);
    }
    return ParametersUtils::ToParsedIntArray(amounts);
}

// The goods are turned into text here and not stored, so later changes to the caller's list do not
// reach the record. The two texts come first because members are initialized in the order the
// class declares them.
InAppParameters::InAppParameters(ParameterValue requestId, ParameterValue offerName, ParameterValue offerGroupName,
                                 ParameterValue skuName, float value, ParameterValue currency,
                                 ParameterValue location, ParameterValue trigger,
                                 BillingPlatform::Platform billingPlatform,
                                 const std::optional<std::vector<Resource>>& goods, ParameterValue checkoutId)
    : ResourceNames(ResourceNamesText(goods)),
      ResourceValues(ResourceAmountsText(goods)),
      _requestId(std::move(requestId)),
      _offerName(std::move(offerName)),
      _offerGroupName(std::move(offerGroupName)),
      _skuName(std::move(skuName)),
      _value(value),
      _currency(std::move(currency)),
      _location(std::move(location)),
      _trigger(std::move(trigger)),
      _billingPlatform(billingPlatform),
      _checkoutId(std::move(checkoutId)) {}

}  // namespace analytics

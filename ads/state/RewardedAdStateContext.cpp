/*
 * Chooses which rewarded provider is in use and reports it in the record. The current provider
 * starts as the group's default, moves to the fallback once enough retries are counted, and
 * returns to the default or to a forced provider on request. The group is shared, so a later
 * change to its defaults or fallback rules is seen by the next call here.
 */
#include "ads/state/RewardedAdStateContext.h"

namespace ads {

RewardedAdStateContext::RewardedAdStateContext(std::shared_ptr<AdConfig> config,
                                               std::function<OQRewardedAdEvents&()> getAdEvents,
                                               std::function<void(RewardedAdMachineSignal)> sendSignal,
                                               std::shared_ptr<RewardedAdProviderGroup> providers,
                                               ForceProviderFunction forceProvider, bool availabilityModeOn)
    : OQAdStateContext(std::move(config)),
      GetAdEvents(std::move(getAdEvents)),
      RewardedAdAvailabilityModeOn(availabilityModeOn),
      _sendSignal(std::move(sendSignal)),
      _adProvider(providers->Default),
      _adProviders(std::move(providers)),
      _forceProvider(std::move(forceProvider)) {}

void RewardedAdStateContext::TrySwapToDefaultProvider() {
    if (_forceProvider) {
        auto [force, name] = _forceProvider();
        if (force) {
            // A forced name that the group does not know is ignored, and control falls through to
            // the default.
            if (std::shared_ptr<IRewardedAdProvider> forced = _adProviders->GetProvider(name)) {
                _adProvider = std::move(forced);
                return;
            }
        }
    }
    _adProvider = _adProviders->Default;
}

// All three conditions must hold. After AllowFallback(2), one retry gives false and two give true,
// provided a fallback exists.
bool RewardedAdStateContext::CanFallbackProvider() const {
    return _adProviders->Fallback != nullptr && _adProviders->IsFallBackAllowed &&
           RetriesCount() >= _adProviders->RequiredRetriesToFallback;
}

void RewardedAdStateContext::SwapToFallbackProvider() {
    if (CanFallbackProvider()) {
        _adProvider = _adProviders->Fallback;
    }
}

// Compares pointers, not names, so it is also true when an empty provider list made the fallback
// the default.
bool RewardedAdStateContext::IsOnFallbackProvider() const { return _adProvider == _adProviders->Fallback; }

bool RewardedAdStateContext::IsADefaultProvider(const std::string& providerName) const {
    for (const auto& entry : _adProviders->DefaultProviders) {
        if (entry.second->Name() == providerName) {
            return true;
        }
    }
    return false;
}

bool RewardedAdStateContext::IsFallbackProvider(const std::optional<std::string>& providerName) const {
    if (_adProviders->Fallback == nullptr) {
        return !providerName.has_value();
    }
    return providerName.has_value() && *providerName == _adProviders->Fallback->Name();
}

// Walks the group, not the current provider: a provider set from outside the group is not reached,
// and one that is both a default and the fallback gets the action twice.
void RewardedAdStateContext::ApplyToAllProviders(const std::function<void(IAdProvider&)>& action) {
    if (!action) {
        return;
    }
    for (const auto& entry : _adProviders->DefaultProviders) {
        action(*entry.second);
    }
    if (_adProviders->Fallback != nullptr) {
        action(*_adProviders->Fallback);
    }
}

RawAdDataPtr RewardedAdStateContext::ConvertToRawAdData() {
    RawAdDataPtr data = OQAdStateContext::ConvertToRawAdData();
    data->Context().Retries = RetriesCount();
    // The name is that of the provider in use at this moment, so convert before swapping if the
    // record should describe the old one.
    data->Context().ProviderName = _adProvider->Name();
    return data;
}

}  // namespace ads

#pragma once
// The state one ad machine's states share: the opportunity, the location being served, the
// retry counter and the conversion of all that into a fresh RawAdData.
//
// The impression thread reads the opportunity id and the location while the main thread
// writes them, so those two are kept under a lock; the configuration never changes after
// construction, and the counter is only touched by the machine's thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "ads/config/AdConfig.h"
#include "ads/config/AdLocationConfig.h"
#include "ads/contracts/IAdProvider.h"
#include "ads/data/RawAdData.h"

namespace ads {

class OQAdStateContext {
public:
    explicit OQAdStateContext(std::shared_ptr<AdConfig> config) : _config(std::move(config)) {}
    virtual ~OQAdStateContext() = default;
    OQAdStateContext(const OQAdStateContext&) = delete;
    OQAdStateContext& operator=(const OQAdStateContext&) = delete;

    std::optional<std::string> OpportunityId() const;
    void SetOpportunityId(std::optional<std::string> id);
    const std::shared_ptr<AdConfig>& Config() const { return _config; }
    std::shared_ptr<AdLocationConfig> CurrentAdLocationConfig() const;
    void SetCurrentAdLocationConfig(std::shared_ptr<AdLocationConfig> location);
    std::int32_t RetriesCount() const { return _currentRetriesCount; }

    // A new random id in the standard 36-character text form.
    void CreateOpportunityId();
    // "" (not absent).
    void ResetOpportunityId();
    void UpdateLocation(std::shared_ptr<AdLocationConfig> location) { SetCurrentAdLocationConfig(std::move(location)); }
    void TrackRetry() { ++_currentRetriesCount; }
    void ResetRetries() { _currentRetriesCount = 0; }

    virtual void ApplyToAllProviders(const std::function<void(IAdProvider&)>& action) = 0;
    virtual RawAdDataPtr ConvertToRawAdData();

private:
    mutable std::mutex _mutex;
    std::optional<std::string> _opportunityId;
    std::shared_ptr<AdLocationConfig> _currentAdLocationConfig;
    const std::shared_ptr<AdConfig> _config;
    std::int32_t _currentRetriesCount = 0;
};

}  // namespace ads

/*
 * Keeps the opportunity id and the current location behind one mutex and combines them with the
 * fixed configuration into a new record on each conversion. The getters return copies made under
 * the lock, so a reader's value stays valid when another thread replaces the member.
 */
#include "ads/state/OQAdStateContext.h"

#include <array>
#include <cstdint>
#include <cstdio>  // std::snprintf of the id's groups

#include <random>  // std::random_device for the ids

namespace ads {

namespace {

// Version-4 layout; the bits come from the process's random device, not the game's seeded
// generator, so ads never shift a run's random sequence.
std::string NewGuid() {
    // One device per thread, so concurrent callers need no lock.
    static thread_local std::random_device device;
    std::array<std::uint32_t, 4> words{device(), device(), device(), device()};
    // These two lines force the version digit 4 and the variant bits 10. For example, 0x12345678
    // in words[1] becomes 0x12344678 and prints as 1234-4678.
    words[1] = (words[1] & 0xFFFF0FFFu) | 0x00004000u;
    words[2] = (words[2] & 0x3FFFFFFFu) | 0x80000000u;
    // 32 hex digits, 4 hyphens and the terminating zero.
    char text[37] = {};
    std::snprintf(text, sizeof(text), "%08x-%04x-%04x-%04x-%04x%08x", words[0], words[1] >> 16, words[1] & 0xFFFFu,
                  words[2] >> 16, words[2] & 0xFFFFu, words[3]);
    return std::string(text, 36);
}

}  // namespace

std::optional<std::string> OQAdStateContext::OpportunityId() const {
    std::lock_guard lock(_mutex);
    return _opportunityId;
}

void OQAdStateContext::SetOpportunityId(std::optional<std::string> id) {
    std::lock_guard lock(_mutex);
    _opportunityId = std::move(id);
}

std::shared_ptr<AdLocationConfig> OQAdStateContext::CurrentAdLocationConfig() const {
    std::lock_guard lock(_mutex);
    return _currentAdLocationConfig;
}

void OQAdStateContext::SetCurrentAdLocationConfig(std::shared_ptr<AdLocationConfig> location) {
    std::lock_guard lock(_mutex);
    _currentAdLocationConfig = std::move(location);
}

void OQAdStateContext::CreateOpportunityId() { SetOpportunityId(NewGuid()); }

void OQAdStateContext::ResetOpportunityId() { SetOpportunityId(std::string()); }

// Both getters lock the non-recursive mutex themselves, so this method must not hold it when it
// calls them.
RawAdDataPtr OQAdStateContext::ConvertToRawAdData() {
    auto data = std::make_shared<RawAdData>();
    data->Info().AdUnitId = _config != nullptr ? std::optional<std::string>(_config->AdId()) : std::nullopt;
    data->Context().AdLocationConfig = CurrentAdLocationConfig();
    data->Context().OpportunityId = OpportunityId();
    data->Context().AdPlacementType = _config != nullptr ? _config->AdType() : AdConfig::AdPlacementType::Unknown;
    return data;
}

}  // namespace ads

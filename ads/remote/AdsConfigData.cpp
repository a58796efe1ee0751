/*
 * Turns the configuration text into shared AdsData entries, indexes them in an AdsDataList and
 * answers lookups from that list by location id. A load builds everything in locals and replaces
 * the member last, so the getters see either the old list or the finished new one.
 */
#include "ads/remote/AdsConfigData.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "ads/utils/OQAdLogger.h"

namespace ads {

namespace {

std::shared_ptr<AdsData> ReadEntry(const nlohmann::json& entry) {
    auto data = std::make_shared<AdsData>();
    // A missing or non-text location throws, so one bad entry rejects the whole text. The fields
    // below take their defaults when absent, but a value of the wrong type throws too.
    data->location = entry.at("location").get<std::string>();
    data->type = entry.value("type", std::string());
    data->isOn = entry.value("isOn", false);
    data->frequencyCap = entry.value("frequencyCap", 0);
    data->maxShowInFrequencyCapInterval = entry.value("maxShowInFrequencyCapInterval", 0);
    return data;
}

}  // namespace

void AdsConfigData::LoadJsonConfigData(const std::string& json) {
    try {
        nlohmann::json root = nlohmann::json::parse(json);
        std::vector<std::shared_ptr<AdsData>> entries;
        for (const nlohmann::json& entry : root.at("adsConfigsDatas")) {
            entries.push_back(ReadEntry(entry));
        }
        auto list = std::make_shared<AdsDataList>(std::move(entries));
        // Builds the index now, inside the try and before the list is published, instead of at the
        // first lookup.
        list->MappedDictionary();
        _adsDataList = std::move(list);
    } catch (const std::exception& failure) {
        OQAdLogger::LogAd(OQAdLogType::Exception, failure.what(), "AdsConfigData");
    }
}

std::vector<std::string> AdsConfigData::GetPlacementsList() const {
    return _adsDataList != nullptr ? _adsDataList->GetKeys() : std::vector<std::string>();
}

std::shared_ptr<AdsData> AdsConfigData::GetAdsData(const std::string& locationId) const {
    if (_adsDataList == nullptr) {
        return nullptr;
    }
    const auto& index = _adsDataList->MappedDictionary();
    auto it = index.find(locationId);
    return it != index.end() ? it->second : nullptr;
}

}  // namespace ads

#pragma once
// The remote ad configuration, given by the host as JSON:
//   {"adsConfigsDatas": [{"location": "...", "type": "Rewarded", "isOn": true,
//                         "frequencyCap": 30, "maxShowInFrequencyCapInterval": 3}, ...]}
// Nothing in the game loads it; it is kept complete and tested.

#include <memory>
#include <string>
#include <vector>

#include "ads/remote/AdsDataList.h"

namespace ads {

class AdsConfigData {
public:
    // A malformed text is logged and leaves the previous configuration in place.
    void LoadJsonConfigData(const std::string& json);
    // Null until a load succeeded.
    const std::shared_ptr<AdsDataList>& GetAdsConfigDataList() const { return _adsDataList; }
    std::vector<std::string> GetPlacementsList() const;
    // The entry with that id, or null.
    std::shared_ptr<AdsData> GetAdsData(const std::string& locationId) const;

private:
    std::shared_ptr<AdsDataList> _adsDataList;
};

}  // namespace ads

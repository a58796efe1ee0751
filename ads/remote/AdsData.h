#pragma once
// One location of the remote ad configuration: on or off, and its frequency cap.

#include <string>

#include "ads/remote/AdType.h"
#include "foundation/collections/MappableObject.h"

namespace ads {

class AdsData : public foundation::MappableObject<> {
public:
    std::string Id() const override { return location; }
    const std::string& Name() const { return location; }
    // An unknown type text reads as the first value, Rewarded.
    AdType Type() const;
    bool IsOn() const { return isOn; }
    int FrequencyCap() const { return frequencyCap; }
    int MaxShowInFrequencyCapInterval() const { return maxShowInFrequencyCapInterval; }

    std::string location;
    std::string type;
    bool isOn = false;
    int frequencyCap = 0;
    int maxShowInFrequencyCapInterval = 0;
};

}  // namespace ads

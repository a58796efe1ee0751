#pragma once
// The remote configuration's locations by id; the index is built on first use and kept.

#include <memory>
#include <utility>
#include <vector>

#include "ads/remote/AdsData.h"
#include "foundation/collections/MappedList.h"

namespace ads {

class AdsDataList : public foundation::MappedList<AdsData> {
public:
    explicit AdsDataList(std::vector<std::shared_ptr<AdsData>> adsData) : _adsData(std::move(adsData)) {}

    std::vector<std::shared_ptr<AdsData>>& UnmappedList() override { return _adsData; }

private:
    std::vector<std::shared_ptr<AdsData>> _adsData;
};

}  // namespace ads

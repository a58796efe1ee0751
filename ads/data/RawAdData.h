#pragma once
// The payload of every ad lifecycle event. One object travels unchanged in identity: every
// subscriber of an event gets the same one, in subscription order, and may write into it.

#include <memory>
#include <string>

#include "ads/data/RawAdContext.h"
#include "ads/data/RawAdError.h"
#include "ads/data/RawAdInfo.h"
#include "ads/data/RawAdReward.h"

namespace ads {

class RawAdData {
public:
    RawAdInfo& Info() { return _info; }
    RawAdReward& Reward() { return _reward; }
    RawAdError& Error() { return _error; }
    RawAdContext& Context() { return _context; }
    const RawAdInfo& Info() const { return _info; }
    const RawAdReward& Reward() const { return _reward; }
    const RawAdError& Error() const { return _error; }
    const RawAdContext& Context() const { return _context; }

    std::string ToString() const {
        return "\nInfo: " + _info.ToString() + ", \nReward: " + _reward.ToString() + ", \nError: " + _error.ToString() +
               ", \nContext: " + _context.ToString();
    }

private:
    RawAdInfo _info;
    RawAdReward _reward;
    RawAdError _error;
    RawAdContext _context;
};

using RawAdDataPtr = std::shared_ptr<RawAdData>;

}  // namespace ads

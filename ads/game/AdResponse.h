#pragma once
// The one answer of a rewarded show to the screen that asked for it.

#include "ads/data/RawAdData.h"

namespace game {

struct AdResponse {
    // The data of the deciding callback, or none.
    ads::RawAdDataPtr AdData;
    bool ErrorOnLoading = false;
    // Also when the show was refused.
    bool ErrorOnShowing = false;

    // Every ad record carries its reward part, so a response is valid exactly when it has data.
    bool IsValid() const { return AdData != nullptr; }
};

}  // namespace game

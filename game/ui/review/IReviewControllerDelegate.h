#pragma once
// What the review controller asks of the game that hosts it.

#include <string>

namespace game {

enum class ReviewTrigger : int { FirstSessionPostFirstBuy = 0, CustomTrigger = 1 };

class IReviewControllerDelegate {
public:
    virtual ~IReviewControllerDelegate() = default;
    virtual void ShowReviewWindow() = 0;
    virtual bool CanAskForPostBuyTrigger() = 0;
    virtual bool CanAskForCustomTrigger(const std::string& customTrigger) = 0;
    virtual std::string IosStoreUrl() = 0;
    virtual std::string AndroidStoreUrl() = 0;
};

// The native review prompt of iOS; the desktop's one only logs.
class ISkStoreReviewPlugin {
public:
    virtual ~ISkStoreReviewPlugin() = default;
    virtual void ShowSkStoreAskForReviewPopup() = 0;
};

}  // namespace game

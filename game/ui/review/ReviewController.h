#pragma once
// ReviewController: decides when to ask the player for a store review and runs the review
// flows. A trigger asks the host's prompt (the delegate's ShowReviewWindow) only when the
// trigger is allowed and the last answer does not hold it back: "Later" for 3 days, "No" for
// 30 days, "Yes" until the application's major version rises. Accepting opens the store's
// in-app review when the device and the history of native prompts allow, else the store page.
//
// The review information for the in-app review is fetched ahead, at set-up, and again after
// each use. A failed fetch is retried after 1, 2 and 4 seconds (unscaled time), then given up until
// the next review asks again.

#include <memory>
#include <optional>
#include <string>

#include "engine/tasks/Task.h"
#include "foundation/singleton/ZTMonoSingleton.h"
#include "game/ui/review/IReviewControllerDelegate.h"
#include "game/ui/review/InAppReviewPlugin.h"

namespace game {

class ReviewController : public foundation::ZTMonoSingleton<ReviewController> {
public:
    static constexpr int kReviewInfoAttempts = 4;
    static constexpr int kFirstRetryMilliseconds = 1000;

    void Setup(IReviewControllerDelegate* reviewDelegate);
    // Shows the host's prompt when the rules allow; answers whether it asked.
    bool TryAskingForReview(ReviewTrigger trigger, const std::string& customTrigger);
    // The player accepted.
    void ShowReview();

    bool HasReviewInfo() const { return _playReviewInfo.has_value(); }
    int ReviewInfoRequests() const { return _reviewInfoRequests; }

    // Registers the name and fields scene data uses.
    static void RegisterType();

private:
    bool IsAllowed(ReviewTrigger trigger, const std::string& customTrigger) const;
    static engine::Task<void> RequestReviewInfo(engine::Ref<ReviewController> self);
    static engine::Task<void> InAppReview(engine::Ref<ReviewController> self);

    IReviewControllerDelegate* _delegate = nullptr;
    InAppReviewPlugin _reviewManager;
    std::optional<std::string> _playReviewInfo;
    bool _requesting = false;
    int _reviewInfoRequests = 0;
};

// The native prompt of iOS as the desktop has it: a log line.
class SkStoreReviewPluginEditor : public ISkStoreReviewPlugin {
public:
    void ShowSkStoreAskForReviewPopup() override;
};

class SkStoreReviewPluginFactory {
public:
    static std::unique_ptr<ISkStoreReviewPlugin> Create() { return std::make_unique<SkStoreReviewPluginEditor>(); }
};

}  // namespace game
